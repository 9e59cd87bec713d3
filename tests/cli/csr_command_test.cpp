// SPDX-License-Identifier: Apache-2.0
// kelvas-cli csr: arguments, where records go, warnings on stderr, exit codes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "cli/commands.h"
#include "cli_runner.h"
#include "core/form_file.h"
#include "core/form_schema.h"
#include "support/temp_dir.h"
#include "support/test_files.h"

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

using testing::kCsrSettings;

TEST(CsrCommand, WrongArgumentsAreUsageErrors) {
    const Args cases[] = {
        {},
        {"--settings"},
        {"a.our", "--output"},
        {"a.our", "--settings", "x", "--settings", "y"},
        {"a.our", "b.our", "--output", "-"},
        {"a.our", "--output", "/nonexistent-dir"},
        {"a.our", "--strict=yes"},
        {"a.our", "--indent", "--indent"},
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
    EXPECT_EQ(Csr({"a.our", "--output", kCsrSettings}).err,
              "kelvas-cli: csr: " + kCsrSettings + ": Not a directory\n");
}

// "-" is standard input and standard output, never a file: a form read from
// standard input has no name for a record file, and the settings are no
// stream; a file named "-" that is there is not read in their place.
// A record's file is its form's name with ".xml": a form given under such a
// name, itself or beside a form of that stem, is never replaced by a record.
TEST(CsrCommand, NoRecordReplacesAFormOfTheRun) {
    testing::TempDir dir;
    const std::string form = std::string(KELVAS_SOURCE_DIR) + "/docs/example/TLVAB.OUR";
    const std::string other = testing::ReadBytes(testing::kReportForm);
    std::filesystem::copy_file(form, dir.File("form.xml"));
    std::filesystem::copy_file(form, dir.File("b"));
    testing::WriteBytes(dir.File("b.xml"), other);
    CliRun run =
        Csr({dir.File("form.xml"), dir.File("b"), dir.File("b.xml"), "--settings", kCsrSettings});
    EXPECT_EQ(run.exit, kExitFailure);
    for (const auto& [name, record] : {std::pair{"form.xml", "form.xml"}, std::pair{"b", "b.xml"},
                                       std::pair{"b.xml", "b.xml"}}) {
        EXPECT_NE(
            run.err.find("kelvas-cli: csr: " + dir.File(name) + ": no record written: its record " +
                         dir.File(record) + " would replace the form " + dir.File(record) + "\n"),
            std::string::npos)
            << name << "\n"
            << run.err;
    }
    EXPECT_EQ(testing::ReadBytes(dir.File("form.xml")), testing::ReadBytes(form));
    EXPECT_EQ(testing::ReadBytes(dir.File("b.xml")), other);
    // Into another folder the same forms give their records.
    testing::TempDir out;
    run = Csr({dir.File("b"), "--settings", kCsrSettings, "--output", out.Path().string()});
    EXPECT_EQ(run.exit, kExitOk) << run.err;
    EXPECT_TRUE(std::filesystem::exists(out.File("b.xml")));
}

TEST(CsrCommand, DashIsNeverAFileNameForARecordOrTheSettings) {
    testing::TempDir dir;
    testing::WriteBytes(dir.File("-"), testing::ReadBytes(kCsrSettings));
    std::filesystem::create_directory(dir.Path() / "records");
    const std::string form = std::string(KELVAS_SOURCE_DIR) + "/docs/example/TLVAB.OUR";
    struct Case {
        Args args;
        const char* err;
    };
    const Case cases[] = {
        {{"csr", "-", "--settings", kCsrSettings},
         "kelvas-cli: csr: standard input: gives its record no file name; use --output - for "
         "the record\n"},
        {{"csr", "-", "--settings", kCsrSettings, "--output", "records"},
         "kelvas-cli: csr: standard input: gives its record no file name; use --output - for "
         "the record\n"},
        {{"csr", form, "--settings", "-", "--output", "records"},
         "kelvas-cli: csr: --settings -: the settings are read from a file: give its path\n"},
    };
    for (const Case& c : cases) {
        testing::CliCall call;
        call.args = c.args;
        call.inputFile = form;
        call.cwd = dir.Path().string();
        const testing::CliResult run = testing::RunCli(call);
        EXPECT_EQ(run.code, kExitUsage) << ::testing::PrintToString(c.args);
        EXPECT_EQ(run.err, c.err);
    }
    std::vector<std::string> left = dir.Entries();
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"-", "records"}));
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path() / "records"));
    // Standard input to standard output is the one record of that form.
    testing::CliCall call;
    call.args = {"csr", "-", "--settings", kCsrSettings, "--output", "-"};
    call.inputFile = form;
    call.cwd = dir.Path().string();
    const testing::CliResult run = testing::RunCli(call);
    EXPECT_EQ(run.code, kExitOk) << run.err;
    EXPECT_NE(run.out.find("urn:SDN:CSR:LOCAL:ORVIK_19960506_OS_12"), std::string::npos);
}

