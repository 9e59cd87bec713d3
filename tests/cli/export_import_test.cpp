// kelvas-cli export and import: outputs, exit codes, and files left alone on
// every failure.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

#include "cli/commands.h"
#include "core/form_file.h"
#include "core/form_json.h"
#include "support/temp_dir.h"

namespace kelvas::cli {
namespace {

using kelvas::testing::ReadBytes;
using kelvas::testing::TempDir;
using kelvas::testing::WriteBytes;

// What one call of the command line gave back. Cli fills it by position, so the order code, out,
// err must stay as it is.
struct CliRun {
    int code;
    std::string out;
    std::string err;
};

// RunCli is called inside the test process, with string streams in place of the standard ones. It
// therefore sees the working directory that InDirectory sets, and nothing it says is lost between
// runs, since each call has fresh streams.
CliRun Cli(const Args& args) {
    std::ostringstream out, err;
    int code = RunCli(args, out, err);
    return {code, out.str(), err.str()};
}

// True for exactly one line ended by a newline: the first '\n' must also be the last character.
// "a\n" passes; "", "a" and "a\nb\n" do not, the last because its first newline is at 1 and not at
// 3.
bool IsOneLine(const std::string& text) {
    return !text.empty() && text.back() == '\n' && text.find('\n') == text.size() - 1;
}

// The bytes WriteFormFile gives for a form, which the tests take as the measure for what import
// writes. The check is an EXPECT because ASSERT needs a function that returns void.
std::string FormFileOf(CruiseForm& form) {
    std::ostringstream out;
    EXPECT_EQ(WriteFormFile(out, form), 0);
    return out.str();
}

// A form with something in every page, page-4 RP fields of three characters.
std::string SampleFormFile() {
    // Each field gets a text with its own record position in it, so a swapped or shifted field
    // shows up in a comparison. The quotes have to be escaped in JSON, and the accented letter and
    // the euro sign have to survive the change between UTF-8 and the form file's single bytes.
    CruiseForm form;
    for (int n = 0; n < kRecordFieldCount; ++n) {
        FieldRef f = FieldAtRecordPosition(n);
        const std::optional<int> row = TimeSeriesRowOf(f);
        // An RP field takes its number from its row, five fields to a row: index 0 gives 10 + 0 /
        // 5, so "H10", and index 70 gives 10 + 14, so "H24". Two digits in every row keep the text
        // at three characters.
        bool page4Rp = row && TimeSeriesRow(*row).rp == f;
        form.SetText(f, page4Rp ? "H" + std::to_string(10 + f.index / 5)
                                : "f" + std::to_string(n) + " caf\u00E9 \"q\" \u20AC");
    }
    return FormFileOf(form);
}

// A JSON array of count equal items. The item is pasted in as raw JSON, so the default is an empty
// string with its quotes, while "1" or "null" gives elements of a wrong type. A count of 0 gives
// "[]".
std::string Array(int count, const std::string& item = "\"\"") {
    std::string out = "[";
    for (int i = 0; i < count; ++i) out += (i ? "," : "") + item;
    return out + "]";
}

TEST(ExportCommand, PrintsTheFieldsAsJsonAndTheWarningFlag) {
    TempDir dir;
    std::string good = dir.File("TLVAB.OUR");
    WriteBytes(good, SampleFormFile());
    std::string shortFile = dir.File("TLVSH.OUR");
    // The file ends after its second field. That is no failure: export still exits 0, keeps SH and
    // Norway, and sets the warning flag.
    WriteBytes(shortFile, " 0 head\r\n99\r\n 1 SH\r\n 2 Norway\r\n");

    CliRun run = Cli({"export", good});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.err, "");
    FormTexts texts;
    ASSERT_EQ(ParseFormJson(run.out, texts), "");
    EXPECT_EQ(texts.pages[1][0], "f0 caf\u00E9 \"q\" \u20AC");
    EXPECT_EQ(texts.pages[4][70], "H24");
    // This looks at the raw text, so it also ties down the one blank after the colon;
    // ParseFormJson alone would not show that.
    EXPECT_NE(run.out.find("\"warning\": false"), std::string::npos);

