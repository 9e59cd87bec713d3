// SPDX-License-Identifier: Apache-2.0
// What each kelvas-cli command does: its output, its messages and exit
// codes, and the files it leaves alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "cli/cli_runner.h"
#include "convert/convert_directory.h"
#include "convert/form_file_builder.h"
#include "core/form_file.h"
#include "core/form_json.h"
#include "core/report.h"
#include "support/scripted_platform.h"

namespace kelvas::testing {
namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

// Runs the kelvas-cli program as a separate process and checks its exit code, both output streams
// and the files it writes or must leave alone. Each test that needs its own files builds them in a
// ScratchDir, passes their paths to RunCli and compares the result. The expected values are
// literal texts, stored test data, or what the library's own functions give for the same form when
// called in the test process. A change to the wording of a message or to the form file layout
// therefore shows up here.
const std::string kFilledForm = std::string(KELVAS_TEST_DATA) + "/report/TLVRP.OUR";

// Gives the bytes WriteFormFile makes of the form, so import is compared with the library's own
// writer and not with a copy of the layout kept here.
std::string FormFileOf(CruiseForm& form) {
    std::ostringstream out;
    EXPECT_EQ(WriteFormFile(out, form), 0);
    return out.str();
}

// A form with something in every page, page-4 RP fields of three characters.
std::string SampleFormFile() {
    CruiseForm form;
    // Each field gets a text with its own number, so a field that lands in the wrong place is
    // noticed. The quotes need escaping in JSON, and é and € are one byte each in Windows-1252 but
    // several in UTF-8.
    for (int n = 0; n < kRecordFieldCount; ++n) {
        FieldRef f = FieldAtRecordPosition(n);
        const std::optional<int> row = TimeSeriesRowOf(f);
        const bool page4Rp = row && TimeSeriesRow(*row).rp == f;
        // The RP field of time series row 14 becomes "H24", which the export tests look for at
        // pages[4][70]. Field 0 gets the long text that begins with "f0".
        form.SetText(f, page4Rp ? "H" + std::to_string(10 + *row)
                                : "f" + std::to_string(n) + " caf\u00E9 \"q\" \u20AC");
    }
    return FormFileOf(form);
}

// The lower-case code and the spaces around the number go through both the command and
// ConvertDirectory, whose outputs are compared byte for byte.
std::string FormWithId(const std::string& id) {
    FormFields f;
    f[kFormId] = id;
    f[ObservationRow(0).rp] = "h10";
    f[ObservationRow(0).number] = " 12 ";
    return FormFileBytes(f);
}

// Builds the text of a JSON array: Array(2) gives ["",""] and Array(0) gives []. Callers patch it
// by position, so the layout without spaces matters: the first item starts at offset 1, and an
// empty last item starts three characters before the end.
std::string Array(int count, const std::string& item = "\"\"") {
    std::string out = "[";
    for (int i = 0; i < count; ++i) out += (i ? "," : "") + item;
    return out + "]";
}

// Makes the expected output from the library's report of the same file. The last line gets its
// line end too, as the command prints it.
std::string ReportText(const std::string& path) {
    CruiseForm form;
    EXPECT_EQ(ReadFormFile(path, form).error, 0);
    std::string text;
    for (const std::string& line : ReportAsText(BuildReport(form))) text += line + "\n";
    return text;
}

TEST(ExportCommand, PrintsTheFieldsAsJsonAndTheWarningFlag) {
    ScratchDir dir;
    dir.Write("TLVAB.OUR", SampleFormFile());
    // The file stops after its second field, so export must warn and fill the rest from a fresh
    // record.
    dir.Write("TLVSH.OUR", " 0 head\r\n99\r\n 1 SH\r\n 2 Norway\r\n");

    CliResult run = RunCli({"export", dir.PathOf("TLVAB.OUR")});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.err, "");
    FormTexts texts;
    // ParseFormJson returns its error message, so an empty string means that the text was accepted
    // and the fields are in texts.
    ASSERT_EQ(ParseFormJson(run.out, texts), "");
    EXPECT_EQ(texts.pages[1][0], "f0 caf\u00E9 \"q\" \u20AC");
    EXPECT_EQ(texts.pages[4][70], "H24");
    EXPECT_NE(run.out.find("\"warning\": false"), std::string::npos);