// A record standard output could not take is not counted as written: the
// closing count agrees with the failure before it, whatever is behind it.
TEST(CsrCommand, ARecordStandardOutputRefusedIsNotCountedAsWritten) {
    const std::string form = std::string(KELVAS_SOURCE_DIR) + "/docs/example/TLVAB.OUR";
    for (testing::Stdout to : {testing::Stdout::DevFull, testing::Stdout::Closed}) {
        testing::CliCall call;
        call.args = {"csr", form, "--settings", kCsrSettings, "--output", "-"};
        call.stdoutTo = to;
        const testing::CliResult run = testing::RunCli(call);
        EXPECT_EQ(run.code, kExitFailure);
        const std::string reason =
            to == testing::Stdout::Closed ? "Bad file descriptor" : "No space left on device";
        EXPECT_TRUE(run.err.ends_with("kelvas-cli: csr: standard output: " + reason +
                                      "\nkelvas-cli: csr: 0 records written, 1 refused, 2 "
                                      "warnings\n"))
            << run.err;
    }
}

TEST(CsrCommand, ADirectoryGivesARecordBesideEachFormAndTheRefusalsOnStderr) {
    testing::TempDir dir;
    for (const char* name : {"e2e/TLVAB.OUR", "pages/TLVZZ.OUR"}) {
        std::filesystem::copy_file(std::string(KELVAS_TEST_DATA) + "/" + name,
                                   dir.Path() / std::filesystem::path(name).filename());
    }
    CliRun run = Csr({dir.Path().string(), "--settings", kCsrSettings});
    EXPECT_EQ(run.exit, kExitFailure);  // TLVZZ gives no record
    EXPECT_TRUE(std::filesystem::exists(dir.File("TLVAB.xml")));
    EXPECT_FALSE(std::filesystem::exists(dir.File("TLVZZ.xml")));
    EXPECT_NE(
        run.err.find(
            dir.File("TLVAB.OUR") +
            ": Ship/Platform Name \"Ocean Star\" is not in C17; it is written as a text keyword\n"),
        std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("kelvas-cli: csr: " + dir.File("TLVZZ.OUR") +
                           ": no record written: the record needs a title"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.out, "");
}

TEST(CsrCommand, OneRecordToStdoutOrIntoAnotherDirectory) {
    const std::string form = std::string(KELVAS_SOURCE_DIR) + "/docs/example/TLVAB.OUR";
    CliRun run = Csr({form, "--settings", kCsrSettings, "--output", "-"});
    EXPECT_EQ(run.exit, kExitOk) << run.err;
    EXPECT_EQ(run.out.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u);
    EXPECT_NE(run.out.find("urn:SDN:CSR:LOCAL:ORVIK_19960506_OS_12"), std::string::npos);

    testing::TempDir out;
    run = Csr({form, "--settings", kCsrSettings, "--output", out.Path().string()});
    EXPECT_EQ(run.exit, kExitOk) << run.err;
    EXPECT_TRUE(std::filesystem::exists(out.File("TLVAB.xml")));
}

const std::string kExample = std::string(KELVAS_SOURCE_DIR) + "/docs/example/TLVAB.OUR";

// The example form with a cruise name of its own and, when `clean`, none
// of its two warnings; written to `path`.
void WriteForm(const std::string& path, const std::string& cruise, bool clean = false) {
    CruiseForm form;
    ASSERT_EQ(ReadFormFile(kExample, form).error, 0);
    form.SetText(kCruiseName, cruise);
    if (clean) {
        form.SetText(AreaSlot(0), "215;236");
        form.SetText(AreaSlot(1), "");
    }
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary);
    ASSERT_EQ(WriteFormFile(out, form), 0);
}

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::string LastLine(const std::string& text) {
    const std::size_t end = text.find_last_not_of('\n');
    return text.substr(text.find_last_of('\n', end) + 1, end - text.find_last_of('\n', end));
}

