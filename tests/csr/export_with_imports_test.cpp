// SPDX-License-Identifier: Apache-2.0
// Utility > CSR XML with the collections the user imported: the windows
// write what kelvas-cli csr writes, and an imported file they cannot use
// stops the export with its reason rather than falling back unseen.
#include <gtest/gtest.h>

#include "core/form_file.h"
#include "csr/csr_export.h"
#include "csr/skos_collection.h"
#include "csr/vocabulary_store.h"
#include "support/scoped_env.h"
#include "support/scripted_platform.h"
#include "support/temp_dir.h"
#include "support/test_files.h"

namespace kelvas::csr {
namespace {

using testing::kCsrSettings;

TEST(CsrExportWithImports, TheImportedPortsAreUsedAndADamagedImportStopsTheExport) {
    CruiseForm form;  // ports Bergen and Tromsø, which the snapshot lacks
    ASSERT_EQ(ReadFormFile(std::string(KELVAS_TEST_DATA) + "/report/TLVRP.OUR", form).error, 0);
    testing::TempDir dir;
    testing::ScopedEnv data("XDG_DATA_HOME", dir.File("data"));
    CollectionRead ports = ReadSkosCollection(
        testing::ReadBytes(std::string(KELVAS_SOURCE_DIR) + "/docs/example/c38-ports.rdf"));
    ASSERT_TRUE(ports.collection) << ports.refusal;
    ASSERT_FALSE(InstallCollection({*ports.collection, "c38-ports.rdf"}));
    {
        testing::ScriptedPlatform platform;
        platform.ExpectSaveDialog("TLVRP.xml", dir.File("rp.xml"));
        platform.ExpectMessage(
            "CSR XML record written to " + dir.File("rp.xml") +
            "\r\n\r\nWarnings:"
            "\r\nCo-ordinating Body \"ORVIK\" is not among the settings' parties; it is named in "
            "the abstract"
            "\r\narea slot 3 \"147;21\": the digits after \";\" name no 5- or 1-degree square of "
            "147; the 10-degree square is used"
            "\r\nObservations row 3: no parameter code; the row is not in the record");
        ExportOpenForm(form, platform, kCsrSettings);
    }
    const std::string xml = testing::ReadBytes(dir.File("rp.xml"));
    EXPECT_NE(xml.find("codeListValue=\"BSH9501\""), std::string::npos);  // Bergen
    EXPECT_NE(xml.find("codeListValue=\"BSH9503\""), std::string::npos);  // Tromsø
    EXPECT_NE(xml.find("<gco:Date>2024-03-01</gco:Date>"), std::string::npos);

    testing::WriteBytes(InstalledCollectionPath("C38"), "[]");
    testing::ScriptedPlatform platform;
    platform.ExpectMessage("No CSR XML record: an imported vocabulary cannot be used.\r\n" +
                           InstalledCollectionPath("C38") + ": is not a JSON object");
    ExportOpenForm(form, platform, kCsrSettings);
}

}  // namespace
}  // namespace kelvas::csr