    run = RunCli({"export", dir.PathOf("TLVSH.OUR")});
    EXPECT_EQ(run.code, 0);
    ASSERT_EQ(ParseFormJson(run.out, texts), "");
    EXPECT_EQ(texts.pages[1][1], "Norway");
    EXPECT_EQ(texts.pages[2][0], "N") << "unread fields are those of a fresh record";
    EXPECT_NE(run.out.find("\"warning\": true"), std::string::npos);
}

// A batch is one call: an array of objects, or one object a line, each
// saying which form it is; a form that cannot be read is left out, and says
// so, and the others are still there.
TEST(ExportCommand, SeveralFormsAreOneArrayOrOneObjectALine) {
    ScratchDir dir;
    dir.Write("TLVAB.OUR", SampleFormFile());
    dir.Write("TLVSH.OUR", " 0 head\r\n99\r\n 1 SH\r\n 2 Norway\r\n");
    // The middle file does not exist. Its place between two good ones shows that the batch goes on
    // after a failure.
    const Args files = {dir.PathOf("TLVAB.OUR"), dir.PathOf("TLVNO.OUR"), dir.PathOf("TLVSH.OUR")};
    // The objects of either layout, in order, each parsed as import would.
    auto check = [&](const std::vector<std::string>& objects) {
        // Three files were given but only two objects may come back, so objects[1] belongs to
        // files[2]. A failed ASSERT here leaves only the lambda, not the test.
        ASSERT_EQ(objects.size(), 2u);
        FormTexts texts;
        ASSERT_EQ(ParseFormJson(objects[0], texts), "");
        EXPECT_EQ(texts.pages[4][70], "H24");
        // The key "file" has to come before the fields. If it is absent, find gives npos, the
        // largest value, and the comparison fails as well.
        EXPECT_LT(objects[0].find("\"file\": \"" + files[0] + "\""), objects[0].find("\"p1\""));
        EXPECT_NE(objects[0].find("\"warning\": false"), std::string::npos);
        ASSERT_EQ(ParseFormJson(objects[1], texts), "");
        EXPECT_EQ(texts.pages[1][1], "Norway");
        EXPECT_LT(objects[1].find("\"file\": \"" + files[2] + "\""), objects[1].find("\"p1\""));
        EXPECT_NE(objects[1].find("\"warning\": true"), std::string::npos);
    };

    Args args = {"export", "--lines"};
    args.insert(args.end(), files.begin(), files.end());
    CliResult run = RunCli(args);
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.err, "kelvas-cli: export: " + files[1] + ": No such file or directory\n");
    std::vector<std::string> lines;
    std::istringstream in(run.out);
    // A line break inside an object would split it into more pieces, and the count of two in check
    // would fail.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    check(lines);

    // Takes out "--lines", which stands right after the command name, and runs the same files in
    // the array layout.
    args.erase(args.begin() + 1);
    run = RunCli(args);
    EXPECT_EQ(run.code, 1);
    ASSERT_EQ(run.out.rfind("[\n{", 0), 0u) << run.out;
    ASSERT_EQ(run.out.substr(run.out.size() - 4), "}\n]\n");
    // Drops the two characters "[\n" in front and the three characters "\n]\n" at the end, five in
    // all, so that the last object keeps its closing brace.
    const std::string inside = run.out.substr(2, run.out.size() - 5);
    const std::size_t between = inside.find("\n},\n{");
    ASSERT_NE(between, std::string::npos);
    // The match starts at the line break before "}". Two characters on, the first object is
    // complete; four characters on, past the comma and its line break, the second one begins.
    check({inside.substr(0, between + 2), inside.substr(between + 4)});
}

TEST(ImportCommand, WritesTheFormFileThatExportRead) {
    ScratchDir dir;
    const std::string original = SampleFormFile();
    dir.Write("TLVAB.OUR", original);
    const CliResult exported = RunCli({"export", dir.PathOf("TLVAB.OUR")});
    ASSERT_EQ(exported.code, 0);
    // The exported text is used unchanged, so import must also accept the keys that export adds
    // beside the pages.
    dir.Write("form.json", exported.out);

    const CliResult run = RunCli({"import", dir.PathOf("form.json"), dir.PathOf("TLVCD.OUR")});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(dir.Read("TLVCD.OUR"), original);
}