// Records are made durable many at a time and put in place after; however
// the run is cut into such batches (here by a limit of open files that lets
// a few wait at once), every record lands whole, an old one is replaced,
// and no temporary stays behind.
TEST(CsrCommand, EveryRecordLandsWholeWhateverTheBatches) {
    testing::TempDir dir;
    const std::vector<std::string> ids = {"AA", "AB", "AC", "AD", "AE", "AF", "AG"};
    for (const char* folder : {"a", "b"}) {
        for (const std::string& id : ids) {
            WriteForm(dir.File(std::string(folder) + "/TLV" + id + ".OUR"),
                      std::string(folder) + " leg " + id, true);
        }
    }
    {
        std::ofstream old(dir.File("a/TLVAC.xml"));
        old << "the old record";
    }
    testing::CliCall call;
    call.args = {"csr", dir.File("a"), dir.File("b"), "--settings", kCsrSettings};
    call.openFilesLimit = 40;
    const testing::CliResult run = testing::RunCli(call);
    EXPECT_EQ(run.code, kExitOk) << run.err;
    EXPECT_EQ(LastLine(run.err), "kelvas-cli: csr: 14 records written, 0 refused, 0 warnings");
    for (const char* folder : {"a", "b"}) {
        std::size_t files = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir.File(folder))) {
            ++files;
            const std::string name = entry.path().filename().string();
            EXPECT_TRUE(name.ends_with(".OUR") || name.ends_with(".xml")) << name;
        }
        EXPECT_EQ(files, 2 * ids.size()) << folder;
        for (const std::string& id : ids) {
            const std::string record = Read(dir.File(std::string(folder) + "/TLV" + id + ".xml"));
            EXPECT_EQ(record.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u) << id;
            EXPECT_TRUE(record.ends_with("</gmi:MI_Metadata>\n")) << id;
            EXPECT_NE(record.find(std::string(folder) + " leg " + id), std::string::npos) << id;
        }
    }
}

// Many forms are made into records on several threads where there are
// CPUs and descriptors to spare (an open-file limit of 40 leaves none): a
// run says the same lines in the same order, and writes the same records,
// either way, its refusals and failures among them.
TEST(CsrCommand, ManyFormsGiveWhatTheyGiveOneAfterTheOther) {
    testing::TempDir dir;
    for (int i = 0; i < 30; ++i) {
        const std::string id =
            std::string(1, static_cast<char>('A' + i / 10)) + static_cast<char>('A' + i % 10);
        // Every third clean, every seventh a cruise another form has too.
        WriteForm(dir.File("forms/TLV" + id + ".OUR"),
                  i % 7 == 6 ? "Leg 0" : "Leg " + std::to_string(i), i % 3 == 0);
    }
    {
        std::ofstream garbage(dir.File("forms/TLVBZ.OUR"));
        garbage << "no form at all\n";
    }
    std::string said[2];
    for (int run = 0; run < 2; ++run) {
        const std::string out = dir.File("out" + std::to_string(run));
        // A record that cannot be written where its name is a folder.
        std::filesystem::create_directories(out + "/TLVBC.xml");
        testing::CliCall call;
        call.args = {"csr", dir.File("forms"), "--settings", kCsrSettings, "--output", out};
        if (run == 1) call.openFilesLimit = 40;
        const testing::CliResult result = testing::RunCli(call);
        EXPECT_EQ(result.code, kExitFailure);
        said[run] = std::regex_replace(result.err, std::regex(out), "OUT");
    }
    EXPECT_EQ(said[0], said[1]);
    // Two warnings from each of the 20 forms not clean, five from the one
    // that is no form (read as one, then refused); refused: that one, the
    // folder, four cruises of another form.
    EXPECT_EQ(LastLine(said[0]), "kelvas-cli: csr: 25 records written, 6 refused, 45 warnings");
    EXPECT_NE(said[0].find("TLVBC.xml: Is a directory"), std::string::npos) << said[0];
    std::size_t records = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.File("out0"))) {
        if (entry.is_directory()) continue;
        ++records;
        const std::string name = entry.path().filename().string();
        EXPECT_EQ(Read(entry.path().string()), Read(dir.File("out1/" + name))) << name;
    }
    EXPECT_EQ(records, 25u);
}

