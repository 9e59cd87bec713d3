// SPDX-License-Identifier: Apache-2.0
// kelvas-cli csr: arguments, where records go, warnings on stderr, exit codes.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "cli/commands.h"
#include "cli_runner.h"
#include "support/temp_dir.h"

namespace kelvas::cli {
namespace {

struct CliRun {
    int exit = -1;
    std::string out, err;
};

CliRun Csr(const Args& args) {
    std::vector<std::string> all = {"csr"};
    all.insert(all.end(), args.begin(), args.end());
    testing::CliResult result = testing::RunCli(all);
    return {result.code, result.out, result.err};
}

const std::string kSettings = std::string(KELVAS_TEST_DATA) + "/csr/csr-settings.json";

TEST(CsrCommand, WrongArgumentsAreUsageErrors) {
    const Args cases[] = {
        {},
        {"--settings"},
        {"a.our", "--output"},
        {"a.our", "--settings", "x", "--settings", "y"},
        {"a.our", "b.our", "--output", "-"},
        {"a.our", "--output", "/nonexistent-dir"},
    };
    for (const Args& args : cases) {
        CliRun run = Csr(args);
        EXPECT_EQ(run.exit, kExitUsage) << ::testing::PrintToString(args);
        EXPECT_EQ(run.err.rfind("kelvas-cli: csr: ", 0), 0u) << run.err;
        EXPECT_TRUE(testing::IsOneLine(run.err)) << run.err;
    }
    EXPECT_EQ(Csr({"--help"}).exit, kExitOk);
    // An output folder that is not there, or a file: the system's words.
    EXPECT_EQ(Csr({"a.our", "--output", "/nonexistent-dir"}).err,
              "kelvas-cli: csr: /nonexistent-dir: No such file or directory\n");
    EXPECT_EQ(Csr({"a.our", "--output", kSettings}).err,
              "kelvas-cli: csr: " + kSettings + ": Not a directory\n");
}

TEST(CsrCommand, ADirectoryGivesARecordBesideEachFormAndTheRefusalsOnStderr) {
    testing::TempDir dir;
    for (const char* name : {"e2e/TLVAB.OUR", "pages/TLVZZ.OUR"}) {
        std::filesystem::copy_file(std::string(KELVAS_TEST_DATA) + "/" + name,
                                   dir.Path() / std::filesystem::path(name).filename());
    }
    CliRun run = Csr({dir.Path().string(), "--settings", kSettings});
    EXPECT_EQ(run.exit, kExitFailure);  // TLVZZ gives no record
    EXPECT_TRUE(std::filesystem::exists(dir.File("TLVAB.xml")));
    EXPECT_FALSE(std::filesystem::exists(dir.File("TLVZZ.xml")));
    EXPECT_NE(
        run.err.find(dir.File("TLVAB.OUR") +
                     ": Ship/Platform Name \"Ocean Star\" is not in C17; no platform keyword\n"),
        std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find(dir.File("TLVZZ.OUR") + ": no record written: the record needs a title"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.out, "");
}

TEST(CsrCommand, OneRecordToStdoutOrIntoAnotherDirectory) {
    const std::string form = std::string(KELVAS_SOURCE_DIR) + "/docs/example/TLVAB.OUR";
    CliRun run = Csr({form, "--settings", kSettings, "--output", "-"});
    EXPECT_EQ(run.exit, kExitOk) << run.err;
    EXPECT_EQ(run.out.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u);
    EXPECT_NE(run.out.find("urn:SDN:CSR:LOCAL:ORVIK_19960506_OS_12"), std::string::npos);

    testing::TempDir out;
    run = Csr({form, "--settings", kSettings, "--output", out.Path().string()});
    EXPECT_EQ(run.exit, kExitOk) << run.err;
    EXPECT_TRUE(std::filesystem::exists(out.File("TLVAB.xml")));
}

TEST(CsrCommand, BadSettingsAndUnreadableFormsWriteNothing) {
    testing::TempDir dir;
    CliRun run = Csr({"x.our", "--settings", dir.File("none.json")});
    EXPECT_EQ(run.exit, kExitFailure);
    EXPECT_EQ(run.err, "kelvas-cli: csr: " + dir.File("none.json") +
                           ": the settings file cannot be opened; no record written\n");
    run = Csr({dir.File("TLVQQ.OUR"), "--settings", kSettings});
    EXPECT_EQ(run.exit, kExitFailure);
    EXPECT_EQ(run.err,
              "kelvas-cli: csr: " + dir.File("TLVQQ.OUR") + ": No such file or directory\n");
}

// Before the data centre has written its settings, csr says where they go.
TEST(CsrCommand, WithoutTheSettingsFileSaysWhereItBelongs) {
    testing::TempDir config;
    testing::CliCall call;
    call.args = {"csr", std::string(KELVAS_TEST_DATA) + "/e2e/TLVAB.OUR"};
    call.env = {{"XDG_CONFIG_HOME", config.Path().string()}};
    const testing::CliResult run = testing::RunCli(call);
    EXPECT_EQ(run.code, kExitFailure);
    EXPECT_EQ(run.err, "kelvas-cli: csr: " + config.File("kelvas/csr-settings.json") +
                           ": there is no settings file; copy the example "
                           "examples/csr-settings.json of kelvas-cli's documentation there and "
                           "fill it in, or give --settings FILE; no record written\n");
}

// A kelvas-cli installed without its XML module (or without the libxml2 the
// module links) says so once and writes nothing; the other commands work.
TEST(CsrCommand, WithoutTheXmlModuleIsOneLineAndNoRecord) {
    testing::TempDir dir;
    const std::string alone = dir.File("kelvas-cli");
    std::filesystem::copy_file(testing::kKelvasCli, alone);
    std::filesystem::copy_file(std::string(KELVAS_TEST_DATA) + "/e2e/TLVAB.OUR",
                               dir.File("TLVAB.OUR"));
    testing::CliCall call;
    call.program = alone;
    call.args = {"csr", dir.File("TLVAB.OUR"), "--settings", kSettings};
    const testing::CliResult run = testing::RunCli(call);
    EXPECT_EQ(run.code, kExitFailure);
    EXPECT_EQ(run.err,
              "kelvas-cli: csr: XML is not available: kelvas-xml.so is not installed; "
              "no record written\n");
    EXPECT_FALSE(std::filesystem::exists(dir.File("TLVAB.xml")));
    call.args = {"square", "43.7", "-12.3"};
    EXPECT_EQ(testing::RunCli(call).out, "146;132\n");
}

}  // namespace
}  // namespace kelvas::cli