TEST(ImportCommand, WritesWhatTheJsonSaysTheWaySaveDoes) {
    ScratchDir dir;
    std::string p4 = Array(kPageFieldCount[4]);
    // Replaces the first empty item with seven characters. Only "H09" is expected in the file,
    // because an RP field of this page holds three.
    p4.replace(1, 2, "\"H09,D01\"");
    // Three items are written out and kGeneralFieldCount - 3 empty ones follow: the opening
    // bracket of that second array is replaced by a comma, which joins the two into one array of
    // the full length. The second item is one character written as a surrogate pair.
    dir.Write("in.json", "{\"p1\": [\"\\u00e9\\u20ac\\/\", \"\\ud83d\\ude00\", \"a\\r\\nb\"" +
                             Array(kGeneralFieldCount - 3).replace(0, 1, ",") + ", \"p4\": " + p4 +
                             ", \"warning\": true}");
    const CliResult run = RunCli({"import", dir.PathOf("in.json"), dir.PathOf("out.OUR")});
    ASSERT_EQ(run.code, 0) << run.err;
    // The emoji has no place in Windows-1252; the user hears which field lost it.
    EXPECT_EQ(run.err, "kelvas-cli: import: " + dir.PathOf("in.json") +
                           ": p1[1]: 1 character that Windows-1252 cannot hold is written as "
                           "\"?\"\n");
    const std::string bytes = dir.Read("out.OUR");
    // Here é is the byte E9 and € the byte 80. The surrogate pair leaves a single "?", and the CR
    // LF pair inside a field becomes one space, since a line break would end the field's line.
    EXPECT_NE(bytes.find("\r\n 1 \xE9\x80/\r\n 2 ?\r\n 3 a b\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("\r\n36 H09\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("\r\n21 \r\n"), std::string::npos) << "missing p2 is empty";

    dir.Write("empty.json", "{}");
    ASSERT_EQ(RunCli({"import", dir.PathOf("empty.json"), dir.PathOf("empty.OUR")}).code, 0);
    CruiseForm blank;
    // A page missing from the JSON is written as empty fields, not with the defaults of a fresh
    // record, so this field has to be cleared before the two files can match.
    blank.SetText(kTrackChart, "");
    EXPECT_EQ(dir.Read("empty.OUR"), FormFileOf(blank));
}

TEST(ImportCommand, WritesOnlyWhatExportAndConvertReadBack) {
    ScratchDir dir;
    // The longest text that one field may hold, and one character more.
    for (std::size_t length : {65533u, 65534u}) {
        SCOPED_TRACE(length);
        std::string p1 = Array(kGeneralFieldCount);
        // The array ends in an empty item and a bracket, so the two quotes that start three
        // characters before the end are the last item, p1[19].
        p1.replace(p1.size() - 3, 2, "\"" + std::string(length, 'n') + "\"");
        dir.Write("in.json", "{\"p1\": " + p1 + "}");
        // Written again in each pass, because the accepted length replaces the file and the
        // refused one must find it as it was.
        dir.Write("TLVAB.OUR", "earlier\r\n");
        const CliResult run = RunCli({"import", dir.PathOf("in.json"), dir.PathOf("TLVAB.OUR")});
        // Being written is not enough: both commands that read form files must take the longest
        // field as well.
        if (length == 65533) {
            EXPECT_EQ(run.code, 0) << run.err;
            EXPECT_EQ(RunCli({"export", dir.PathOf("TLVAB.OUR")}).code, 0);
            EXPECT_EQ(RunCli({"convert", dir.Path().string()}).code, 0);
            continue;
        }
        EXPECT_EQ(run.code, 1);
        EXPECT_EQ(run.err, "kelvas-cli: import: " + dir.PathOf("in.json") +
                               ": p1[19] holds 65534 characters, more than a form file holds "
                               "in one field (65533); nothing written\n");
        EXPECT_EQ(dir.Read("TLVAB.OUR"), "earlier\r\n");
    }
}

TEST(ImportCommand, BadJsonIsOneLineNamingTheFileAndLeavesTheOutputAlone) {
    // A complete, valid page. The cases that include it can only fail through what stands around
    // it.
    const std::string p1 = "\"p1\": " + Array(20);
    struct Case {
        const char* name;
        std::string json;
        const char* says;
    };
    const Case cases[] = {
        {"empty file", "", "expected a JSON object"},
        {"not an object", "[]", "expected a JSON object"},
        {"unterminated object", "{" + p1, "expected ',' or '}'"},
        {"trailing comma", "{" + p1 + ",}", "expected a key"},
        {"trailing garbage", "{" + p1 + "} x", "after the JSON object"},
        {"array is a string", "{\"p1\": \"x\"}", "must be an array of 20 strings"},
        {"array too short", "{\"p1\": " + Array(19) + "}", "found 19"},
        {"null in array", "{\"p2\": " + Array(22, "null") + "}", "element 0 must be a string"},
        {"deep nesting", std::string(100000, '['), "expected a JSON object"},
        {"unknown key", "{\"P1\": []}", "unknown key \"P1\""},
        {"duplicate key", "{" + p1 + "," + p1 + "}", "duplicate key \"p1\""},
        {"file not a string", "{\"file\": 3, " + p1 + "}", "\"file\" must be a string"},
        {"file twice", "{\"file\": \"a\", \"file\": \"b\"}", "duplicate key \"file\""},
        {"invalid UTF-8", "{\"p1\": [\"\xFF\"" + Array(19).replace(0, 1, ",") + "}",
         "invalid UTF-8"},
        {"lone surrogate", "{\"p1\": [\"\\ud800\"]}", "unpaired surrogate"},
        {"raw control character", "{\"p1\": [\"a\tb\"]}", "control character"},
        {"too large", std::string(kMaxFormJsonBytes + 1, ' '), "too large"},
    };
    ScratchDir dir;
    const std::string out = dir.PathOf("TLVAB.OUR");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restored for each case, so that a case which overwrites the output fails by itself and
        // does not affect those after it.
        dir.Write("TLVAB.OUR", "the old form\r\n");
        dir.Write("in.json", c.json);
        const CliResult run = RunCli({"import", dir.PathOf("in.json"), out});
        EXPECT_EQ(run.code, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(IsOneLine(run.err)) << run.err;
        EXPECT_TRUE(run.err.starts_with("kelvas-cli: import: " + dir.PathOf("in.json") + ": "))
            << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_EQ(dir.Read("TLVAB.OUR"), "the old form\r\n");
    }
}

TEST(CheckCommand, MessagesComeInTheOrderOpeningShowsThemOneLineEach) {
    ScratchDir dir;
    CruiseForm bad;
    bad.SetText(kCountry, "USSR");
    bad.SetText(kStartMonth, "apr");
    bad.SetText(ObservationRow(1).rp, "ZZZ");
    bad.SetText(TimeSeriesRow(1).rp, "h09");
    dir.Write("TLVBD.OUR", FormFileOf(bad));
    dir.Write("TLVSH.OUR", " 1 AB\r\n 2 Germany\r\n");
    dir.Write("TLVE5.OUR", " 1 AB\r\n\r\n");
    const std::string b = dir.PathOf("TLVBD.OUR");
    const std::string s = dir.PathOf("TLVSH.OUR");
    const std::string e = dir.PathOf("TLVE5.OUR");

    // Messages follow the order of the arguments, and within a form the order country, month,
    // observation rows, time series rows.
    CliResult run = RunCli({"check", b, s, e});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out, b + ": Please do not use UPPERCASE only\n" + b +
                           ": Please Enter ONLY the month as letters (e.g. Jan)\n" + b +
                           ": Code Not Valid = ZZZ\n" + b + ": Code Not Valid = h09\n" + s +
                           ": WARNING! Input File not correctly Formatted\n" + e + ": Error  5\n");
    EXPECT_EQ(run.err, "");

    run = RunCli({"check", kFilledForm});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out, "");

    // A file that cannot be read is said on stderr; the others are checked.
    run = RunCli({"check", dir.PathOf("TLVNO.OUR"), b});
    // The second form has messages, which alone would give 1; the unreadable file raises the exit
    // code to 2.
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(run.err,
              "kelvas-cli: check: " + dir.PathOf("TLVNO.OUR") + ": No such file or directory\n");
    EXPECT_TRUE(run.out.starts_with(b + ": ")) << run.out;
}