TEST(CsrCommand, ARunNeverWritesTwoRecordsWithOneIdentifierOrIntoOneFile) {
    testing::TempDir dir;
    // Two folders, one form: one identifier.
    WriteForm(dir.File("a/TLVAB.OUR"), "Leg 1");
    WriteForm(dir.File("b/TLVAB.OUR"), "Leg 1");
    CliRun run = Csr({dir.File("a"), dir.File("b"), "--settings", kCsrSettings});
    EXPECT_EQ(run.exit, kExitFailure);
    EXPECT_TRUE(std::filesystem::exists(dir.File("a/TLVAB.xml")));
    EXPECT_FALSE(std::filesystem::exists(dir.File("b/TLVAB.xml")));
    EXPECT_NE(run.err.find(dir.File("b/TLVAB.OUR") +
                           ": no record written: its identifier "
                           "urn:SDN:CSR:LOCAL:ORVIK_19960506_Leg_1 is that of the record of " +
                           dir.File("a/TLVAB.OUR") +
                           " (a new cruise name or start date makes a new one)\n"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(LastLine(run.err), "kelvas-cli: csr: 1 record written, 1 refused, 4 warnings");

    // One folder, two cases of .OUR, two cruises: one file; the first record
    // stays as it was written.
    testing::TempDir same;
    WriteForm(same.File("TLVAB.OUR"), "Leg 1");
    WriteForm(same.File("TLVAB.our"), "Leg 2");
    run = Csr({same.File("TLVAB.OUR"), same.File("TLVAB.our"), "--settings", kCsrSettings});
    EXPECT_EQ(run.exit, kExitFailure);
    EXPECT_NE(run.err.find(same.File("TLVAB.our") + ": no record written: its record " +
                           same.File("TLVAB.xml") + " would replace the record of " +
                           same.File("TLVAB.OUR") + "\n"),
              std::string::npos)
        << run.err;
    EXPECT_NE(Read(same.File("TLVAB.xml")).find("ORVIK_19960506_Leg_1<"), std::string::npos);

    // Into one output folder from two folders, and to one file whatever
    // the case of its name.
    testing::TempDir out;
    WriteForm(dir.File("c/TLVAB.OUR"), "Leg 3");
    WriteForm(dir.File("d/TLVab.OUR"), "Leg 4");
    run = Csr({dir.File("c/TLVAB.OUR"), dir.File("d/TLVab.OUR"), "--settings", kCsrSettings,
               "--output", out.Path().string()});
    EXPECT_EQ(run.exit, kExitFailure);
    EXPECT_EQ(out.Entries().size(), 1u);
    EXPECT_NE(run.err.find(" would replace the record of " + dir.File("c/TLVAB.OUR") + "\n"),
              std::string::npos)
        << run.err;

    // A record's name that is a link to another record's file.
    WriteForm(dir.File("e/TLVAB.OUR"), "Leg 5");
    WriteForm(dir.File("e/TLVCD.OUR"), "Leg 6");
    std::filesystem::create_symlink("TLVAB.xml", dir.File("e/TLVCD.xml"));
    run = Csr({dir.File("e/TLVAB.OUR"), dir.File("e/TLVCD.OUR"), "--settings", kCsrSettings});
    EXPECT_EQ(run.exit, kExitFailure);
    EXPECT_NE(run.err.find(dir.File("e/TLVCD.OUR") + ": no record written: its record " +
                           dir.File("e/TLVCD.xml") + " would replace the record of " +
                           dir.File("e/TLVAB.OUR") + "\n"),
              std::string::npos)
        << run.err;
    EXPECT_NE(Read(dir.File("e/TLVAB.xml")).find("_Leg_5<"), std::string::npos);
}

TEST(CsrCommand, StrictRefusesAFormWithAnyWarningAndIndentLaysTheRecordOut) {
    testing::TempDir dir;
    WriteForm(dir.File("TLVAB.OUR"), "Leg 1");        // two warnings
    WriteForm(dir.File("TLVCD.OUR"), "Leg 2", true);  // none
    CliRun run = Csr({dir.Path().string(), "--settings", kCsrSettings, "--strict"});
    EXPECT_EQ(run.exit, kExitFailure);
    EXPECT_FALSE(std::filesystem::exists(dir.File("TLVAB.xml")));
    EXPECT_TRUE(std::filesystem::exists(dir.File("TLVCD.xml")));
    EXPECT_NE(run.err.find(dir.File("TLVAB.OUR") +
                           ": no record written: --strict, and the form gave 2 warnings\n"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(LastLine(run.err), "kelvas-cli: csr: 1 record written, 1 refused, 2 warnings");

    run = Csr({dir.File("TLVCD.OUR"), "--settings", kCsrSettings, "--strict", "--indent",
               "--output", "-"});
    EXPECT_EQ(run.exit, kExitOk) << run.err;
    EXPECT_EQ(run.err, "kelvas-cli: csr: 1 record written, 0 refused, 0 warnings\n");
    EXPECT_NE(run.out.find("\n  <gmd:fileIdentifier>\n    <gco:CharacterString>"),
              std::string::npos);
    // Only the blanks between elements differ from the one-line record.
    const std::regex between(R"(>\s+<)");
    EXPECT_EQ(std::regex_replace(run.out, between, "><"),
              std::regex_replace(Read(dir.File("TLVCD.xml")), between, "><"));
}

TEST(CsrCommand, BadSettingsAndUnreadableFormsWriteNothing) {
    testing::TempDir dir;
    CliRun run = Csr({"x.our", "--settings", dir.File("none.json")});
    EXPECT_EQ(run.exit, kExitFailure);
    EXPECT_EQ(run.err, "kelvas-cli: csr: " + dir.File("none.json") +
                           ": the settings file cannot be opened; no record written\n");
    run = Csr({dir.File("TLVQQ.OUR"), "--settings", kCsrSettings});
    EXPECT_EQ(run.exit, kExitFailure);
    EXPECT_EQ(run.err, "kelvas-cli: csr: " + dir.File("TLVQQ.OUR") +
                           ": No such file or directory\n"
                           "kelvas-cli: csr: 0 records written, 1 refused, 0 warnings\n");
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

// The records are written by the program's own writer: a kelvas-cli
// installed without its XML module (or without the libxml2 the module
// links) writes them all the same, and only reading a vocabulary from
// RDF/XML says the module is missing.
TEST(CsrCommand, WritesRecordsWithoutTheXmlModule) {
    testing::TempDir dir;
    const std::string alone = dir.File("kelvas-cli");
    std::filesystem::copy_file(testing::kKelvasCli, alone);
    WriteForm(dir.File("TLVAB.OUR"), "Leg 1", true);
    testing::CliCall call;
    call.program = alone;
    call.args = {"csr", dir.File("TLVAB.OUR"), "--settings", kCsrSettings};
    testing::CliResult run = testing::RunCli(call);
    EXPECT_EQ(run.code, kExitOk) << run.err;
    EXPECT_EQ(run.err, "kelvas-cli: csr: 1 record written, 0 refused, 0 warnings\n");
    EXPECT_NE(Read(dir.File("TLVAB.xml")).find("ORVIK_19960506_Leg_1<"), std::string::npos);
    call.args = {"vocab", "import", std::string(KELVAS_SOURCE_DIR) + "/docs/example/c38-ports.rdf"};
    call.env = {{"XDG_DATA_HOME", dir.File("data")}};
    run = testing::RunCli(call);
    EXPECT_EQ(run.code, kExitFailure);
    EXPECT_NE(run.err.find("XML is not available: kelvas-xml.so is not installed"),
              std::string::npos)
        << run.err;
}

}  // namespace
}  // namespace kelvas::cli
