// SPDX-License-Identifier: Apache-2.0
// The manual page kelvas-cli.1 against the command table: every command has
// its synopsis and its entry, every option its entry naming the command, so
// that a command or option added to the table and not to the page fails.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "support/temp_dir.h"

namespace kelvas::testing {
namespace {

// The lines of one section (".SH NAME" up to the next ".SH").
std::vector<std::string> Section(const std::string& page, const std::string& name) {
    std::vector<std::string> lines;
    std::istringstream in(page);
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with(".SH ")) {
            inside = line == ".SH " + name;
            continue;
        }
        if (inside) lines.push_back(line);
    }
    return lines;
}

// roff writes every "-" of a name as "\-".
std::string Roff(const std::string& text) {
    std::string out;
    for (char c : text) out += c == '-' ? std::string("\\-") : std::string(1, c);
    return out;
}

bool HasWord(const std::string& line, const std::string& word) {
    for (std::size_t at = line.find(word); at != std::string::npos; at = line.find(word, at + 1)) {
        const bool startOk = at == 0 || line[at - 1] == ' ' || line[at - 1] == '(';
        const std::size_t end = at + word.size();
        const bool endOk = end == line.size() || line[end] == ' ' || line[end] == ',';
        if (startOk && endOk) return true;
    }
    return false;
}

TEST(ManualPage, HasEveryCommandAndOptionOfTheTable) {
    const std::string page = ReadBytes(std::string(KELVAS_SOURCE_DIR) + "/man/kelvas-cli.1");
    ASSERT_FALSE(page.empty());
    const std::vector<std::string> synopsis = Section(page, "SYNOPSIS");
    const std::vector<std::string> commands = Section(page, "COMMANDS");
    const std::vector<std::string> options = Section(page, "OPTIONS");
    for (const cli::CommandSpec& c : cli::Commands()) {
        SCOPED_TRACE(c.name);
        const std::string name = Roff(c.name);
        // The synopsis: ".B NAME", then its operands and options up to ".br".
        std::string block;
        for (std::size_t i = 0; i < synopsis.size() && block.empty(); ++i) {
            if (synopsis[i] != ".B " + name) continue;
            for (std::size_t j = i; j < synopsis.size() && synopsis[j] != ".br"; ++j) {
                block += synopsis[j] + "\n";
            }
        }
        EXPECT_NE(block, "") << "no synopsis";
        // The entry under COMMANDS: a tag that begins with the name in bold.
        bool entry = false;
        for (std::size_t i = 1; i < commands.size(); ++i) {
            const std::string& tag = commands[i];
            entry = entry || (commands[i - 1] == ".TP" &&
                              (tag.starts_with(".BI " + name + " ") || tag == ".B " + name ||
                               tag.starts_with("\\fB" + name + "\\fP")));
        }
        EXPECT_TRUE(entry) << "no entry under COMMANDS";
        for (const cli::OptionSpec& o : c.options) {
            const std::string option = Roff(std::string("--") + o.name);
            EXPECT_NE(block.find(option), std::string::npos) << option << " not in the synopsis";
            // Under OPTIONS: a tag naming the option, then "(command, ...)".
            bool described = false;
            for (std::size_t i = 2; i < options.size(); ++i) {
                described =
                    described || (options[i - 2] == ".TP" && HasWord(options[i - 1], option) &&
                                  options[i].starts_with(".RB (") && HasWord(options[i], c.name));
            }
            EXPECT_TRUE(described) << option << " has no entry under OPTIONS for " << c.name;
        }
    }
}

}  // namespace
}  // namespace kelvas::testing