// check DIR, for more forms than a command line takes (check big/*).
TEST(CheckCommand, ADirectoryStandsForItsFormFilesInNameOrder) {
    ScratchDir dir;
    CruiseForm bad;
    bad.SetText(kCountry, "USSR");
    fs::create_directory(dir.Path() / "forms");
    fs::create_directory(dir.Path() / "forms/TLVDI.OUR");  // a directory, no form
    fs::create_directory(dir.Path() / "empty");
    // Lower-case names count as form files, and case does not affect the order: this one is
    // expected before TLVSH.OUR, although in plain byte order lower-case letters come after
    // capitals.
    dir.Write("forms/tlvbd.our", FormFileOf(bad));
    dir.Write("forms/TLVAA.OUR", ReadBytes(kFilledForm));
    dir.Write("forms/TLVSH.OUR", " 1 AB\r\n");
    // The content would give the format warning if the file were checked, so silence about it
    // shows that it was passed over for its name.
    dir.Write("forms/notes.txt", " 1 AB\r\n");
    const std::string forms = dir.PathOf("forms");

    CliResult run = RunCli({"check", forms, dir.PathOf("empty")});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out, forms + "/tlvbd.our: Please do not use UPPERCASE only\n" + forms +
                           "/TLVSH.OUR: WARNING! Input File not correctly Formatted\n");
    EXPECT_EQ(run.err, "kelvas-cli: check: " + dir.PathOf("empty") + ": holds no form files\n");
    // As the files named one by one, and a trailing slash changes nothing.
    EXPECT_EQ(
        RunCli({"check", forms + "/"}).out,
        RunCli({"check", forms + "/TLVAA.OUR", forms + "/tlvbd.our", forms + "/TLVSH.OUR"}).out);
}

