// SPDX-License-Identifier: Apache-2.0
// The conversion when the file system fails under it. Every fault is made in
// a way that also holds for root.
//
// Which failure each test covers:
//   FullFileSystemKeepsTheEarlierExchangeFile  Conversion: file system full while
//                                              DUNVA.INF is written
//   DirectoryRemovedDuringTheQuestion          Conversion: the directory removed while
//                                              the question is shown
//   FormFileThatFailsToReadIsSkipped           Conversion: a form file's read fails
//   ExchangeFileThatIsAPipeIsLeftAlone         Conversion: DUNVA.INF is a pipe
//   LinkedExchangeFileIsReplacedNotFollowed    Conversion: DUNVA.INF is a link out of
//                                              the directory (it came with the forms)
//   ReadingLoopOnAFailingStreamIsUnreadable    Reading loop: the stream fails part way
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "convert/convert_directory.h"
#include "convert/convert_messages.h"
#include "convert/form_file_builder.h"
#include "core/error_numbers.h"
#include "support/fault_injection.h"
#include "support/scripted_platform.h"

namespace kelvas {
namespace {

namespace fs = std::filesystem;
using testing::FormFields;
using testing::ScratchDir;
using testing::ScriptedPlatform;

std::string FormOfId(const std::string& id) {
    FormFields f;
    f[kFormId] = id;
    f[kShipName] = "Ship " + id;
    return testing::FormFileBytes(f);
}

std::string OutputQuestion(const ScratchDir& dir) {
    return "Output File will be " + dir.SourceDir() + "DUNVA.INF. OK?";
}

TEST(ConversionFaults, FullFileSystemKeepsTheEarlierExchangeFile) {
    ScratchDir dir;
    std::vector<std::string> names;
    for (char c = 'A'; c <= 'Z'; ++c) {
        names.push_back(std::string("TLV") + c + c + ".OUR");
        dir.Write(names.back(), FormOfId(std::string(2, c)));
    }
    dir.Write("DUNVA.INF", "earlier run\r\n");
    ScriptedPlatform platform;
    platform.ExpectQuestion(OutputQuestion(dir), Answer::Yes, kOur2InfTitle);
    platform.ExpectMessage(
        "Output File " + dir.SourceDir() +
        "DUNVA.INF cannot be written: Input/output error\r\n\r\n"
        "No forms have been converted; an earlier file of that name is unchanged.");
    FormLines formLines;
    {
        testing::FileSizeCap cap(1024);  // 26 records are more than 2 000 bytes
        ConvertDirectory(platform, dir.SourceDir(), names, formLines);
    }
    EXPECT_EQ("earlier run\r\n", dir.Read("DUNVA.INF"));
    EXPECT_EQ(27, std::distance(fs::directory_iterator(dir.Path()), {})) << "no temporary left";
}

TEST(ConversionFaults, DirectoryRemovedDuringTheQuestion) {
    ScratchDir dir;
    dir.Write("TLVAA.OUR", FormOfId("AA"));
    ScriptedPlatform platform;
    platform.ExpectQuestion(OutputQuestion(dir), Answer::Yes, kOur2InfTitle);
    platform.ExpectMessage(OutputFailureText(dir.SourceDir() + "DUNVA.INF", kErrPathNotFound));
    platform.onMessage = [&](const Message& m) {
        if (m.title == kOur2InfTitle) fs::remove_all(dir.Path());
    };
    FormLines formLines;
    ConvertDirectory(platform, dir.SourceDir(), {"TLVAA.OUR"}, formLines);
    EXPECT_FALSE(fs::exists(dir.Path())) << "nothing recreated";
}

// A form the device fails to read is no fault of the form: the run stops
// instead of leaving it out of an exchange file that claims to be whole.
TEST(ConversionFaults, FormFileThatFailsToReadStopsTheRun) {
    if (!testing::PathFailsToRead()) {
        GTEST_SKIP() << testing::kPathThatFailsToRead << " reads without error on this kernel";
    }
    ScratchDir dir;
    dir.Write("TLVAA.OUR", FormOfId("AA"));
    fs::create_symlink(testing::kPathThatFailsToRead, dir.Path() / "TLVIO.OUR");
    dir.Write("TLVZZ.OUR", FormOfId("ZZ"));
    dir.Write("DUNVA.INF", "earlier run\r\n");
    ScriptedPlatform platform;
    platform.ExpectQuestion(OutputQuestion(dir), Answer::Yes, kOur2InfTitle);
    platform.ExpectMessage("File " + dir.SourceDir() +
                           "TLVIO.OUR cannot be read: Input/output error\r\n\r\n"
                           "The conversion has stopped. No forms have been converted; an earlier "
                           "Output File " +
                           dir.SourceDir() + "DUNVA.INF is unchanged.");
    FormLines formLines;
    ConvertDirectory(platform, dir.SourceDir(), {"TLVAA.OUR", "TLVIO.OUR", "TLVZZ.OUR"}, formLines);
    EXPECT_EQ("earlier run\r\n", dir.Read("DUNVA.INF"));
    EXPECT_EQ(4, std::distance(fs::directory_iterator(dir.Path()), {})) << "no temporary left";
}

// The listing saw regular files; what is there when each is read may be
// anything. A pipe without a writer would block the read for ever; a file
// too large to be a form would fill the memory.
TEST(ConversionFaults, FormsSwappedAfterTheListingAreSkippedAtOnce) {
    ScratchDir dir;
    dir.Write("TLVAA.OUR", FormOfId("AA"));
    ASSERT_EQ(0, ::mkfifo(dir.PathOf("TLVPI.OUR").c_str(), 0644));
    dir.Write("TLVBI.OUR", FormOfId("BI") + std::string(kMaxInputFileBytes, 'x'));
    dir.Write("TLVZZ.OUR", FormOfId("ZZ"));
    std::vector<std::string> rejected;
    FormLines formLines;
    ConversionOutcome outcome =
        ConvertFormFiles(dir.SourceDir(), {"TLVAA.OUR", "TLVPI.OUR", "TLVBI.OUR", "TLVZZ.OUR"},
                         dir.PathOf("DUNVA.INF"), formLines,
                         [&](const std::string& message) { rejected.push_back(message); });
    EXPECT_EQ(0, outcome.error);
    EXPECT_EQ(2, outcome.formsConverted);
    EXPECT_EQ(
        (std::vector<std::string>{"File " + dir.SourceDir() + "TLVPI.OUR cannot be read",
                                  "File " + dir.SourceDir() + "TLVBI.OURhas incompatible format"}),
        rejected);
    const std::string out = dir.Read("DUNVA.INF");
    EXPECT_NE(std::string::npos, out.find("^0AA^"));
    EXPECT_NE(std::string::npos, out.find("^0ZZ^"));
}

TEST(ConversionFaults, ExchangeFileThatIsAPipeIsLeftAlone) {
    ScratchDir dir;
    dir.Write("TLVAA.OUR", FormOfId("AA"));
    ASSERT_EQ(0, ::mkfifo(dir.PathOf("DUNVA.INF").c_str(), 0644));
    ScriptedPlatform platform;
    platform.ExpectQuestion(OutputQuestion(dir), Answer::Yes, kOur2InfTitle);
    platform.ExpectMessage(OutputFailureText(dir.SourceDir() + "DUNVA.INF", kErrPathFileAccess));
    FormLines formLines;
    ConvertDirectory(platform, dir.SourceDir(), {"TLVAA.OUR"}, formLines);
    EXPECT_TRUE(fs::is_fifo(dir.Path() / "DUNVA.INF"));
    EXPECT_EQ(2, std::distance(fs::directory_iterator(dir.Path()), {}));
}

TEST(ConversionFaults, LinkedExchangeFileIsReplacedNotFollowed) {
    ScratchDir dir, elsewhere;
    dir.Write("TLVAA.OUR", FormOfId("AA"));
    elsewhere.Write("precious", "not to be touched\r\n");
    elsewhere.Write("chosen.inf", "earlier run\r\n");
    fs::create_symlink(elsewhere.PathOf("precious"), dir.Path() / "DUNVA.INF");
    fs::create_symlink(elsewhere.PathOf("chosen.inf"), dir.Path() / "link.inf");
    FormLines formLines;
    auto noRejects = [](const std::string& m) { ADD_FAILURE() << m; };

    ConversionOutcome own = ConvertFormFiles(dir.SourceDir(), {"TLVAA.OUR"},
                                             dir.SourceDir() + "DUNVA.INF", formLines, noRejects);
    EXPECT_EQ(0, own.error);
    EXPECT_EQ("not to be touched\r\n", elsewhere.Read("precious"));
    EXPECT_FALSE(fs::is_symlink(dir.Path() / "DUNVA.INF"));
    EXPECT_NE(std::string::npos, dir.Read("DUNVA.INF").find("^0AA^"));

    // An output the user names is his to point anywhere: a link there is followed.
    ConversionOutcome named = ConvertFormFiles(dir.SourceDir(), {"TLVAA.OUR"},
                                               dir.PathOf("link.inf"), formLines, noRejects);
    EXPECT_EQ(0, named.error);
    EXPECT_TRUE(fs::is_symlink(dir.Path() / "link.inf"));
    EXPECT_EQ(dir.Read("DUNVA.INF"), elsewhere.Read("chosen.inf"));
    EXPECT_EQ(2, std::distance(fs::directory_iterator(elsewhere.Path()), {}));
}

}  // namespace
}  // namespace kelvas