    run = Cli({"export", shortFile});
    EXPECT_EQ(run.code, 0);
    ASSERT_EQ(ParseFormJson(run.out, texts), "");
    EXPECT_EQ(texts.pages[1][1], "Norway");
    EXPECT_EQ(texts.pages[2][0], "N") << "unread fields are those of a fresh record";
    EXPECT_NE(run.out.find("\"warning\": true"), std::string::npos);
}

TEST(ExportCommand, AFileThatCannotBeReadPrintsNothingAndExits1) {
    TempDir dir;
    std::string broken = dir.File("TLVBR.OUR");
    // The line after " 1 AB" is empty, too short to hold the two-character number that starts a
    // field line.
    WriteBytes(broken, " 0 head\r\n 1 AB\r\n\r\n 3 x\r\n");
    WriteBytes(dir.File("plain"), "");
    struct Case {
        std::string path;
        std::string says;
    };
    // The path errors are told apart: 53 when only the file is missing, 76 when a part of the path
    // before it is no folder (here the plain file), 75 when the path is itself a folder.
    const Case cases[] = {
        {broken, "shorter than 2 characters (error 5)"},
        {dir.File("TLVNO.OUR"), "file not found (error 53)"},
        {dir.File("plain/TLVNO.OUR"), "path not found (error 76)"},
        {dir.Path().string(), "(error 75)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        CliRun run = Cli({"export", c.path});
        EXPECT_EQ(run.code, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(IsOneLine(run.err)) << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    }
}

// Export and import must undo each other byte for byte, so a field that either one drops, moves or
// recodes fails this test.
TEST(ImportCommand, WritesTheFormFileThatExportRead) {
    TempDir dir;
    std::string original = SampleFormFile();
    WriteBytes(dir.File("TLVAB.OUR"), original);
    CliRun exported = Cli({"export", dir.File("TLVAB.OUR")});
    ASSERT_EQ(exported.code, 0);
    WriteBytes(dir.File("form.json"), exported.out);

    CliRun run = Cli({"import", dir.File("form.json"), dir.File("TLVCD.OUR")});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(ReadBytes(dir.File("TLVCD.OUR")), original);
}

TEST(ImportCommand, WritesWhatTheJsonSaysTheWaySaveDoes) {
    TempDir dir;
    std::string p4 = Array(75);
    // Position 1 is just after the bracket and 2 is the length of the first "" item, so only
    // element 0 of p4 changes. In the file it appears as H09, without the comma and what follows.
    p4.replace(1, 2, "\"H09,D01\"");
    std::string json = "{\"p1\": [\"\\u00e9\\u20ac\\/\", \"\\ud83d\\ude00\", \"a\\r\\nb\"" +
                       Array(17).replace(0, 1, ",") + ", \"p4\": " + p4 + ", \"warning\": true}";
    WriteBytes(dir.File("in.json"), json);
    CliRun run = Cli({"import", dir.File("in.json"), dir.File("out.OUR")});
    ASSERT_EQ(run.code, 0) << run.err;
    std::string bytes = ReadBytes(dir.File("out.OUR"));
    EXPECT_NE(bytes.find("\r\n 1 \xE9\x80/\r\n 2 ?\r\n 3 a b\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("\r\n36 H09\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("\r\n21 \r\n"), std::string::npos) << "missing p2 is empty";

    WriteBytes(dir.File("empty.json"), "{}");
    ASSERT_EQ(Cli({"import", dir.File("empty.json"), dir.File("empty.OUR")}).code, 0);
    // A fresh CruiseForm starts with a text in kTrackChart, but keys absent from the JSON mean
    // empty fields, so it is cleared before the comparison.
    CruiseForm blank;
    blank.SetText(kTrackChart, "");
    EXPECT_EQ(ReadBytes(dir.File("empty.OUR")), FormFileOf(blank));
}

TEST(ImportCommand, BadJsonIsReportedAndLeavesTheOutputAlone) {
    const std::string p1 = "\"p1\": " + Array(20);
    struct Case {
        const char* name;
        std::string json;
        const char* says;
    };
    // Most cases carry a single fault, so the message can be matched to it. The invalid UTF-8 case
    // fills its array up to 20 elements, so the count cannot be what is refused. The 100000
    // brackets must be turned down at the first unexpected one, not by descending into them. The
    // too large case is all blanks and one byte over the limit: its message shows that size is
    // judged before content.
    const Case cases[] = {
        {"empty file", "", "expected a JSON object"},
        {"not an object", "[]", "expected a JSON object"},
        {"unterminated object", "{" + p1, "expected ',' or '}'"},
        {"trailing comma", "{" + p1 + ",}", "expected a key"},
        {"trailing garbage", "{" + p1 + "} x", "after the JSON object"},
        {"two objects", "{}{}", "after the JSON object"},
        {"array is a string", "{\"p1\": \"x\"}", "must be an array of 20 strings"},
        {"array too short", "{\"p1\": " + Array(19) + "}", "found 19"},
        {"array too long", "{\"p1\": " + Array(21) + "}", "found more"},
        {"number in array", "{\"p2\": " + Array(22, "1") + "}", "element 0 must be a string"},
        {"null in array", "{\"p2\": " + Array(22, "null") + "}", "element 0 must be a string"},
        {"nested arrays", "{\"p3\": " + std::string(100000, '[') + "}", "must be a string"},
        {"deep nesting", std::string(100000, '['), "expected a JSON object"},
        {"warning not a flag", "{\"warning\": \"yes\"}", "must be true or false"},
        {"unknown key", "{\"P1\": []}", "unknown key \"P1\""},
        {"duplicate key", "{" + p1 + "," + p1 + "}", "duplicate key \"p1\""},
        {"invalid UTF-8", "{\"p1\": [\"\xFF\"" + Array(19).replace(0, 1, ",") + "}",
         "invalid UTF-8"},
        {"lone high surrogate", "{\"p1\": [\"\\ud800\"]}", "unpaired surrogate"},
        {"lone low surrogate", "{\"p1\": [\"\\udc00\"]}", "unpaired surrogate"},
        {"bad escape", "{\"p1\": [\"\\x\"]}", "invalid escape"},
        {"short \\u", "{\"p1\": [\"\\u12\"]}", "four hex digits"},
        {"raw control character", "{\"p1\": [\"a\tb\"]}", "control character"},
        {"unterminated string", "{\"p1\": [\"abc", "unterminated string"},
        {"single quotes", "{'p1': []}", "expected a key"},
        {"too large", std::string(kMaxFormJsonBytes + 1, ' '), "too large"},
    };
    TempDir dir;
    std::string out = dir.File("TLVAB.OUR");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written anew for each case, so that damage done by one cannot carry over into the next.
        WriteBytes(out, "the old form\r\n");
        WriteBytes(dir.File("in.json"), c.json);
        CliRun run = Cli({"import", dir.File("in.json"), out});
        EXPECT_EQ(run.code, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(IsOneLine(run.err)) << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_EQ(ReadBytes(out), "the old form\r\n");
    }
}

TEST(ImportCommand, FilesThatCannotBeReadOrWrittenAreReported) {
    TempDir dir;
    WriteBytes(dir.File("in.json"), "{}");
    WriteBytes(dir.File("plain"), "x");
    struct Case {
        std::string json, out, says;
    };
    // The output's folder is in one case a plain file and in the other not there at all. Both must
    // fail with one line, and the plain file must keep its content.
    const Case cases[] = {
        {dir.File("missing.json"), dir.File("a.OUR"), "cannot read"},
        {dir.File("in.json"), dir.File("plain/a.OUR"), "cannot write"},
        {dir.File("in.json"), dir.File("nodir/a.OUR"), "path not found (error 76)"},
    };
    for (const Case& c : cases) {
        CliRun run = Cli({"import", c.json, c.out});
        EXPECT_EQ(run.code, 1) << c.out;
        EXPECT_TRUE(IsOneLine(run.err)) << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    }
    EXPECT_EQ(ReadBytes(dir.File("plain")), "x");
}

// Runs in a scratch directory so that bare names beginning with "-" can be
// real files; the previous working directory comes back afterwards.
class InDirectory {
  public:
    // The old directory is taken in the initializer, before the body changes it; the other way
    // round the destructor would return to the scratch folder.
    explicit InDirectory(const std::string& path) : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(path);
    }
    ~InDirectory() { std::filesystem::current_path(previous_); }

  private:
    std::filesystem::path previous_;
};

TEST(ExportImportArguments, OnlyALeadingHelpIsAnOptionAndDashDashEndsOptions) {
    TempDir dir;
    // Declared after dir and so destroyed before it: the process has left the folder by the time
    // dir goes.
    InDirectory scratch(dir.Path().string());
    WriteBytes("-form.OUR", SampleFormFile());
    WriteBytes("--help", SampleFormFile());
    WriteBytes("-in.json", "{}");

    struct Case {
        Args args;
        int code;
        bool printsToOut;
    };
    // The cases run in order in one folder, and the last two imports leave -out.OUR and -h for the
    // checks after the loop. Help counts only as the first argument, where it wins over whatever
    // follows; later it is an operand, so "-form.OUR --help" is one file too many. An unknown "-x"
    // is taken as a file name and fails with 1, not 2.
    const Case cases[] = {
        {{"export"}, 2, false},
        {{"export", "a", "b"}, 2, false},
        {{"export", "--"}, 2, false},
        {{"export", "--help"}, 0, true},
        {{"export", "-h"}, 0, true},
        {{"export", "-form.OUR"}, 0, true},
        {{"export", "--", "--help"}, 0, true},  // the file named --help
        {{"export", "--", "-form.OUR"}, 0, true},
        {{"export", "-x"}, 1, false},  // a missing file, not an option
        {{"export", "-form.OUR", "--help"}, 2, false},
        {{"import"}, 2, false},
        {{"import", "-in.json"}, 2, false},
        {{"import", "-in.json", "-out.OUR", "x"}, 2, false},
        {{"import", "--help"}, 0, true},
        {{"import", "-h", "a", "b"}, 0, true},
        {{"import", "-in.json", "-out.OUR"}, 0, false},
        {{"import", "--", "-in.json", "-h"}, 0, false},  // writes a file named -h
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& a : c.args) shown += a + " ";
        SCOPED_TRACE(shown);
        CliRun run = Cli(c.args);
        EXPECT_EQ(run.code, c.code) << run.err;
        EXPECT_EQ(!run.out.empty(), c.printsToOut);
        if (c.code == 2) {
            EXPECT_NE(run.err.find("usage:"), std::string::npos);
        }
    }
    // Both files came from the same "{}", one under a name that would be an option without the
    // "--". Equal sizes and the opening " 0 " show that a form was written to each.
    EXPECT_EQ(ReadBytes("-out.OUR").size(), ReadBytes("-h").size());
    EXPECT_EQ(ReadBytes("-out.OUR").substr(0, 3), " 0 ");
}

}  // namespace
}  // namespace kelvas::cli