TEST(CheckCommand, JsonIsOneObjectALineForEachFormWithWhatItsExitMeans) {
    ScratchDir dir;
    CruiseForm bad;
    bad.SetText(kCountry, "USSR");
    bad.SetText(ObservationRow(1).rp, "ZZZ");
    // A quote in the directory name makes each path below it need escaping in the JSON output.
    fs::create_directory(dir.Path() / "a\"b");
    dir.Write("a\"b/TLVBD.OUR", FormFileOf(bad));
    dir.Write("a\"b/TLVE5.OUR", " 1 AB\r\n\r\n");
    dir.Write("a\"b/TLVOK.OUR", ReadBytes(kFilledForm));
    const std::string forms = dir.PathOf("a\"b");
    // The same path as it must be printed, with a backslash before the quote.
    const std::string quoted = dir.PathOf("a\\\"b");

    CliCall call;
    // The "-" stands for standard input and is also the name given in its object.
    call.args = {"check", "--json", forms, dir.PathOf("TLVNO.OUR"), "-"};
    call.input = " 1 AB\r\n";
    const CliResult run = RunCli(call);
    // The forms by themselves give 1, 1, 0, 2 and 1, and the program ends with the highest. A form
    // that breaks off with an error number counts as having messages; only one that cannot be
    // opened is unreadable.
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(run.out, "{\"file\": \"" + quoted +
                           "/TLVBD.OUR\", \"status\": \"messages\", \"exit\": 1, \"messages\": "
                           "[\"Please do not use UPPERCASE only\", \"Code Not Valid = ZZZ\"]}\n"
                           "{\"file\": \"" +
                           quoted +
                           "/TLVE5.OUR\", \"status\": \"messages\", \"exit\": 1, \"messages\": "
                           "[\"Error  5\"]}\n"
                           "{\"file\": \"" +
                           quoted +
                           "/TLVOK.OUR\", \"status\": \"clean\", \"exit\": 0, \"messages\": []}\n"
                           "{\"file\": \"" +
                           dir.PathOf("TLVNO.OUR") +
                           "\", \"status\": \"unreadable\", \"exit\": 2, \"messages\": [], "
                           "\"error\": \"No such file or directory\"}\n"
                           "{\"file\": \"-\", \"status\": \"messages\", \"exit\": 1, \"messages\": "
                           "[\"WARNING! Input File not correctly Formatted\"]}\n");
    // The unreadable form is in its object, not on standard error as well.
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(RunCli({"check", "--json", dir.PathOf("a\"b/TLVOK.OUR")}).code, 0);
}

