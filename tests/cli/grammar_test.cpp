// SPDX-License-Identifier: Apache-2.0
// The one argument grammar, run through every command of the table: help
// anywhere before "--", the version, unknown options, "--", both forms of an
// option's value, and "-" for standard input and standard output.
#include <gtest/gtest.h>

#include <filesystem>

#include "cli/cli_runner.h"
#include "cli/commands.h"
#include "convert/form_file_builder.h"
#include "support/test_files.h"

namespace kelvas::testing {
namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

// Every command with operands it runs on, in a scratch directory that is
// also the working directory, so that a file named "-" would show.
class Grammar : public ::testing::Test {
  protected:
    // googletest builds a new fixture for each test, so files one test writes are not there for
    // the next. `dir` is declared last, yet it is constructed before this body runs.
    Grammar() {
        dir.Write("TLVRP.OUR", ReadBytes(kReportForm));
        // The same bytes as TLVRP.OUR under a name that begins with a dash, so that a run on this
        // file after "--" can be compared with a run on the plain name.
        dir.Write("-TLVRP.OUR", ReadBytes(kReportForm));
        fs::create_directory(dir.Path() / "forms");
        dir.Write("forms/TLVRP.OUR", ReadBytes(kReportForm));
        // The JSON comes from the program's own export of the report form, not from a stored
        // sample. That is why a later import of in.json can be expected to give back the bytes of
        // kReportForm.
        dir.Write("in.json", RunCli({"export", kReportForm}).out);
        dir.Write("cruise.nmea",
                  ReadBytes(std::string(KELVAS_SOURCE_DIR) + "/docs/example/cruise.nmea"));
        dir.Write("c38-ports.rdf",
                  ReadBytes(std::string(KELVAS_SOURCE_DIR) + "/docs/example/c38-ports.rdf"));
    }

    // `command` is the name as the command table has it, with a blank between the words of a
    // two-word command; Join() splits it. Operands are names relative to the scratch directory,
    // which Run() makes the working directory.
    struct Use {
        std::string command;
        Args operands;
    };
    // The rows stand in the order of cli::Commands(), because EveryCommandHasItsTableRow compares
    // the two lists element by element. The operands must satisfy the command's grammar: a run
    // with them may end in 0 or 1, but 2 fails the "--" test. Order matters there as well: vocab
    // import runs before vocab list and vocab remove, in one data folder.
    std::vector<Use> Uses() const {
        return {
            {"export", {"TLVRP.OUR"}},
            {"import", {"in.json", "TLVNE.OUR"}},
            {"check", {"TLVRP.OUR"}},
            {"square", {"43.7", "-12.3"}},
            {"convert", {"forms"}},
            {"report", {"TLVRP.OUR"}},
            {"csr", {"TLVRP.OUR"}},
            {"track", {"cruise.nmea"}},
            {"vocab import", {"c38-ports.rdf"}},
            {"vocab list", {}},
            {"vocab remove", {"C17"}},
        };
    }

    // A run through here sees the fixture's files by their short names and leaves its own files in
    // the scratch directory, where `dir` can look for them. The code, output and error text are
    // returned unchecked; the caller judges them.
    CliResult Run(Args args, std::string input = "") const {
        CliCall call;
        call.args = std::move(args);
        call.input = std::move(input);
        call.cwd = dir.Path().string();
        // vocab import installs what it reads for the user: here, for the test.
        call.env = {{"XDG_DATA_HOME", (dir.Path() / "data").string()}};
        return RunCli(call);
    }

    // The first operand, if the command has any, then `arg`.
    static Args FirstOperandAnd(const std::string& arg, const Args& operands) {
        // For vocab list, which has no operands, this gives just {"-h"}; for import it gives
        // {"in.json", "-h"}, with OUT left out on purpose, so that help is also asked for in a
        // call that would otherwise lack an argument.
        if (operands.empty()) return {arg};
        return {operands[0], arg};
    }

