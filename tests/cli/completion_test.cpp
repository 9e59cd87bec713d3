// SPDX-License-Identifier: Apache-2.0
// The bash completion as bash runs it: the script the build wrote, sourced
// under the bash-completion package's helpers, its function called for a
// command line in a directory of sample files. And the command table in
// full: every command and option is offered, and every operand and option
// value says which names it takes.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "support/temp_dir.h"

namespace kelvas::testing {
namespace {

namespace fs = std::filesystem;
using Names = std::set<std::string>;

// SetUp tests this path to decide whether to skip, and Complete sources the same file, so both
// have to use this one constant.
constexpr const char* kHelpers = "/usr/share/bash-completion/bash_completion";

// Single quotes stop the shell expanding anything inside them. A single quote in the text closes
// the string, adds an escaped quote and opens a new one, so it's becomes 'it'\''s'. Empty text
// becomes '', which still counts as an argument.
std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// The words bash hands a completion function for `line`, the cursor at its
// end: split at blanks, "=" a word of its own, an empty last word after a
// blank.
std::vector<std::string> CompletionWords(const std::string& line) {
    // Starting with one empty word keeps back() valid from the first character on.
    std::vector<std::string> words(1);
    for (char c : line) {
        if (c == ' ') {
            // A run of blanks opens one new word only, because the word already open is still
            // empty.
            if (!words.back().empty()) words.emplace_back();
        } else if (c == '=') {
            // "--output=b" gives "--output", "=", "b", and "--output=" ends in an empty word, the
            // value still to be typed.
            if (!words.back().empty()) words.emplace_back();
            words.back() = "=";
            words.emplace_back();
        } else {
            words.back() += c;
        }
    }
    return words;
}

class Completion : public ::testing::Test {
  protected:
    // A skip here also keeps the test body from running. The files are empty because the cases
    // differ by name alone: suffix, letter case, leading dashes and directory.
    void SetUp() override {
        if (::access(kHelpers, R_OK) != 0) GTEST_SKIP() << "bash-completion is not installed";
        for (const char* name : {"TLVAB.OUR", "tlvcd.our", "notes.txt", "a.json", "batch.inf",
                                 "r.pdf", "sub/TLVEF.OUR", "--x.our", "C38.rdf", "c17.jsonld"}) {
            fs::create_directories((dir.Path() / name).parent_path());
            WriteBytes(dir.File(name), "");
        }
    }

    // What the completion offers at the end of `line`.
    Names Complete(const std::string& line) const {
        // Each word is quoted separately, so an empty last word survives as an argument and
        // COMP_CWORD can point at it.
        std::string words;
        for (const std::string& w : CompletionWords(line)) words += " " + ShellQuoted(w);
        // The script receives the line as $1 and the words after it. After the shift $# counts the
        // words alone, so for "kelvas-cli ch" COMP_CWORD is 1, the index of "ch". The parts are
        // joined by && so that a failure in any of them reaches the exit status.
        const std::string script = std::string("source ") + kHelpers + " && source " +
                                   KELVAS_BASH_COMPLETION +
                                   " && COMP_LINE=\"$1\" COMP_POINT=${#1} && shift &&"
                                   " COMP_WORDS=(\"$@\") COMP_CWORD=$(($# - 1)) && _kelvas_cli"
                                   " && printf '%s\\n' \"${COMPREPLY[@]}\"";
        // The cd makes relative names resolve among the sample files, and the /dev/null user file
        // keeps the tester's own completions out. The word "completion" fills $0, so the line
        // lands in $1.
        const std::string command = "cd " + ShellQuoted(dir.Path().string()) +
                                    " && BASH_COMPLETION_USER_FILE=/dev/null bash -c " +
                                    ShellQuoted(script) + " completion " + ShellQuoted(line) +
                                    words + " 2>/dev/null";
        FILE* pipe = ::popen(command.c_str(), "r");
        if (pipe == nullptr) throw std::runtime_error("popen failed");
        std::string out;
        char buffer[4096];
        while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
        const int status = ::pclose(pipe);
        // Without this check a script that broke would look like one that offers nothing, and the
        // cases expecting an empty set would pass.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << line;
        Names names;
        for (std::size_t start = 0, end; start < out.size(); start = end + 1) {
            end = out.find('\n', start);
            // With an empty COMPREPLY printf still prints one newline, so blank lines must be
            // dropped for "no offers" to become the empty set.
            if (end > start) names.insert(out.substr(start, end - start));
        }
        return names;
    }