TEST(SquareCommand, PrintsTheCodeOfNegativeAndPositiveDegrees) {
    struct Case {
        Args args;
        const char* printed;
    };
    // Arguments such as "-12.3" must be taken as numbers, not as options, and a plus sign is
    // allowed. The first two cases differ only in their signs, which change the number before the
    // semicolon and leave the 132 after it. Longitude is valid at both 180 and -180.
    const Case cases[] = {
        {{"43.7", "-12.3"}, "146;132\n"}, {{"-43.7", "12.3"}, "478;132\n"},
        {{"0", "0"}, "001;100\n"},        {{"+45", "-180"}, "163;350\n"},
        {{"-89.5", "180"}, "605;390\n"},
    };
    for (const Case& c : cases) {
        Args args = {"square"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CliResult run = RunCli(args);
        EXPECT_EQ(run.code, 0) << c.args[0] << " " << run.err;
        EXPECT_EQ(run.out, c.printed) << c.args[0];
        EXPECT_EQ(run.err, "");
    }
}

TEST(SquareCommand, RefusesBadInputWithExitTwoAndOneLine) {
    struct Case {
        Args args;
        std::string err;
    };
    // "nan" and "inf" are refused as text, though common number parsers accept them. Latitude
    // excludes both 90 and -90, while longitude includes its limits. An empty argument has no name
    // to put in front of its message, so the line starts with the reason.
    const Case cases[] = {
        {{"north", "-12.3"}, "north: latitude is not a number"},
        {{"43.7", "12.3W"}, "12.3W: longitude is not a number"},
        {{"43,7", "-12.3"}, "43,7: latitude is not a number"},
        {{"", "0"}, "latitude is not a number"},
        {{"nan", "0"}, "nan: latitude is not a number"},
        {{"0", "inf"}, "inf: longitude is not a number"},
        {{"90", "0"}, "90: latitude out of range (greater than -90 and less than 90)"},
        {{"-90", "0"}, "-90: latitude out of range (greater than -90 and less than 90)"},
        {{"0", "180.5"}, "180.5: longitude out of range (-180 to 180)"},
        {{"0", "-181"}, "-181: longitude out of range (-180 to 180)"},
        {{"43.7", "-12.3", "1"}, "1: unexpected argument"},
        {{"--lat", "0"}, "--lat: unknown option"},
    };
    for (const Case& c : cases) {
        Args args = {"square"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CliResult run = RunCli(args);
        EXPECT_EQ(run.code, 2) << ::testing::PrintToString(c.args);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "kelvas-cli: square: " + c.err + "\n");
    }
}

// A directory with two good forms, one short one and a look-alike directory.
void FillMixedDirectory(const ScratchDir& dir) {
    // Two of these convert, this one despite its lower-case name. TLVBB.OUR breaks off after its
    // first field and is rejected with a message. The name with three letters after TLV and the
    // directory are passed over without a word.
    dir.Write("tlvaa.our", FormWithId("AA"));
    dir.Write("TLVBB.OUR", "99\r\n 1 BB\r\n");
    dir.Write("TLVCC.OUR", FormWithId("CC"));
    dir.Write("TLVABC.OUR", FormWithId("XX"));  // not a form name
    fs::create_directory(dir.Path() / "TLVDD.OUR");
}

TEST(ConvertCommand, WorkedExampleAndTheClosingLines) {
    ScratchDir dir;
    dir.Write("TLVAB.OUR", TestData("TLVAB.OUR"));
    const CliResult run = RunCli({"convert", dir.Path().string()});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.err, "");
    // With no --output, the result goes into the source directory as DUNVA.INF.
    EXPECT_EQ(run.out,
              " 1 forms have been converted\nOutput is in File " + dir.SourceDir() + "DUNVA.INF\n");
    EXPECT_EQ(dir.Read("DUNVA.INF"), TestData("worked_example.inf"));
}