    // The command's words ("vocab", "import"), then the arguments.
    static Args Join(const std::string& command, const Args& before, const Args& after) {
        Args all;
        // For "vocab import" the first pass takes 0 to 5, "vocab"; the second starts at 6, finds
        // no blank and takes up to 12, "import"; then start is 13 and the loop ends. Without
        // std::min, `end` would be npos at the last word, npos + 1 would wrap to 0, and the loop
        // would begin again without end.
        for (std::size_t start = 0, end; start <= command.size(); start = end + 1) {
            end = std::min(command.find(' ', start), command.size());
            all.push_back(command.substr(start, end - start));
        }
        all.insert(all.end(), before.begin(), before.end());
        all.insert(all.end(), after.begin(), after.end());
        return all;
    }

    ScratchDir dir;
};

// The other tests walk Uses(), so this one ties them to the real table: a command that is added,
// removed, renamed or moved there fails here until Uses() follows.
TEST_F(Grammar, EveryCommandHasItsTableRow) {
    std::vector<std::string> named;
    for (const cli::CommandSpec& c : cli::Commands()) named.push_back(c.name);
    std::vector<std::string> tested;
    for (const Use& use : Uses()) tested.push_back(use.command);
    EXPECT_EQ(named, tested) << "a new command needs its row in Uses()";
}

// The JSON shape in the help of export and import states each page's size.
TEST_F(Grammar, JsonShapeInTheHelpHasTheFormsPageSizes) {
    for (const cli::CommandSpec& c : cli::Commands()) {
        const std::string help = c.description;
        if (help.find("{\"p1\": [") == std::string::npos) continue;
        SCOPED_TRACE(c.name);
        // The help's lines break inside the shape; read it as one line.
        std::string shape;
        // Each break becomes exactly one blank. The searches below expect single blanks, so a
        // break inside an entry matches only if the next line is not indented.
        for (char ch : help) shape += ch == '\n' ? ' ' : ch;
        // Page 1 is checked apart from the loop because its entry carries the word "texts" after
        // the number, while the later pages have the bare number. kPageFieldCount is indexed by
        // the page number itself, hence the loop from 2 up to and including kPageCount.
        EXPECT_NE(shape.find("\"p1\": [" + std::to_string(kPageFieldCount[1]) + " texts]"),
                  std::string::npos);
        for (int page = 2; page <= kPageCount; ++page) {
            const std::string entry = "\"p" + std::to_string(page) + "\": [" +
                                      std::to_string(kPageFieldCount[page]) + "]";
            EXPECT_NE(shape.find(entry), std::string::npos) << entry;
        }
    }
}

// The five calls put the help option alone, before the operands, after them, after an unknown
// option, and between an operand and "--". Help must win each time, even where the same call
// without it would be a usage error.
TEST_F(Grammar, HelpAnywhereBeforeDashDashIsTheUsageOnStdoutAndExitZero) {
    for (const Use& use : Uses()) {
        const std::string usage = "usage: kelvas-cli " + use.command;
        for (const Args& args : {
                 Join(use.command, {"--help"}, {}),
                 Join(use.command, {"-h"}, use.operands),
                 Join(use.command, use.operands, {"--help"}),
                 Join(use.command, {"--bogus"}, {"-h"}),
                 Join(use.command, FirstOperandAnd("-h", use.operands), {"--"}),
             }) {
            SCOPED_TRACE(::testing::PrintToString(args));
            const CliResult run = Run(args);
            EXPECT_EQ(run.code, 0);
            // The name must be followed by a blank or a line break, so a usage line for a longer
            // name that merely begins the same way does not pass.
            EXPECT_TRUE(run.out.starts_with(usage + " ") || run.out.starts_with(usage + "\n"))
                << run.out;
            EXPECT_NE(run.out.find("\nExit status:\n  0 "), std::string::npos);
            EXPECT_TRUE(
                run.out.ends_with("\n\nReport bugs to: talven@orvik.example.org\n"
                                  "KELVAS home page: <https://orvik.example.org/kelvas/>\n"))
                << run.out;
            EXPECT_EQ(run.err, "");
        }
        // After "--" it is an operand like any other.
        const CliResult operand = Run(Join(use.command, {"--", "--help"}, {}));
        // The exact code is left open because it depends on the command: import and square still
        // lack their second operand, which is exit 2, while export looks for a file named
        // "--help", and a missing file is exit 1.
        EXPECT_NE(operand.code, 0) << use.command;
        EXPECT_FALSE(operand.out.starts_with(usage)) << use.command;
    }
    for (const char* help : {"--help", "-h"}) {
        const CliResult run = Run({help});
        EXPECT_EQ(run.code, 0);
        EXPECT_TRUE(run.out.starts_with("usage: kelvas-cli COMMAND [ARGS]\n"));
        for (const Use& use : Uses()) {
            // The line break, the two blanks and the blank after the name pin the match to an
            // entry of the command list, so a command mentioned within some other text does not
            // count.
            EXPECT_NE(run.out.find("\n  " + use.command + " "), std::string::npos) << use.command;
        }
    }
}

// Splits at line breaks and drops them. Blank lines within the text are kept as empty strings,
// which the help test needs to see where a list ends. A final line break adds no empty line, a
// last line without one is still returned, and empty text gives no lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; start < text.size(); start = end + 1) {
        end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
    }
    return lines;
}

