// kelvas-cli convert: arguments, what goes to stdout and stderr, exit codes,
// and the same bytes as the converter window's conversion.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "cli/commands.h"
#include "convert/convert_directory.h"
#include "convert/form_file_builder.h"
#include "support/scripted_platform.h"

namespace kelvas::cli {
namespace {

using testing::FormFields;
using testing::ScratchDir;

// The two streams are kept apart so that a test can check both where a text went and that the
// other stream stayed empty.
struct CliRun {
    int exit = -1;
    std::string out;
    std::string err;
};

// Runs the command inside the test process through RunCli, with string streams in place of the
// real ones. The command name is put in front here, so callers pass only what follows "convert".
CliRun Convert(const Args& args) {
    Args all = {"convert"};
    all.insert(all.end(), args.begin(), args.end());
    std::ostringstream out, err;
    CliRun run;
    run.exit = RunCli(all, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

// One observation row is filled the same way each time; only the id varies between forms.
std::string FormWithId(const std::string& id) {
    FormFields f;
    f[kFormId] = id;
    f[ObservationRow(0).rp] = "h10";
    f[ObservationRow(0).number] = " 12 ";
    return testing::FormFileBytes(f);
}

// A directory with two good forms, one short one and a look-alike directory.
void FillMixedDirectory(const ScratchDir& dir) {
    dir.Write("tlvaa.our", FormWithId("AA"));
    // The name is that of a form but the content is too short, so this file is expected to be
    // rejected with a message, not passed over.
    dir.Write("TLVBB.OUR", "99\r\n 1 BB\r\n");
    dir.Write("TLVCC.OUR", FormWithId("CC"));
    dir.Write("TLVABC.OUR", FormWithId("XX"));  // not a form name
    // A directory with a form's name must be neither counted nor reported.
    std::filesystem::create_directory(dir.Path() / "TLVDD.OUR");
}

TEST(ConvertCommand, WorkedExampleAndTheClosingLines) {
    ScratchDir dir;
    dir.Write("TLVAB.OUR", testing::TestData("TLVAB.OUR"));
    // No output is named, so the result goes to DUNVA.INF inside the source directory, as the
    // expected closing line says.
    CliRun run = Convert({dir.Path().string()});
    EXPECT_EQ(kExitOk, run.exit);
    EXPECT_EQ("", run.err);
    EXPECT_EQ(" 1 forms have been converted\nOutput is in File " + dir.SourceDir() + "DUNVA.INF\n",
              run.out);
    EXPECT_EQ(testing::TestData("worked_example.inf"), dir.Read("DUNVA.INF"));
}

TEST(ConvertCommand, RejectedFilesOnStderrOneLineEachStillExitZero) {
    ScratchDir dir;
    FillMixedDirectory(dir);
    CliRun run = Convert({dir.SourceDir()});
    EXPECT_EQ(kExitOk, run.exit);
    EXPECT_EQ("File " + dir.SourceDir() + "TLVBB.OURhas incompatible format\n", run.err);
    // The 2 are tlvaa.our, whose lower-case name counts too, and TLVCC.OUR. The rejected file
    // doesn't lower the exit code to a failure.
    EXPECT_EQ(" 2 forms have been converted\nOutput is in File " + dir.SourceDir() + "DUNVA.INF\n",
              run.out);
}

TEST(ConvertCommand, WritesTheSameBytesAsTheWindow) {
    ScratchDir dir;
    FillMixedDirectory(dir);
    // The command writes to a name of its own, so the window's DUNVA.INF below can't overwrite it.
    // ASSERT stops here on failure, since there would be nothing to compare.
    ASSERT_EQ(kExitOk, Convert({dir.Path().string(), "--output", dir.PathOf("cli.inf")}).exit);

    testing::ScriptedPlatform platform;
    platform.ExpectQuestion("Output File will be " + dir.SourceDir() + "DUNVA.INF. OK?",
                            Answer::Yes, "OUR2INF");
    platform.ExpectMessage("File " + dir.SourceDir() + "TLVBB.OURhas incompatible format");
    // The closing text has the command's wording, but with "\r\n\r\n" between the sentences where
    // the command prints a single "\n".
    platform.ExpectMessage(" 2 forms have been converted\r\n\r\nOutput is in File " +
                           dir.SourceDir() + "DUNVA.INF");
    FormLines formLines;
    // The window hands over its file list, which holds files only.
    ConvertDirectory(platform, dir.SourceDir(), {"tlvaa.our", "TLVBB.OUR", "TLVCC.OUR"}, formLines);
    std::string windowBytes = dir.Read("DUNVA.INF");
    // Two empty results would also be equal, so the comparison needs this check first.
    EXPECT_NE("", windowBytes);
    EXPECT_EQ(windowBytes, dir.Read("cli.inf"));
}

TEST(ConvertCommand, OutputOptionLeavesTheDirectoryAlone) {
    ScratchDir dir;
    ScratchDir elsewhere;
    dir.Write("TLVAA.OUR", FormWithId("AA"));
    const std::string output = elsewhere.PathOf("all.inf");
    // The option stands before the directory here and after it in other tests; both orders must
    // work.
    CliRun run = Convert({"--output", output, dir.Path().string()});
    EXPECT_EQ(kExitOk, run.exit);
    EXPECT_EQ(" 1 forms have been converted\nOutput is in File " + output + "\n", run.out);
    EXPECT_FALSE(dir.Exists("DUNVA.INF"));
    EXPECT_NE("", elsewhere.Read("all.inf"));
}

TEST(ConvertCommand, EmptyDirectoryWritesAnEmptyFile) {
    ScratchDir dir;
    CliRun run = Convert({dir.Path().string()});
    EXPECT_EQ(kExitOk, run.exit);
    EXPECT_TRUE(run.out.starts_with(" 0 forms have been converted\n"));
    // Existence is checked separately, because an empty read alone wouldn't show that the file was
    // written.
    EXPECT_TRUE(dir.Exists("DUNVA.INF"));
    EXPECT_EQ("", dir.Read("DUNVA.INF"));
}

TEST(ConvertCommand, OutputThatCannotBeWrittenExitsOne) {
    ScratchDir dir;
    dir.Write("TLVAA.OUR", FormWithId("AA"));
    dir.Write("DUNVA.INF", "earlier\r\n");
    // The path leads through a regular file, so it can't be opened whatever rights the user has.
    const std::string through = dir.PathOf("TLVAA.OUR") + "/out.inf";
    CliRun run = Convert({dir.Path().string(), "--output", through});
    EXPECT_EQ(kExitFailure, run.exit);
    EXPECT_EQ("", run.out);
    EXPECT_EQ("Output File " + through +
                  " cannot be written: Path not found  No forms have been converted; an earlier "
                  "file of that name is unchanged.\n",
              run.err);
    // A failed --output must not fall back on the default file or touch it.
    EXPECT_EQ("earlier\r\n", dir.Read("DUNVA.INF"));
}

TEST(ConvertCommand, MissingDirectoryExitsOne) {
    ScratchDir dir;
    CliRun run = Convert({dir.PathOf("missing")});
    EXPECT_EQ(kExitFailure, run.exit);
    EXPECT_EQ("", run.out);
    // Only the presence of a message is required here, not its wording.
    EXPECT_NE("", run.err);
}

TEST(ConvertCommand, DashNamesAreNamesUnlessKnownOptions) {
    ScratchDir parent;
    std::filesystem::create_directory(parent.Path() / "-forms");
    parent.Write("-forms/TLVAA.OUR", FormWithId("AA"));
    // A name can begin with a dash only when it is relative, so the test has to move into the
    // parent directory. The working directory belongs to the whole process, so it is saved for the
    // other tests.
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(parent.Path());
    // An unknown dash word is taken as the directory, with or without "--" before it, and "-x" is
    // taken as the value of --output.
    for (const Args& args :
         {Args{"-forms"}, Args{"--", "-forms"}, Args{"-forms", "--output", "-x"}}) {
        CliRun run = Convert(args);
        EXPECT_EQ(kExitOk, run.exit) << args.size() << run.err;
    }
    // The first two runs write this default file; the third writes "-x" in the parent directory.
    EXPECT_TRUE(parent.Exists("-forms/DUNVA.INF"));
    EXPECT_TRUE(parent.Exists("-x"));
    // After "--" even a known option is a name.
    EXPECT_EQ(kExitFailure, Convert({"--", "--help"}).exit);
    // The checks above are EXPECT, not ASSERT, so a failed one still reaches this line and the
    // directory is restored.
    std::filesystem::current_path(previous);
}

TEST(ConvertCommand, WrongArgumentsExitTwo) {
    // In order: no directory, two directories, --output without a value, --output without a
    // directory, --output given twice, and an empty directory name.
    for (const Args& args : {Args{}, Args{"a", "b"}, Args{"a", "--output"}, Args{"--output", "x"},
                             Args{"a", "--output", "x", "--output", "y"}, Args{""}}) {
        CliRun run = Convert(args);
        EXPECT_EQ(kExitUsage, run.exit) << args.size();
        EXPECT_EQ("", run.out);
        // The usage line may stand anywhere in the error text, so a message can come before it.
        EXPECT_NE(std::string::npos, run.err.find("usage: kelvas-cli convert DIR [--output FILE]"));
    }
}

// Help that was asked for is a success and needs no directory, whereas the same usage line after
// wrong arguments goes to stderr with kExitUsage.
TEST(ConvertCommand, HelpGoesToStdout) {
    for (const char* help : {"--help", "-h"}) {
        CliRun run = Convert({help});
        EXPECT_EQ(kExitOk, run.exit);
        EXPECT_TRUE(run.out.starts_with("usage: kelvas-cli convert DIR [--output FILE]\n"));
        EXPECT_EQ("", run.err);
    }
}

}  // namespace
}  // namespace kelvas::cli