TEST(ConvertCommand, RejectedFilesOnStderrInTheConvertersWordsAndTheSameBytesAsTheWindow) {
    ScratchDir dir;
    FillMixedDirectory(dir);
    const CliResult run = RunCli({"convert", dir.SourceDir(), "--output", dir.PathOf("cli.inf")});
    // A rejected form does not make the run fail as long as at least one other is converted.
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.err, "File " + dir.SourceDir() + "TLVBB.OURhas incompatible format\n");
    EXPECT_EQ(run.out,
              " 2 forms have been converted\nOutput is in File " + dir.PathOf("cli.inf") + "\n");
    // The given output path replaces the default one. It also means that the DUNVA.INF read
    // further down can only come from ConvertDirectory.
    EXPECT_FALSE(dir.Exists("DUNVA.INF"));

    // The question and the messages have to be scripted before ConvertDirectory runs, in the order
    // in which it shows them.
    ScriptedPlatform platform;
    platform.ExpectQuestion("Output File will be " + dir.SourceDir() + "DUNVA.INF. OK?",
                            Answer::Yes, "OUR2INF");
    platform.ExpectMessage("File " + dir.SourceDir() + "TLVBB.OURhas incompatible format");
    platform.ExpectMessage(" 2 forms have been converted\r\n\r\nOutput is in File " +
                           dir.SourceDir() + "DUNVA.INF");
    FormLines formLines;
    // The names are passed in the order the command finds them, because the order of the forms
    // decides the order of the output.
    ConvertDirectory(platform, dir.SourceDir(), {"tlvaa.our", "TLVBB.OUR", "TLVCC.OUR"}, formLines);
    // Two empty results would be equal too, so the file must first be shown to hold something.
    EXPECT_NE(dir.Read("DUNVA.INF"), "");
    EXPECT_EQ(dir.Read("DUNVA.INF"), dir.Read("cli.inf"));
}

TEST(ConvertCommand, AFolderWithNoFormKeepsTheEarlierFileAndSaysSo) {
    ScratchDir dir;
    dir.Write("DUNVA.INF", "last run\r\n");
    dir.Write("notes.txt", "no form");
    CliResult run = RunCli({"convert", dir.Path().string()});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "kelvas-cli: convert: " + dir.Path().string() +
                           ": holds no form files; nothing has been converted, and " +
                           dir.SourceDir() + "DUNVA.INF is unchanged\n");
    EXPECT_EQ(dir.Read("DUNVA.INF"), "last run\r\n");

    // With "-" the result would go to standard output, so there is no earlier file to speak of and
    // the message ends sooner. Nothing may be printed there either.
    run = RunCli({"convert", dir.Path().string(), "--output", "-"});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "kelvas-cli: convert: " + dir.Path().string() +
                           ": holds no form files; nothing has been converted\n");

    // Form files of which none converts are an empty conversion too: each
    // is named, the earlier file stays, and the exit code says it.
    dir.Write("TLVAA.OUR", "not a form\r\n");
    // An empty file is rejected in the same words as one with the wrong content.
    dir.Write("TLVBB.OUR", "");
    run = RunCli({"convert", dir.Path().string()});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out, "");
    // One line for each rejected file comes first, in name order, and the summary follows.
    EXPECT_EQ(run.err,
              "File " + dir.SourceDir() + "TLVAA.OURhas incompatible format\nFile " +
                  dir.SourceDir() +
                  "TLVBB.OURhas incompatible format\nkelvas-cli: convert: " + dir.Path().string() +
                  ": none of its form files could be converted; nothing has been "
                  "converted, and " +
                  dir.SourceDir() + "DUNVA.INF is unchanged\n");
    EXPECT_EQ(dir.Read("DUNVA.INF"), "last run\r\n");
    run = RunCli({"convert", dir.Path().string(), "--output", "-"});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(
        run.err.ends_with(": none of its form files could be converted; nothing has been "
                          "converted\n"))
        << run.err;
}