TEST_F(Grammar, HelpFitsEightyColumnsAndKeepsItsListsStraight) {
    // A list line's text starts in its column after two blanks at least;
    // a head too wide for that stands alone on its line.
    auto expectColumn = [](const std::string& line, std::size_t column) {
        // The head runs from after the two-blank indent to the next pair of blanks, or to the
        // line's end if there is none. With column 18, a head ending at 16 leaves room for two
        // blanks, so its text must start at 18; one ending at 17 would need 19 and must stand
        // alone. A short head without any text fails, as the search then finds no column.
        const std::size_t headEnd = std::min(line.find("  ", 2), line.size());
        if (headEnd + 2 > column) {
            EXPECT_EQ(headEnd, line.size()) << line;
        } else {
            EXPECT_EQ(line.find_first_not_of(' ', headEnd), column) << line;
        }
    };
    std::vector<Args> helps = {{"--help"}};
    for (const Use& use : Uses()) helps.push_back(Join(use.command, {"--help"}, {}));
    for (const Args& args : helps) {
        SCOPED_TRACE(::testing::PrintToString(args));
        const CliResult run = Run(args);
        ASSERT_EQ(run.code, 0);
        bool inCommands = false;
        for (const std::string& line : Lines(run.out)) {
            // The limit is 79, so a line never fills the eightieth column. It counts bytes, so a
            // character outside ASCII would weigh more than the one column it takes.
            EXPECT_LE(line.size(), 79u) << line;
            EXPECT_FALSE(line.ends_with(' ')) << line;
            // The heading opens the command list and the first empty line closes it; other lines
            // leave the state as it is.
            if (line == "Commands:" || line.empty()) inCommands = line == "Commands:";
            if (line.starts_with("  -")) expectColumn(line, 18);
            // A third character that is a blank marks the continuation of a description, which has
            // no head to measure. Columns count from 0.
            if (inCommands && line.starts_with("  ") && line[2] != ' ') expectColumn(line, 32);
        }
    }
}

