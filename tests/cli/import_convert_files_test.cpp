// SPDX-License-Identifier: Apache-2.0
// kelvas-cli import and convert on files a hostile or unlucky user hands
// them: inputs that are no regular file or too large, texts with control
// characters, outputs the user may not write or that are the very forms
// being converted. Every refusal says why, exits 1 and leaves the files alone.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "cli/cli_runner.h"
#include "cli/commands.h"
#include "core/form_json.h"
#include "support/shared_folder.h"
#include "support/temp_dir.h"
#include "support/test_files.h"
#include "support/unprivileged.h"

namespace kelvas::cli {
namespace {

namespace fs = std::filesystem;
using kelvas::testing::kNobody;
using kelvas::testing::kNogroup;
using kelvas::testing::ReadBytes;
using kelvas::testing::TempDir;
using kelvas::testing::WriteBytes;

testing::CliResult Cli(const Args& args, bool asNobody = false) {
    testing::CliCall call;
    call.args = args;
    call.asNobody = asNobody;
    return testing::RunCli(call);
}

constexpr const char* kOldForm = "the old form\r\n";

TEST(ImportInput, WhatIsNoRegularFileOrTooLargeIsRefusedAtOnce) {
    TempDir dir;
    const std::string fifo = dir.File("pipe.json");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    fs::create_directory(dir.File("dir.json"));
    WriteBytes(dir.File("big.json"), "{" + std::string(kMaxFormJsonBytes, ' ') + "}");
    struct Case {
        std::string json;
        std::string says;
    };
    const Case cases[] = {
        {fifo, "kelvas-cli: import: " + fifo + ": Not a regular file\n"},  // no writer
        {"/dev/zero", "kelvas-cli: import: /dev/zero: Not a regular file\n"},
        {dir.File("dir.json"),
         "kelvas-cli: import: " + dir.File("dir.json") + ": Is a directory\n"},
        {dir.File("big.json"),
         "kelvas-cli: import: " + dir.File("big.json") + ": File too large\n"},
    };
    const std::string out = dir.File("TLVAB.OUR");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        WriteBytes(out, kOldForm);
        testing::CliResult run = Cli({"import", c.json, out});
        EXPECT_EQ(run.code, 1);
        EXPECT_EQ(run.err, c.says);
        EXPECT_EQ(ReadBytes(out), kOldForm);
    }
}

TEST(ImportInput, ControlCharactersAreRefusedAndLineBreaksBecomeBlanks) {
    TempDir dir;
    const std::string out = dir.File("TLVAB.OUR");
    struct Case {
        std::string text;  // as it stands in the JSON string
        const char* says;  // "" when imported
    };
    const Case cases[] = {
        {"a\\u0000b", "control character U+0000"},
        {"a\\u001bb", "control character U+001B"},
        {"a\\tb", "control character U+0009"},
        {"a\\r\\nb\\nc", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        WriteBytes(out, kOldForm);
        // Page 1's texts: the first as given, the others empty.
        std::string json = "{\"p1\": [\"" + c.text + "\"";
        for (int i = 1; i < kGeneralFieldCount; ++i) json += ", \"\"";
        WriteBytes(dir.File("in.json"), json + "]}");
        testing::CliResult run = Cli({"import", dir.File("in.json"), out});
        if (*c.says) {
            EXPECT_EQ(run.code, 1);
            EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
            EXPECT_EQ(ReadBytes(out), kOldForm);
        } else {
            EXPECT_EQ(run.code, 0) << run.err;
            EXPECT_NE(ReadBytes(out).find("\r\n 1 a b c\r\n"), std::string::npos);
        }
    }
}

TEST(ImportOutput, AFormTheUserMayNotWriteIsRefusedAndOneHeMayKeepsItsOwnerAndMode) {
    if (const std::string why = testing::WhyNotAsNobody(); !why.empty()) GTEST_SKIP() << why;
    TempDir dir{testing::Reach::OtherUsers};
    // A folder the group shares: a form there is kept its owner's.
    ASSERT_TRUE(testing::Share(dir, testing::Sharing::Group));
    const std::string json = dir.File("in.json");
    WriteBytes(json, "{}");
    const std::string out = dir.File("TLVAB.OUR");
    struct Case {
        const char* name;
        uid_t owner;
        mode_t mode;
        bool asNobody;
        int code;
    };
    const Case cases[] = {
        {"his own read-only form", kNobody, 0444, true, 1},
        {"another user's form in a shared directory", 0, 0644, true, 1},
        {"another user's form saved by root", kNobody, 0640, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(out, kOldForm);
        ASSERT_EQ(::chown(out.c_str(), c.owner, c.owner == 0 ? 0 : kNogroup), 0);
        ASSERT_EQ(::chmod(out.c_str(), c.mode), 0);
        testing::CliResult run = Cli({"import", json, out}, c.asNobody);
        EXPECT_EQ(run.code, c.code);
        EXPECT_EQ(run.err,
                  c.code == 0 ? "" : "kelvas-cli: import: " + out + ": Permission denied\n");
        EXPECT_EQ(ReadBytes(out) == kOldForm, c.code != 0);
        struct stat st {};
        ASSERT_EQ(::stat(out.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, c.owner);
        EXPECT_EQ(st.st_mode & 07777, c.mode);
        EXPECT_EQ(dir.Entries().size(), 2u) << "no temporary left";
    }
}

TEST(ImportOutput, ADanglingLinkIsImportedThroughToItsTarget) {
    TempDir dir;
    WriteBytes(dir.File("in.json"), "{}");
    fs::create_symlink("forms.OUR", dir.File("TLVAB.OUR"));
    testing::CliResult run = Cli({"import", dir.File("in.json"), dir.File("TLVAB.OUR")});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(fs::is_symlink(dir.File("TLVAB.OUR")));
    EXPECT_EQ(ReadBytes(dir.File("forms.OUR")).substr(0, 3), " 0 ");
}

TEST(ConvertOutput, NamingOneOfTheFormsIsRefused) {
    TempDir dir;
    WriteBytes(dir.File("TLVAB.OUR"), kOldForm);
    WriteBytes(dir.File("DUNVA.INF"), "old exchange file");
    fs::create_hard_link(dir.File("TLVAB.OUR"), dir.File("elsewhere.OUR"));
    fs::create_symlink("TLVAB.OUR", dir.File("link.OUR"));
    const std::string sameByAnotherPath =
        dir.File("../" + dir.Path().filename().string() + "/TLVAB.OUR");
    for (const std::string& output : {dir.File("TLVAB.OUR"), sameByAnotherPath,
                                      dir.File("elsewhere.OUR"), dir.File("link.OUR")}) {
        SCOPED_TRACE(output);
        testing::CliResult run = Cli({"convert", dir.Path().string(), "--output", output});
        EXPECT_EQ(run.code, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "kelvas-cli: convert: " + output +
                               ": is one of the forms to convert; nothing has been converted\n");
        EXPECT_EQ(ReadBytes(dir.File("TLVAB.OUR")), kOldForm);
        EXPECT_EQ(ReadBytes(dir.File("DUNVA.INF")), "old exchange file");
    }
    // Any other name is written as before (a form that converts: one
    // that does not leaves every output as it was).
    fs::remove(dir.File("TLVAB.OUR"));
    fs::copy_file(testing::kReportForm, dir.File("TLVAB.OUR"));
    testing::CliResult run =
        Cli({"convert", dir.Path().string(), "--output", dir.File("TLVAB.INF")});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(fs::exists(dir.File("TLVAB.INF")));
}

// What a command reads, named again as its output by a slip (report
// TLVAB.OUR --pdf TLVAB.OUR, import ab.json ab.json), by any path or link,
// is refused, as convert refuses an output that is one of its forms.
TEST(OutputOverInput, ReportAndImportNeverWriteOverWhatTheyRead) {
    TempDir dir;
    const std::string form = testing::ReadBytes(testing::kReportForm);
    testing::WriteBytes(dir.File("TLVAB.OUR"), form);
    testing::WriteBytes(dir.File("ab.json"), "{}");
    fs::create_hard_link(dir.File("TLVAB.OUR"), dir.File("hard.pdf"));
    fs::create_symlink("ab.json", dir.File("link.OUR"));
    const std::string again = dir.File("../" + dir.Path().filename().string() + "/TLVAB.OUR");
    struct Case {
        Args args;
        std::string named, reason;
    };
    const Case cases[] = {
        {{"report", dir.File("TLVAB.OUR"), "--pdf", dir.File("TLVAB.OUR")},
         dir.File("TLVAB.OUR"),
         "is the form to report on"},
        {{"report", dir.File("TLVAB.OUR"), "--pdf", again}, again, "is the form to report on"},
        {{"report", dir.File("TLVAB.OUR"), "--pdf", dir.File("hard.pdf")},
         dir.File("hard.pdf"),
         "is the form to report on"},
        {{"import", dir.File("ab.json"), dir.File("ab.json")},
         dir.File("ab.json"),
         "is the JSON file to import"},
        {{"import", dir.File("ab.json"), dir.File("link.OUR")},
         dir.File("link.OUR"),
         "is the JSON file to import"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        testing::CliResult run = Cli(c.args);
        EXPECT_EQ(run.code, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "kelvas-cli: " + c.args[0] + ": " + c.named + ": " + c.reason +
                               "; nothing has been written\n");
    }
    EXPECT_EQ(testing::ReadBytes(dir.File("TLVAB.OUR")), form);
    EXPECT_EQ(testing::ReadBytes(dir.File("ab.json")), "{}");
    // A new name is written as before.
    EXPECT_EQ(Cli({"import", dir.File("ab.json"), dir.File("TLVAC.OUR")}).code, 0);
}

}  // namespace
}  // namespace kelvas::cli