TEST(ConvertCommand, DirectoryOrOutputThatFailsIsExitOneAndTheEarlierFileStays) {
    ScratchDir dir;
    dir.Write("TLVAA.OUR", FormWithId("AA"));
    dir.Write("DUNVA.INF", "earlier\r\n");
    // A path that goes on below a regular file cannot be opened by any user, root included, so
    // this failure does not depend on permissions.
    const std::string through = dir.PathOf("TLVAA.OUR") + "/out.inf";
    struct Case {
        Args args;
        std::string err;
    };
    const Case cases[] = {
        {{dir.Path().string(), "--output", through}, through + ": Not a directory"},
        {{dir.PathOf("missing")}, dir.PathOf("missing") + ": No such file or directory"},
        {{dir.PathOf("TLVAA.OUR")}, dir.PathOf("TLVAA.OUR") + ": Not a directory"},
    };
    for (const Case& c : cases) {
        Args args = {"convert"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CliResult run = RunCli(args);
        EXPECT_EQ(run.code, 1) << ::testing::PrintToString(c.args);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "kelvas-cli: convert: " + c.err + "\n");
    }
    // Checked once after all the cases, since none of them may touch the file.
    EXPECT_EQ(dir.Read("DUNVA.INF"), "earlier\r\n");
}

TEST(ReportCommand, PrintsTheReportAsTextWithLfLineEnds) {
    const CliResult run = RunCli({"report", kFilledForm});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // The report is built a second time in this process from the same file, so only the printing
    // is under test here, not the content of the report.
    EXPECT_EQ(run.out, ReportText(kFilledForm));
    EXPECT_EQ(run.out.find('\r'), std::string::npos);
    // Read as Windows-1252, printed as UTF-8.
    EXPECT_NE(run.out.find("    Departure from...Bergen   Arrival at: Tromsø\n"),
              std::string::npos);
    EXPECT_NE(run.out.find("C.                            Time Series Observations\n"),
              std::string::npos);
}

TEST(ReportCommand, FormatWarningIsSaidAndTheReportStillPrinted) {
    ScratchDir dir;
    // The same kind of short file makes check exit with 1. For report the warning is only a remark
    // on standard error, and the exit code stays 0.
    dir.Write("TLVCU.OUR", " 0 header\r\n99\r\n 1 CU\r\n 2 Norway\r\n");
    const CliResult run = RunCli({"report", dir.PathOf("TLVCU.OUR")});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.err,
              "kelvas-cli: report: " + dir.PathOf("TLVCU.OUR") + ": " + kFormatWarning + "\n");
    EXPECT_NE(run.out.find("    ID...............CU\n    Country..........Norway\n"),
              std::string::npos);
}

TEST(ReportCommand, PdfIsWrittenAndTheTextPrintedAsWell) {
    if (!HavePdfModule()) GTEST_SKIP() << "built without the PDF module";
    ScratchDir dir;
    const CliResult run = RunCli({"report", kFilledForm, "--pdf", dir.PathOf("out.pdf")});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // Asking for the PDF must not change what is printed.
    EXPECT_EQ(run.out, ReportText(kFilledForm));
    const std::string pdf = dir.Read("out.pdf");
    EXPECT_TRUE(pdf.starts_with("%PDF-1.4"));
    // The line break is part of the search, because "/Type /Page" alone would also match the
    // "/Type /Pages" of the page tree.
    EXPECT_NE(pdf.find("/Type /Page\n"), std::string::npos);
    // The directory began empty, so the PDF must be its only entry. A second name between the
    // braces would need parentheses around the whole value, since the macro would take the comma
    // as the start of another argument.
    EXPECT_EQ(std::vector<std::string>{"out.pdf"}, [&] {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir.Path())) {
            names.push_back(e.path().filename().string());
        }
        return names;
    }()) << "no temporary left";
}

}  // namespace
}  // namespace kelvas::testing