TEST_F(Grammar, VersionIsTheProgramsOwnForTheProgramAndEveryCommand) {
    // As GNU tools give it: the version, then the copyright and the licence.
    const std::string version =
        std::string("kelvas-cli ") + KELVAS_VERSION +
        "\n"
        "Copyright (C) 2026 ORVIK Data Management Group\n"
        "License Apache-2.0 <https://www.apache.org/licenses/LICENSE-2.0>.\n"
        "This is free software: you are free to change and redistribute it.\n"
        "There is NO WARRANTY, to the extent permitted by law.\n";
    // "vocab" alone is not a command of the table, only the first word of three, so Uses() does
    // not cover it and it is listed here by hand.
    std::vector<Args> calls = {{"--version"}, {"vocab", "--version"}};
    for (const Use& use : Uses()) {
        calls.push_back(Join(use.command, {"--version"}, {}));
        // With valid operands the command could do its work; that the output is exactly the
        // version text shows that it printed nothing of its own.
        calls.push_back(Join(use.command, use.operands, {"--version"}));
    }
    for (const Args& args : calls) {
        const CliResult run = Run(args);
        EXPECT_EQ(run.code, 0) << ::testing::PrintToString(args);
        EXPECT_EQ(run.out, version) << ::testing::PrintToString(args);
        EXPECT_EQ(run.err, "");
    }
}

// Exit 2 stands for a call that is wrong in itself, as against 1 for a call that could not be
// carried out.
TEST_F(Grammar, UnknownOptionIsExitTwoAndOneLineNamingIt) {
    for (const Use& use : Uses()) {
        for (const std::string option : {"--bogus", "-x", "--bogus=1", "--zzz"}) {
            // The message names the option without its value: "--bogus=1" is reported as
            // "--bogus". Where there is no "=", find() gives npos and substr() keeps the whole
            // text.
            const std::string name = option.substr(0, option.find('='));
            for (const Args& args : {Join(use.command, {option}, use.operands),
                                     Join(use.command, use.operands, {option})}) {
                SCOPED_TRACE(::testing::PrintToString(args));
                const CliResult run = Run(args);
                EXPECT_EQ(run.code, 2);
                EXPECT_EQ(run.out, "");
                // The full line is compared, so it also shows that these names, unlike the slips
                // below, get no suggestion. For square it shows that "-x" counts as an option
                // although "-43.7" counts as a value.
                EXPECT_EQ(run.err,
                          "kelvas-cli: " + use.command + ": " + name + ": unknown option\n");
            }
        }
    }
    // A slip of a command's or an option's name says what it likely meant.
    struct Slip {
        Args args;
        const char* err;
    };
    // A beginning of a name counts as a slip too: "conv", "cs" and "vo" get a suggestion, the
    // single letter "c" does not. When the first word of a two-word command is wrong, the message
    // names that word alone, yet the suggestion uses the second: "vocb lst" leads to "vocab list",
    // and "vocb" by itself to "vocab". Suggestions come from the command's own options, so export
    // is not offered the --output of convert.
    const Slip slips[] = {
        {{"chek", "TLVRP.OUR"}, "kelvas-cli: chek: unknown command; did you mean check?\n"},
        {{"exprot", "TLVRP.OUR"}, "kelvas-cli: exprot: unknown command; did you mean export?\n"},
        {{"conv", "forms"}, "kelvas-cli: conv: unknown command; did you mean convert?\n"},
        {{"cs", "forms"}, "kelvas-cli: cs: unknown command; did you mean csr?\n"},
        {{"--verison"}, "kelvas-cli: --verison: unknown option; did you mean --version?\n"},
        {{"convert", "forms", "--outptu", "a.inf"},
         "kelvas-cli: convert: --outptu: unknown option; did you mean --output?\n"},
        {{"convert", "forms", "--outputs=a.inf"},
         "kelvas-cli: convert: --outputs: unknown option; did you mean --output?\n"},
        {{"csr", "forms", "--setings", "s.json"},
         "kelvas-cli: csr: --setings: unknown option; did you mean --settings?\n"},
        {{"check", "--jsno", "forms"},
         "kelvas-cli: check: --jsno: unknown option; did you mean --json?\n"},
        // The two-word commands by the same rule, a slip in either word.
        {{"vocab", "lst"}, "kelvas-cli: vocab: lst: unknown command; did you mean vocab list?\n"},
        {{"vocab", "imprt", "c38.rdf"},
         "kelvas-cli: vocab: imprt: unknown command; did you mean vocab import?\n"},
        {{"vocb", "list"}, "kelvas-cli: vocb: unknown command; did you mean vocab list?\n"},
        {{"vo", "remove", "C17"}, "kelvas-cli: vo: unknown command; did you mean vocab remove?\n"},
        {{"vocb", "lst"}, "kelvas-cli: vocb: unknown command; did you mean vocab list?\n"},
        {{"vocb"}, "kelvas-cli: vocb: unknown command; did you mean vocab?\n"},
        {{"vocab", "frobnicate"}, "kelvas-cli: vocab: frobnicate: unknown command\n"},
        {{"vocab", "--lst"}, "kelvas-cli: vocab: --lst: unknown option\n"},
        // Standard input twice would read nothing the second time.
        {{"export", "-", "TLVRP.OUR", "-"},
         "kelvas-cli: export: -: is standard input, which can be read once: give it once\n"},
        {{"check", "--json", "-", "-"},
         "kelvas-cli: check: -: is standard input, which can be read once: give it once\n"},
        {{"vocab", "import", "-", "-"},
         "kelvas-cli: vocab import: -: is standard input, which can be read once: give it once\n"},
        // Too far from every name, too short to tell, or no option there.
        {{"squeeze", "1", "2"}, "kelvas-cli: squeeze: unknown command\n"},
        {{"c", "forms"}, "kelvas-cli: c: unknown command\n"},
        {{"export", "--output", "x", "TLVRP.OUR"},
         "kelvas-cli: export: --output: unknown option\n"},
    };
    for (const Slip& slip : slips) {
        const CliResult run = Run(slip.args);
        EXPECT_EQ(run.code, 2) << ::testing::PrintToString(slip.args);
        EXPECT_EQ(run.err, slip.err);
        EXPECT_EQ(run.out, "");
    }
    // Before any command is known, the message has no command part: the option follows the
    // program's name directly.
    const CliResult top = Run({"--bogus"});
    EXPECT_EQ(top.code, 2);
    EXPECT_EQ(top.err, "kelvas-cli: --bogus: unknown option\n");
    const CliResult command = Run({"frobnicate"});
    EXPECT_EQ(command.code, 2);
    EXPECT_EQ(command.err, "kelvas-cli: frobnicate: unknown command\n");
    const CliResult none = Run({});
    EXPECT_EQ(none.code, 2);
    EXPECT_TRUE(IsOneLine(none.err)) << none.err;
}

