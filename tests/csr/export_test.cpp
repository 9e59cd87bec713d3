// SPDX-License-Identifier: Apache-2.0
// Utility > CSR XML over the platform: one message box for every outcome,
// the save dialog only when there is a record to save.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/form_file.h"
#include "csr/csr_export.h"
#include "support/scripted_platform.h"
#include "support/temp_dir.h"
#include "support/test_files.h"
#include "support/time_zone.h"

namespace kelvas::csr {
namespace {

using testing::kCsrSettings;

// Runs the CSR XML export on stored forms against a scripted platform: a test loads a form, states
// which dialog and message it expects, then calls ExportOpenForm and looks at what reached the
// disk. The expectations must be set before the call, and a new platform stands for a new outcome,
// so that those of one do not carry into the next. The settings path decides between missing,
// wrong and usable settings. The last test checks the file name helpers alone, without a form or
// platform.
void Load(CruiseForm& form, const std::string& name) {
    // ASSERT_EQ returns from the function it stands in, so this helper must return void, and a
    // failed read ends the helper rather than the calling test.
    ASSERT_EQ(ReadFormFile(std::string(KELVAS_TEST_DATA) + "/" + name, form).error, 0);
}

TEST(CsrExportCommand, TheRecordGoesWhereTheSaveDialogSaysWithItsWarnings) {
    CruiseForm form;
    Load(form, "report/TLVRP.OUR");
    testing::TempDir dir;
    testing::ScriptedPlatform platform;
    // Late on 22 December in UTC, already the 23rd where the user is: the
    // record's date stamp is the UTC day.
    testing::TimeZone zone("XXX-3");
    // 22:00 UTC is 01:00 on the 23rd at UTC+3; the POSIX zone text counts westward, so "XXX-3"
    // lies east of Greenwich.
    platform.now =
        std::chrono::sys_days{std::chrono::December / 22 / 2026} + std::chrono::hours{22};
    // The answer differs from the proposed name, so the file read below shows that the dialog's
    // path is the one written to.
    platform.ExpectSaveDialog("TLVRP.xml", dir.File("rp.xml"));
    platform.ExpectMessage(
        "CSR XML record written to " + dir.File("rp.xml") +
        "\r\n\r\nWarnings:"
        "\r\nCo-ordinating Body \"ORVIK\" is not among the settings' parties; it is named in the "
        "abstract"
        "\r\nPort of Departure \"Bergen\" is not in C38; it is written as a text keyword"
        "\r\nPort of Arrival \"Tromsø\" is not in C38; it is written as a text keyword"
        "\r\narea slot 3 \"147;21\": the digits after \";\" name no 5- or 1-degree square of 147; "
        "the 10-degree square is used"
        "\r\nObservations row 3: no parameter code; the row is not in the record");
    ExportOpenForm(form, platform, kCsrSettings);
    std::ifstream written(dir.File("rp.xml"), std::ios::binary);
    std::string xml((std::istreambuf_iterator<char>(written)), {});
    // A stamp taken from local time would read 2026-12-23.
    EXPECT_NE(xml.find("<gco:Date>2026-12-22</gco:Date>"), std::string::npos);
    EXPECT_NE(xml.find("IHB 18 "), std::string::npos);
}

// One form serves three refusals. It lacks what a record needs, yet the first two messages speak
// of the settings alone: those are settled before the form is judged.
TEST(CsrExportCommand, NoDialogWithoutSettingsOrWhenTheFormGivesNoRecord) {
    CruiseForm form;
    Load(form, "pages/TLVZZ.OUR");
    testing::TempDir dir;
    {
        // Not there yet: where it belongs and where to start from. A test
        // program has no installation beside it, so no example file either.
        testing::ScriptedPlatform platform;
        platform.ExpectMessage(
            "No CSR XML record: there is no settings file.\r\n"
            "The data centre's settings belong in " +
            dir.File("kelvas/csr-settings.json") +
            ".\r\n"
            "kelvas-cli's documentation holds an example to copy there and fill in "
            "(examples/csr-settings.json).");
        ExportOpenForm(form, platform, dir.File("kelvas/csr-settings.json"));
    }
    {
        testing::ScriptedPlatform platform;
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // the export reads it. The JSON is well formed; the number where an object belongs is what
        // gets it refused.
        std::ofstream(dir.File("bad.json")) << "{\"centre\": 1}";
        platform.ExpectMessage("No CSR XML record: the settings are wrong.\r\n" +
                               dir.File("bad.json") + ": key \"centre\" must be an object { ... }");
        ExportOpenForm(form, platform, dir.File("bad.json"));
    }
    // The example, once installed, is named where it lies.
    EXPECT_EQ(MissingSettingsText("/home/u/.config/kelvas/csr-settings.json",
                                  "/usr/share/doc/kelvas-cli/examples/csr-settings.json"),
              "No CSR XML record: there is no settings file.\r\n"
              "The data centre's settings belong in /home/u/.config/kelvas/csr-settings.json.\r\n"
              "An example to copy there and fill in: "
              "/usr/share/doc/kelvas-cli/examples/csr-settings.json");
    testing::ScriptedPlatform platform;
    // Reasons for the refusal are joined by "; " into one sentence, and the warnings follow on
    // lines of their own although no record is written.
    platform.ExpectMessage(
        "No CSR XML record: the record needs a title and Cruise Number or Name is empty; the "
        "record needs an abstract and Cruise Narrative is empty; the record needs a point of "
        "contact with an EDMO code and Responsible Laboratory/Institute is empty; the record "
        "needs a bounding box and the form has no Marsden square, no fixed position and no time "
        "series position."
        "\r\nShip/Platform Name is empty; no platform keyword"
        "\r\nthe START date is empty\r\nthe END date is empty"
        "\r\nwithout both dates the record has no cruise period"
        "\r\nObservations row 2: enquiry letter \"X\" is not one of A to F; it is left out"
        "\r\nObservations row 2: enquiry letter \"Y\" is not one of A to F; it is left out"
        "\r\nObservations row 2: enquiry letter \"Z\" is not one of A to F; it is left out"
        "\r\nObservations row 2: parameter code \"ZZZ\" is not in the parameter catalogue; no "
        "objective"
        "\r\nTime Series row 1: \"5745.3N\", \"\" is not a position; no point");
    ExportOpenForm(form, platform, kCsrSettings);
}

TEST(CsrExportCommand, CancelWritesNothingAndAFailedWriteSaysSo) {
    CruiseForm form;
    Load(form, "e2e/TLVAB.OUR");
    testing::TempDir dir;
    {
        testing::ScriptedPlatform platform;
        platform.ExpectSaveDialogCancelled();
        ExportOpenForm(form, platform, kCsrSettings);
    }
    EXPECT_TRUE(dir.Entries().empty());
    testing::ScriptedPlatform platform;
    // Nothing creates the directory "missing", so the chosen path cannot be opened for writing.
    platform.ExpectSaveDialog("TLVAB.xml", dir.File("missing/ab.xml"));
    platform.ExpectMessage("Error  76 encountered");
    ExportOpenForm(form, platform, kCsrSettings, "/srv/forms/TLVAB.OUR");
    // The dialog starts where the form file last read or written is.
    ASSERT_EQ(platform.dialogRequests.size(), 1u);
    EXPECT_EQ(platform.dialogRequests[0].lastFile, "/srv/forms/TLVAB.OUR");
}

TEST(CsrExportCommand, FileNames) {
    EXPECT_EQ(ProposedRecordFileName("AB"), "TLVAB.xml");
    // A slash in the form's identifier would split the name into a directory and a file, so it
    // becomes an underscore.
    EXPECT_EQ(ProposedRecordFileName("A/"), "TLVA_.xml");
    EXPECT_EQ(RecordFileNameFor("forms/TLVAB.OUR"), "forms/TLVAB.xml");
    EXPECT_EQ(RecordFileNameFor("forms/tlvab.our"), "forms/tlvab.xml");
    // The last dot here belongs to the directory; cutting at it would give "f.xml".
    EXPECT_EQ(RecordFileNameFor("f.d/TLVAB"), "f.d/TLVAB.xml");
}

}  // namespace
}  // namespace kelvas::csr