    // gtest builds a new fixture for each test, so each one fills its own directory.
    TempDir dir;
};

TEST_F(Completion, OffersOnlyTheNamesEachOperandAndOptionTakes) {
    // What an operand that takes a form should offer: the suffix in either case, a name with
    // leading dashes, and the directory, since a path may continue inside it. "notes.txt" must
    // stay out.
    const Names forms = {"TLVAB.OUR", "tlvcd.our", "--x.our", "sub"};
    struct Case {
        const char* line;
        Names offered;
    };
    // The sets are compared whole, so an extra name fails as surely as a missing one. A trailing
    // blank asks for the next word. Prefixes respect case: "report t" leaves out TLVAB.OUR, and
    // "vocab import C38.rdf c" offers only c17.jsonld. An option's value doesn't use up an
    // operand, so after "--output batch.inf " convert still offers its directory.
    const Case cases[] = {
        {"kelvas-cli ch", {"check"}},
        {"kelvas-cli --v", {"--version"}},
        {"kelvas-cli export ", forms},
        {"kelvas-cli report t", {"tlvcd.our"}},
        {"kelvas-cli check sub/", {"sub/TLVEF.OUR"}},
        {"kelvas-cli check TLVAB.OUR ", forms},
        {"kelvas-cli check --json ", forms},
        {"kelvas-cli check --", {"--json", "--help", "--version"}},
        // After "--" every word is a file, whatever it begins with.
        {"kelvas-cli check -- --", {"--x.our"}},
        {"kelvas-cli import ", {"a.json", "sub"}},
        {"kelvas-cli import a.json ", forms},
        {"kelvas-cli import a.json TLVAB.OUR ", {}},
        {"kelvas-cli square ", {}},
        {"kelvas-cli square -43.7 ", {}},
        {"kelvas-cli convert ", {"sub"}},
        {"kelvas-cli convert sub ", {}},
        {"kelvas-cli convert sub --output ", {"batch.inf", "sub"}},
        {"kelvas-cli convert --output=", {"batch.inf", "sub"}},
        {"kelvas-cli convert --output=b", {"batch.inf"}},
        {"kelvas-cli convert --output batch.inf ", {"sub"}},
        {"kelvas-cli report TLVAB.OUR --pdf ", {"r.pdf", "sub"}},
        {"kelvas-cli csr --settings ", {"a.json", "sub"}},
        {"kelvas-cli csr --output ", {"sub"}},
        {"kelvas-cli csr --output sub TLVAB.OUR ", forms},
        {"kelvas-cli vocab ", {"import", "list", "remove"}},
        {"kelvas-cli vocab import ", {"C38.rdf", "c17.jsonld", "a.json", "sub"}},
        {"kelvas-cli vocab import C38.rdf c", {"c17.jsonld"}},
        {"kelvas-cli vocab remove ", {"C17", "C38", "C32", "L06", "L18", "L08", "C77"}},
        {"kelvas-cli vocab remove C3", {"C38", "C32"}},
        {"kelvas-cli vocab list ", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Complete(c.line), c.offered) << c.line;
    }
}

// The number of operand names in a synopsis: "JSON OUT" 2, "FILE|DIR..." 1.
std::size_t OperandNameCount(const std::string& synopsis) {
    std::size_t count = 0;
    for (std::size_t start = 0, end; start < synopsis.size(); start = end + 1) {
        // At the last name find returns npos, and min turns that into the size. For "JSON OUT" end
        // is 4, then 8; start becomes 9 and the loop stops at 2. An empty synopsis never enters
        // the loop.
        end = std::min(synopsis.find(' ', start), synopsis.size());
        if (end > start) ++count;
    }
    return count;
}

// The expected offers are built from cli::Commands(), so a command or option added there but
// absent from the script fails, and so does one that only the script still has.
TEST_F(Completion, OffersEveryCommandAndOptionOfTheTable) {
    Names commands;
    for (const cli::CommandSpec& c : cli::Commands()) {
        SCOPED_TRACE(c.name);
        // A command named by two words ("vocab import") is offered word by word.
        const std::string name = c.name;
        // For "vocab import" blank is 5: "vocab" joins the first words, where the set merges
        // repeats, and completing "vocab " must offer "import".
        const std::size_t blank = name.find(' ');
        commands.insert(name.substr(0, blank));
        if (blank != std::string::npos) {
            EXPECT_TRUE(Complete("kelvas-cli " + name.substr(0, blank + 1))
                            .contains(name.substr(blank + 1)));
        }
        Names options = {"--help", "--version"};
        for (const cli::OptionSpec& o : c.options) {
            options.insert(std::string("--") + o.name);
            // A null value marks an option that takes none, so only the others need a kind.
            if (o.value != nullptr) {
                EXPECT_NE(o.kind, cli::ValueKind::Unset)
                    << "--" << o.name << " needs the kind of names its value takes";
            }
        }
        EXPECT_EQ(Complete(std::string("kelvas-cli ") + c.name + " --"), options);
        // Counting catches an operand added to the synopsis without a kind; the loop below catches
        // an entry that is present but left Unset.
        EXPECT_EQ(c.operandKinds.size(), OperandNameCount(c.operands))
            << "each operand of \"" << c.operands << "\" needs the kind of names it takes";
        for (cli::ValueKind kind : c.operandKinds) EXPECT_NE(kind, cli::ValueKind::Unset);
    }
    // This has to wait until the loop has gathered every first word.
    EXPECT_EQ(Complete("kelvas-cli "), commands);
}

}  // namespace
}  // namespace kelvas::testing