TEST_F(Grammar, DashDashEndsOptionsAndANameAfterItThatBeginsWithADashIsAFile) {
    for (const Use& use : Uses()) {
        // The two runs follow each other at once, so both meet the same files and the same
        // installed vocabularies, save for what the first run itself changed.
        const CliResult plain = Run(Join(use.command, use.operands, {}));
        const CliResult ended = Run(Join(use.command, {"--"}, use.operands));
        EXPECT_EQ(ended.code, plain.code) << use.command << ": " << ended.err;
        // A code of 2 would mean that the operands in Uses() are refused by the grammar, and then
        // the two runs would agree without showing anything about "--".
        EXPECT_LE(plain.code, 1) << use.command << ": " << plain.err;
        EXPECT_EQ(ended.out, plain.out) << use.command;
    }
    // A negative number is a value and needs no "--", however it is written.
    EXPECT_EQ(Run({"square", "-43.7", "12.3"}).out, "478;132\n");
    // The outputs are compared with those of the plain spellings, so the test holds for whatever
    // square -0.5 and -10 fall in.
    EXPECT_EQ(Run({"square", "-.5", "-1e1"}).out, Run({"square", "-0.5", "-10"}).out);
    // "-inf" passes the grammar as a value and is refused by square itself, which is why the
    // complaint is about the longitude and not about an unknown option.
    EXPECT_EQ(Run({"square", "1", "-inf"}).err,
              "kelvas-cli: square: -inf: longitude is not a number\n");
    // After an option that needs a value, the next argument is that value even with a dash in
    // front, so this makes a file named "-5".
    EXPECT_EQ(Run({"convert", "forms", "--output", "-5"}).code, 0);
    EXPECT_TRUE(dir.Exists("-5"));

    const CliResult dashed = Run({"export", "--", "-TLVRP.OUR"});
    EXPECT_EQ(dashed.code, 0) << dashed.err;
    EXPECT_EQ(dashed.out, Run({"export", "TLVRP.OUR"}).out);
    // Operands may stand on both sides of "--"; those before it are not lost.
    EXPECT_EQ(Run({"check", "TLVRP.OUR", "--", "-TLVRP.OUR"}).code, 0);
    EXPECT_EQ(Run({"report", "--", "-TLVRP.OUR"}).out, Run({"report", "TLVRP.OUR"}).out);
    EXPECT_EQ(Run({"import", "--", "in.json", "-TLVNE.OUR"}).code, 0);
    EXPECT_TRUE(dir.Exists("-TLVNE.OUR"));
}

