// kelvas-cli report: the text it prints, the PDF hook and its exit codes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "cli/commands.h"
#include "core/form_file.h"
#include "core/report.h"

namespace kelvas::cli {
namespace {

namespace fs = std::filesystem;

const std::string kFilledForm = std::string(KELVAS_TEST_DATA) + "/report/TLVRP.OUR";

struct CliRun {
    int code = -1;
    std::string out;
    std::string err;
};

// Runs the command in this process with string streams for its output, so a renderer installed
// through SetPdfRenderer is the one the command finds. The subcommand goes in front:
// Invoke({"--help"}) passes {"report", "--help"}.
CliRun Invoke(const Args& args) {
    std::ostringstream out, err;
    CliRun run;
    run.code = RunCli(
        [&] {
            Args all{"report"};
            all.insert(all.end(), args.begin(), args.end());
            return all;
        }(),
        out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

// Built with the core functions directly, so a match proves that the command passes the report on
// unchanged, not that the report itself is right. The fixed lines in the first test pin the
// contents. A read error fails the calling test, but a text is still returned.
std::string ExpectedText(const std::string& path) {
    CruiseForm form;
    EXPECT_EQ(ReadFormFile(path, form).error, 0);
    std::string text;
    for (const std::string& line : ReportAsText(BuildReport(form))) text += line + "\n";
    return text;
}

class ReportCommand : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ =
            fs::temp_directory_path() /
            ("kelvas-report-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Seed and test name can repeat from one run to the next, so a folder left by an
        // interrupted run is cleared first.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // The renderer is held outside the fixture and would outlast the test. One lambda below
        // captures locals by reference, so it must be gone before another test could call it.
        SetPdfRenderer(nullptr);
        fs::remove_all(dir_);
    }
    std::string Write(const std::string& name, const std::string& bytes) {
        const fs::path path = dir_ / name;
        // Binary mode keeps CR LF and bytes above 127 as given. The stream is a temporary that
        // closes at the end of this statement, so the file is complete before its path is
        // returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
    fs::path dir_;
};

TEST_F(ReportCommand, PrintsTheReportAsTextWithLfLineEnds) {
    const CliRun run = Invoke({kFilledForm});
    EXPECT_EQ(run.code, kExitOk) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, ExpectedText(kFilledForm));
    EXPECT_EQ(run.out.find('\r'), std::string::npos);
    // Read as Windows-1252, printed as UTF-8.
    EXPECT_NE(run.out.find("    Departure from...Bergen   Arrival at: Tromsø\n"),
              std::string::npos);
    // The fourteen blanks at the end belong to the line. Trimming in ReportAsText would change
    // ExpectedText as well, so it takes a fixed text to notice it.
    EXPECT_NE(
        run.out.find("    Marsden Squares..145 146;2 147;21 IHB 18 " + std::string(14, ' ') + "\n"),
        std::string::npos);
    EXPECT_NE(run.out.find("C.                            Time Series Observations\n"),
              std::string::npos);
}

TEST_F(ReportCommand, PdfGoesThroughTheInstalledRendererWithTheSameReport) {
    std::string renderedText;
    std::string renderedPath;
    // An empty string from the renderer means success; the next test returns a message instead.
    SetPdfRenderer([&](const kelvas::Report& report, const std::string& path) {
        for (const std::string& line : ReportAsText(report)) renderedText += line + "\n";
        renderedPath = path;
        return std::string();
    });
    const std::string pdf = (dir_ / "out.pdf").string();
    const CliRun run = Invoke({"--pdf", pdf, kFilledForm});
    EXPECT_EQ(run.code, kExitOk) << run.err;
    EXPECT_EQ(renderedPath, pdf);
    EXPECT_EQ(renderedText, ExpectedText(kFilledForm));
    EXPECT_EQ(run.out, renderedText);
}

TEST_F(ReportCommand, PdfFailureIsExitOneWithTheRenderersMessage) {
    SetPdfRenderer([](const kelvas::Report&, const std::string&) {
        return std::string("cannot write the PDF file");
    });
    // The path plays no part in the failure, since the stub refuses any. Standard output must stay
    // empty, so the text may not be printed before the renderer has succeeded.
    const CliRun failed = Invoke({kFilledForm, "--pdf", "/nonexistent/dir/out.pdf"});
    EXPECT_EQ(failed.code, kExitFailure);
    EXPECT_NE(failed.err.find("cannot write the PDF file"), std::string::npos);
    EXPECT_EQ(failed.out, "");

    // With no renderer installed, --pdf fails even though the folder exists.
    SetPdfRenderer(nullptr);
    EXPECT_EQ(Invoke({kFilledForm, "--pdf", (dir_ / "out.pdf").string()}).code, kExitFailure);
}

TEST_F(ReportCommand, ExitCodesForArgumentsAndUnreadableFiles) {
    // A data line shorter than two characters stops the reader with error 5.
    const std::string shortLine = Write("TLVSH.OUR", " 0 header\r\n99\r\n 1 AB\r\nx\r\n");
    const std::string missing = (dir_ / "TLVNO.OUR").string();
    struct Case {
        Args args;
        int code;
        std::string errPart;
    };
    // After -- the words --pdf and x.pdf count as file names, which makes three and gives the
    // complaint about more than one form. The folder exists but cannot be read as a form, hence
    // error 75 and not the message for a missing file.
    const Case cases[] = {
        {{}, kExitUsage, "a form file is needed"},
        {{kFilledForm, kFilledForm}, kExitUsage, "only one form file"},
        {{kFilledForm, "--pdf"}, kExitUsage, "--pdf needs an output file"},
        {{kFilledForm, "--pdf="}, kExitUsage, "--pdf needs an output file"},
        {{"--", kFilledForm, "--pdf", "x.pdf"}, kExitUsage, "only one form file"},
        {{missing}, kExitFailure, "Input File Not Found"},
        {{shortLine}, kExitFailure, "Error  5"},
        {{dir_.string()}, kExitFailure, "Error  75"},
    };
    for (const Case& c : cases) {
        const CliRun run = Invoke(c.args);
        EXPECT_EQ(run.code, c.code) << ::testing::PrintToString(c.args);
        EXPECT_NE(run.err.find(c.errPart), std::string::npos)
            << ::testing::PrintToString(c.args) << ": " << run.err;
        EXPECT_EQ(run.out, "") << ::testing::PrintToString(c.args);
    }
}

TEST_F(ReportCommand, HelpAndFileNamesThatBeginWithADash) {
    const CliRun help = Invoke({"--help"});
    EXPECT_EQ(help.code, kExitOk);
    EXPECT_NE(help.out.find("usage: kelvas-cli report FILE [--pdf OUT]"), std::string::npos);

    // A relative name beginning with '-' is a file, with or without "--".
    std::ifstream in(kFilledForm, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    Write("-TLVRP.OUR", bytes.str());
    const fs::path before = fs::current_path();
    // The working folder belongs to the whole process. It is put back before the checks, so that
    // TearDown does not remove the current folder and a relative path to the test data would still
    // resolve.
    fs::current_path(dir_);
    const CliRun plain = Invoke({"-TLVRP.OUR"});
    const CliRun afterDashes = Invoke({"--", "-TLVRP.OUR"});
    // The folder holds no file named --help, so a not-found error proves that -- ended the
    // options.
    const CliRun helpAsFile = Invoke({"--", "--help"});
    fs::current_path(before);
    EXPECT_EQ(plain.code, kExitOk) << plain.err;
    EXPECT_EQ(plain.out, ExpectedText(kFilledForm));
    EXPECT_EQ(afterDashes.code, kExitOk) << afterDashes.err;
    EXPECT_EQ(afterDashes.out, plain.out);
    EXPECT_EQ(helpAsFile.code, kExitFailure);
    EXPECT_NE(helpAsFile.err.find("Input File Not Found"), std::string::npos);
}

TEST_F(ReportCommand, FormatWarningIsShownAndTheReportStillPrinted) {
    // No end line: the reader warns, as Open does, and keeps what it read.
    const std::string cut = Write("TLVCU.OUR", " 0 header\r\n99\r\n 1 CU\r\n 2 Norway\r\n");
    const CliRun run = Invoke({cut});
    // A format warning does not change the exit code. The lines " 1 CU" and " 2 Norway" were read
    // before the cut and come out as the ID and Country rows.
    EXPECT_EQ(run.code, kExitOk);
    EXPECT_NE(run.err.find(kFormatWarning), std::string::npos);
    EXPECT_NE(run.out.find("    ID...............CU\n    Country..........Norway\n"),
              std::string::npos);
}

}  // namespace
}  // namespace kelvas::cli
