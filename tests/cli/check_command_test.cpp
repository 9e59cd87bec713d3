// kelvas-cli check: the messages opening a form would show, in order.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "cli/commands.h"
#include "core/form_file.h"
#include "support/temp_dir.h"

namespace kelvas {
namespace {

using testing::TempDir;

// Runs the check command inside the test process, with string streams in place of standard output
// and standard error. The fixture writes form files into a temporary directory, Check runs the
// command on their paths, and each test compares the exit code and the text. The code is 0 when
// there is nothing to report, 1 when a form gave messages, and 2 when the arguments are wrong or a
// file cannot be read.
struct CliRun {
    int code;
    std::string out, err;
};

// Puts "check" in front, so a test passes only what follows the command name; Check({}) is the
// command with no file.
CliRun Check(const cli::Args& args) {
    std::ostringstream out, err;
    cli::Args all = {"check"};
    all.insert(all.end(), args.begin(), args.end());
    int code = cli::RunCli(all, out, err);
    return {code, out.str(), err.str()};
}

class CheckCommandTest : public ::testing::Test {
  protected:
    TempDir dir;

    // Saves a form whose fields are set by `fill`, and returns its path.
    template <typename Fill>
    std::string Form(const std::string& name, Fill fill) {
        CruiseForm form;
        fill(form);
        std::ostringstream out;
        // A helper that returns a value cannot use gtest's ASSERT macros, so a failed write is
        // recorded and the helper goes on.
        EXPECT_EQ(WriteFormFile(out, form), 0);
        testing::WriteBytes(dir.File(name), out.str());
        return dir.File(name);
    }
};

TEST_F(CheckCommandTest, CleanFormGivesNoMessageAndExitZero) {
    std::string clean = Form("TLVOK.OUR", [](CruiseForm& f) {
        f.SetText(kCountry, "GERMANY");
        f.SetText(kStartMonth, "Apr");
        f.SetText(ObservationRow(0).rp, "H09");
    });
    CliRun r = Check({clean});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "");
}

TEST_F(CheckCommandTest, MessagesComeInTheOrderOpeningShowsThemOneLineEach) {
    std::string bad = Form("TLVBD.OUR", [](CruiseForm& f) {
        f.SetText(kCountry, "USSR");
        f.SetText(kStartMonth, "apr");
        f.SetText(ObservationRow(1).rp, "ZZZ");
        f.SetText(TimeSeriesRow(1).rp, "h09");
    });
    std::string shortFile = dir.File("TLVSH.OUR");
    testing::WriteBytes(shortFile, " 1 AB\r\n 2 Germany\r\n");
    CliRun r = Check({bad, shortFile});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, bad + ": Please do not use UPPERCASE only\n" + bad +
                         ": Please Enter ONLY the month as letters (e.g. Jan)\n" + bad +
                         ": Code Not Valid = ZZZ\n" + bad + ": Code Not Valid = h09\n" + shortFile +
                         ": WARNING! Input File not correctly Formatted\n");
}

TEST_F(CheckCommandTest, ShortDataLineIsReportedAsOpenReportsIt) {
    std::string path = dir.File("TLVE5.OUR");
    // The second line holds no characters at all, which gives an error number; the file in the
    // test above has complete lines but ends too early, which gives the warning.
    testing::WriteBytes(path, " 1 AB\r\n\r\n");
    CliRun r = Check({path});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, path + ": Error  5\n");
}

TEST_F(CheckCommandTest, WrongArgumentsAndUnreadableFilesExitTwo) {
    EXPECT_EQ(Check({}).code, 2);
    // A name that begins with "-" is a file name, never an option.
    CliRun bogus = Check({"--bogus"});
    EXPECT_EQ(bogus.code, 2);
    EXPECT_NE(bogus.err.find("--bogus: cannot be read"), std::string::npos);
    CliRun missing = Check({dir.File("TLVNO.OUR")});
    EXPECT_EQ(missing.code, 2);
    EXPECT_NE(missing.err.find("TLVNO.OUR"), std::string::npos);
    EXPECT_EQ(Check({"--help"}).code, 0);
    // A file whose name starts with "-" is reachable after "--".
    std::string dashed = Form("-TLVDA.OUR", [](CruiseForm& f) { f.SetText(kCountry, "USSR"); });
    // The leading "-" must be the first character of the argument, so the form is named relative
    // to its own directory. The working directory belongs to the whole process and has to be put
    // back.
    std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir.Path());
    CliRun r = Check({"--", "-TLVDA.OUR"});
    CliRun bare = Check({"-TLVDA.OUR"});
    std::filesystem::current_path(before);
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "-TLVDA.OUR: Please do not use UPPERCASE only\n");
    EXPECT_EQ(bare.out, r.out);
}

}  // namespace
}  // namespace kelvas