TEST_F(Grammar, AnOptionTakesItsValueAfterABlankOrAfterAnEqualsSign) {
    struct Case {
        Args args;
        const char* written;
    };
    // Each row writes a file of a different name, so a file left by an earlier row cannot make a
    // later one pass.
    const Case cases[] = {
        {{"convert", "forms", "--output", "a.inf"}, "a.inf"},
        {{"convert", "--output=b.inf", "forms"}, "b.inf"},
        {{"convert", "--output", "-c.inf", "forms"}, "-c.inf"},
        {{"report", "TLVRP.OUR", "--pdf", "a.pdf"}, "a.pdf"},
        {{"report", "--pdf=b.pdf", "TLVRP.OUR"}, "b.pdf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        if (c.args[0] == "report" && !HavePdfModule()) continue;
        const CliResult run = Run(c.args);
        EXPECT_EQ(run.code, 0) << run.err;
        EXPECT_TRUE(dir.Exists(c.written));
    }
    // Both spellings converted the same folder, so the two files must agree byte for byte, not
    // merely exist.
    EXPECT_EQ(dir.Read("a.inf"), dir.Read("b.inf"));

    struct Wrong {
        Args args;
        std::string err;
    };
    // An empty value after "=" counts as no value at all, and the two spellings of one option
    // count together, so "--output a --output=b" is given twice. Missing arguments are named by
    // their placeholders, such as OUT or FILE|DIR, since the user typed nothing that could be
    // quoted.
    const Wrong wrong[] = {
        {{"convert", "forms", "--output"}, "kelvas-cli: convert: --output: needs a value\n"},
        {{"convert", "--output=", "forms"}, "kelvas-cli: convert: --output: needs a value\n"},
        {{"convert", "forms", "--output", "a", "--output=b"},
         "kelvas-cli: convert: --output: given more than once\n"},
        {{"report", "TLVRP.OUR", "--pdf"}, "kelvas-cli: report: --pdf: needs a value\n"},
        {{"export"}, "kelvas-cli: export: FILE: missing argument\n"},
        {{"import", "in.json"}, "kelvas-cli: import: OUT: missing argument\n"},
        {{"report", "TLVRP.OUR", "other"}, "kelvas-cli: report: other: unexpected argument\n"},
        {{"square", "1"}, "kelvas-cli: square: LON: missing argument\n"},
        {{"check"}, "kelvas-cli: check: FILE|DIR: missing argument\n"},
        {{"check", "--json=yes", "TLVRP.OUR"}, "kelvas-cli: check: --json: takes no value\n"},
        {{"check", "--json", "--json", "TLVRP.OUR"},
         "kelvas-cli: check: --json: given more than once\n"},
    };
    for (const Wrong& w : wrong) {
        const CliResult run = Run(w.args);
        EXPECT_EQ(run.code, 2) << ::testing::PrintToString(w.args);
        EXPECT_EQ(run.err, w.err);
        EXPECT_EQ(run.out, "");
    }
}

TEST_F(Grammar, DashIsStandardInputWhereACommandReads) {
    const std::string form = ReadBytes(kReportForm);
    const std::string json = dir.Read("in.json");
    // `input` is fed to the `fromStdin` call only; `fromFile` must read the same content from a
    // file of the fixture, or the comparison means nothing.
    struct Case {
        Args fromStdin;
        std::string input;
        Args fromFile;
    };
    const Case cases[] = {
        {{"export", "-"}, form, {"export", "TLVRP.OUR"}},
        {{"check", "-"}, form, {"check", "TLVRP.OUR"}},
        {{"report", "-"}, form, {"report", "TLVRP.OUR"}},
        {{"import", "-", "TLVSI.OUR"}, json, {"import", "in.json", "TLVFI.OUR"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.fromStdin));
        const CliResult piped = Run(c.fromStdin, c.input);
        const CliResult named = Run(c.fromFile);
        EXPECT_EQ(piped.code, 0) << piped.err;
        EXPECT_EQ(piped.code, named.code);
        EXPECT_EQ(piped.out, named.out);
        EXPECT_EQ(piped.err, named.err);
    }
    // The two imports write to different names so that the second does not replace the first
    // before they are compared.
    EXPECT_EQ(dir.Read("TLVSI.OUR"), dir.Read("TLVFI.OUR"));
    // A form the check dislikes names standard input in its lines.
    const CliResult messages = Run({"check", "-"}, " 1 AB\r\n 2 USSR\r\n");
    EXPECT_EQ(messages.out,
              "standard input: Please do not use UPPERCASE only\n"
              "standard input: WARNING! Input File not correctly Formatted\n");
    EXPECT_FALSE(dir.Exists("-"));
}

TEST_F(Grammar, DashIsStandardOutputWhereACommandWritesAndNothingNamedDashIsMade) {
    // The round trip closes here: in.json was exported from this form, so importing it must give
    // the original bytes, with nothing else mixed into standard output.
    const CliResult form = Run({"import", "in.json", "-"});
    EXPECT_EQ(form.code, 0) << form.err;
    EXPECT_EQ(form.out, ReadBytes(kReportForm));
    EXPECT_EQ(form.err, "");

    const CliResult inf = Run({"convert", "forms", "--output", "-"});
    EXPECT_EQ(inf.code, 0) << inf.err;
    // This has to succeed before the next line reads file.inf, so a failure stops the test instead
    // of comparing against a file that was not written.
    ASSERT_EQ(Run({"convert", "forms", "--output=file.inf"}).code, 0);
    EXPECT_EQ(inf.out, dir.Read("file.inf"));
    // Without this, two empty results would count as equal.
    EXPECT_NE(inf.out, "");
    // The closing lines, on standard error, name standard output plainly.
    EXPECT_EQ(inf.err, " 1 forms have been converted\nOutput is on standard output\n");

    if (HavePdfModule()) {
        const CliResult pdf = Run({"report", "TLVRP.OUR", "--pdf", "-"});
        EXPECT_EQ(pdf.code, 0) << pdf.err;
        EXPECT_TRUE(pdf.out.starts_with("%PDF-")) << pdf.out.substr(0, 20);
        // The end marker shows that the PDF arrived to its end and was not cut off after the
        // header.
        EXPECT_NE(pdf.out.find("%%EOF"), std::string::npos);
        EXPECT_EQ(pdf.err, "");
    }
    // A file named "-" could land in the working directory or in the folder that convert reads, so
    // both are checked, after the last command has run.
    EXPECT_FALSE(dir.Exists("-"));
    EXPECT_FALSE(dir.Exists("forms/-"));
}

}  // namespace
}  // namespace kelvas::testing
