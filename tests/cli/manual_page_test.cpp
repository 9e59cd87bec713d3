// SPDX-License-Identifier: Apache-2.0
// The manual page kelvas-cli.1 against the command table: every command has
// its synopsis and its entry, every option its entry naming the command, so
// that a command or option added to the table and not to the page fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <utility>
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

// The words a roff line sets in bold: all of ".B", every other one of
// ".BR"/".BI" (from the first), quoted arguments taken whole.
std::vector<std::string> BoldWords(const std::string& line) {
    std::vector<std::string> args;
    for (std::size_t at = 0; at < line.size();) {
        if (line[at] == ' ') {
            ++at;
            continue;
        }
        const bool quoted = line[at] == '"';
        const std::size_t end = quoted ? line.find('"', at + 1) : line.find(' ', at);
        args.push_back(
            line.substr(at + (quoted ? 1 : 0),
                        (end == std::string::npos ? line.size() : end) - at - (quoted ? 1 : 0)));
        at = end == std::string::npos ? line.size() : end + 1;
    }
    std::vector<std::string> bold;
    if (args.empty()) return bold;
    const bool all = args[0] == ".B";
    if (!all && args[0] != ".BR" && args[0] != ".BI") return bold;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (all || i % 2 == 1) bold.push_back(args[i]);
    }
    return bold;
}

bool Contains(const std::vector<std::string>& words, const std::string& word) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

TEST(ManualPage, SettingsDescribesEveryKeyTheSettingsTake) {
    // Every key a data centre may write, as the settings fixture holds them
    // all: a key with an entry of its own, then the members of each list's
    // objects, named in bold in that list's entry.
    const char* const keys[] = {"centre.name",  "centre.edmo",     "centre.address",
                                "centre.city",  "centre.postcode", "centre.country",
                                "centre.email", "local_id_prefix", "platform_class",
                                "licence",      "parties",         "ships",
                                "ports"};
    const std::pair<const char*, std::vector<std::string>> members[] = {
        {"parties", {"text", "edmo", "email", "name", "country"}},
        {"ships", {"text", "c17"}},
        {"ports", {"text", "c38"}},
    };
    const std::string fixture =
        ReadBytes(std::string(KELVAS_SOURCE_DIR) + "/tests/data/csr/csr-settings.json");
    const std::string page = ReadBytes(std::string(KELVAS_SOURCE_DIR) + "/man/kelvas-cli.1");
    const std::vector<std::string> settings = Section(page, "SETTINGS");
    ASSERT_FALSE(settings.empty());
    // Each entry: its tag's bold words, then the bold words of its text.
    struct Entry {
        std::vector<std::string> tag, text;
    };
    std::vector<Entry> entries;
    for (std::size_t i = 0; i + 1 < settings.size(); ++i) {
        if (settings[i] == ".TP") {
            entries.push_back({BoldWords(settings[i + 1]), {}});
            ++i;
        } else if (!entries.empty()) {
            for (const std::string& w : BoldWords(settings[i])) entries.back().text.push_back(w);
        }
    }
    auto entryOf = [&](const std::string& key) -> const Entry* {
        for (const Entry& entry : entries) {
            if (Contains(entry.tag, key)) return &entry;
        }
        return nullptr;
    };
    for (const char* key : keys) {
        const std::string last = std::string(key).substr(std::string(key).rfind('.') + 1);
        EXPECT_NE(fixture.find('"' + last + '"'), std::string::npos)
            << key << " not in the fixture";
        EXPECT_NE(entryOf(key), nullptr) << key << " has no entry under SETTINGS";
    }
    for (const auto& [list, names] : members) {
        const Entry* entry = entryOf(list);
        if (entry == nullptr) continue;
        for (const std::string& name : names) {
            EXPECT_TRUE(Contains(entry->text, name)) << list << "[]." << name << " not described";
        }
    }
}

}  // namespace
}  // namespace kelvas::testing
