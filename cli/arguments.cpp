// SPDX-License-Identifier: Apache-2.0
// The argument parser of kelvas-cli, over CLI11.
#include "cli/arguments.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <string_view>

#include "cli/suggestion.h"

namespace kelvas::cli {
namespace {

constexpr const char* kCommonOptions =
    "  -h, --help      show this help and exit\n"
    "  --version       print the program's version and exit\n";

bool IsFlag(const OptionSpec& option) {
    return option.value == nullptr;
}

// "--output FILE", or "--json" for a flag.
std::string OptionWithValue(const OptionSpec& option) {
    std::string text = std::string("--") + option.name;
    if (!IsFlag(option)) text += std::string(" ") + option.value;
    return text;
}

// The synopsis in pieces: the command with its operands, then each option.
std::vector<std::string> SynopsisPieces(const CommandSpec& command) {
    std::string head = std::string("kelvas-cli ") + command.name;
    if (*command.operands != '\0') head += std::string(" ") + command.operands;
    std::vector<std::string> pieces = {head};
    for (const OptionSpec& o : command.options) pieces.push_back("[" + OptionWithValue(o) + "]");
    return pieces;
}

// The help's width: its lines fit a terminal of 80 columns.
constexpr std::size_t kHelpWidth = 79;

// "usage: " and the synopsis, wrapped at the help's width with the options
// that do not fit under the first.
std::string UsageLine(const CommandSpec& command) {
    const std::string start = "usage: ";
    const std::vector<std::string> pieces = SynopsisPieces(command);
    const std::size_t indent =
        start.size() + std::string("kelvas-cli ").size() + std::string(command.name).size() + 1;
    std::string line = start + pieces.front();
    std::size_t lineStart = 0;
    for (std::size_t i = 1; i < pieces.size(); ++i) {
        if (line.size() - lineStart + 1 + pieces[i].size() > kHelpWidth) {
            line += "\n";
            lineStart = line.size();
            line += std::string(indent, ' ');
        } else {
            line += ' ';
        }
        line += pieces[i];
    }
    return line;
}

// A line of a two-column list: `head`, then `text` from `column` on, wrapped
// at the help's width. A head that leaves no two blanks before the column
// puts the text on the next line, so that the column stays straight.
std::string TwoColumns(std::string head, std::size_t column, const std::string& text) {
    if (head.size() + 2 > column) head += "\n" + std::string(column, ' ');
    head.resize(std::max(head.size(), head.find_last_of('\n') + 1 + column), ' ');
    std::size_t lineStart = head.find_last_of('\n') + 1;  // 0 when there is none
    bool first = true;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(start, end - start);
        if (!first && head.size() - lineStart + 1 + word.size() > kHelpWidth) {
            head += "\n";
            lineStart = head.size();
            head += std::string(column, ' ');
        } else if (!first) {
            head += ' ';
        }
        head += word;
        first = false;
        start = end + 1;
    }
    return head + "\n";
}

// The closing lines of every usage, as GNU tools end theirs.
std::string ReportAddressText() {
    return "\nReport bugs to: " KELVAS_CONTACT "\nKELVAS home page: <" KELVAS_HOME_PAGE ">\n";
}

ParsedLine UsageError(std::string name, std::string reason) {
    ParsedLine line;
    line.kind = ParsedLine::Kind::UsageError;
    line.errorName = std::move(name);
    line.errorReason = std::move(reason);
    return line;
}

const OptionSpec* FindOption(const CommandSpec& command, const std::string& name) {
    for (const OptionSpec& o : command.options) {
        if (name == o.name) return &o;
    }
    return nullptr;
}

// The operand names of the synopsis, to name the one that is missing.
std::vector<std::string> OperandNames(const CommandSpec& command) {
    std::vector<std::string> names;
    std::string text = command.operands;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        std::string name = text.substr(start, end - start);
        name.erase(std::remove_if(name.begin(), name.end(),
                                  [](char c) { return c == '.' || c == '[' || c == ']'; }),
                   name.end());
        if (!name.empty()) names.push_back(name);
        start = end + 1;
    }
    return names;
}

// "-.5", "-12.3", "-1e3": a number with its sign, never an option.
bool IsNegativeNumber(const std::string& arg) {
    if (arg.size() < 2 || arg[0] != '-' || arg[1] == '-') return false;
    double value = 0;
    const char* end = arg.data() + arg.size();
    auto [ptr, ec] = std::from_chars(arg.data() + 1, end, value);
    return ec == std::errc() && ptr == end;
}

}  // namespace

std::string UnknownOptionReason(const std::string& option, const CommandSpec* command) {
    std::vector<std::string> names = {"--help", "--version"};
    if (command != nullptr) {
        for (const OptionSpec& o : command->options) names.push_back(std::string("--") + o.name);
    }
    const std::string meant = option.starts_with("--") ? ClosestName(option, names) : "";
    return meant.empty() ? "unknown option" : "unknown option; did you mean " + meant + "?";
}

std::string UnknownCommandReason(const Args& words) {
    // A command's name is one or two words ("check", "vocab list"); each word
    // typed is matched, by the one rule, against the words that can stand
    // there after those already read.
    std::string meant;
    bool slipped = false;
    for (const std::string& typed : words) {
        std::vector<std::string> names;
        for (const CommandSpec& c : Commands()) {
            std::string_view rest(c.name);
            if (!meant.empty()) {
                if (!rest.starts_with(meant + " ")) continue;
                rest.remove_prefix(meant.size() + 1);
            }
            const std::string word(rest.substr(0, rest.find(' ')));
            if (std::find(names.begin(), names.end(), word) == names.end()) names.push_back(word);
        }
        const bool whole = std::find(names.begin(), names.end(), typed) != names.end();
        const std::string word = whole ? typed : ClosestName(typed, names);
        if (word.empty()) break;
        slipped = slipped || !whole;
        meant += (meant.empty() ? "" : " ") + word;
    }
    return slipped ? "unknown command; did you mean " + meant + "?" : "unknown command";
}

bool IsHelpOption(const std::string& arg) {
    return arg == "-h" || arg == "--help";
}

bool IsVersionOption(const std::string& arg) {
    return arg == "--version";
}

std::string VersionText() {
    return std::string("kelvas-cli ") + KELVAS_VERSION +
           "\n"
           "Copyright (C) " KELVAS_COPYRIGHT
           "\n"
           "License Apache-2.0 <https://www.apache.org/licenses/LICENSE-2.0>.\n"
           "This is free software: you are free to change and redistribute it.\n"
           "There is NO WARRANTY, to the extent permitted by law.\n";
}

ParsedLine ParseCommandLine(const CommandSpec& command, const Args& args) {
    // Help and version win wherever they stand before "--", even where an
    // option would have taken them as its value.
    for (const std::string& arg : args) {
        if (arg == "--") break;
        if (IsHelpOption(arg)) return {ParsedLine::Kind::Help, {}, {}, {}};
        if (IsVersionOption(arg)) return {ParsedLine::Kind::Version, {}, {}, {}};
        if (!arg.starts_with("--")) continue;
        const std::size_t equals = arg.find('=');
        if (equals == std::string::npos) continue;
        const OptionSpec* option = FindOption(command, arg.substr(2, equals - 2));
        if (option == nullptr) continue;
        // CLI11 would read "--json=false" as the flag turned off.
        if (IsFlag(*option)) return UsageError(arg.substr(0, equals), "takes no value");
        // CLI11 would take the next argument as the value of "--output=".
        if (equals + 1 == arg.size()) return UsageError(arg.substr(0, equals), "needs a value");
    }

    ParsedLine line;
    line.call.command = &command;
    CLI::App app;
    app.set_help_flag();
    // Unknown options are collected and reported below, in our own words.
    app.allow_extras();
    app.add_option("operands", line.call.operands);
    std::vector<std::pair<const OptionSpec*, CLI::Option*>> options;
    std::map<std::string, std::string> values;
    for (const OptionSpec& o : command.options) {
        const std::string name = std::string("--") + o.name;
        CLI::Option* option = IsFlag(o)
                                  ? app.add_flag(name)
                                  : app.add_option(name, values[o.name])
                                        ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
        options.emplace_back(&o, option);
    }
    // A negative number is a value, not options: CLI11 knows that only of
    // "-1.5", not of "-.5", so every number stands in its place as a name
    // that cannot be an option, and comes back below. CLI11 reads its
    // arguments from the back.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    std::map<std::string, std::string> numbers;
    for (auto it = reversed.rbegin(); it != reversed.rend() && *it != "--"; ++it) {
        if (!IsNegativeNumber(*it)) continue;
        // No argument can hold a NUL, so no name is mistaken for a stand-in.
        std::string stand = std::string(1, '\0') + std::to_string(numbers.size());
        numbers[stand] = *it;
        *it = stand;
    }
    try {
        app.parse(reversed);
    } catch (const CLI::ArgumentMismatch& e) {
        // "--output: 1 required TEXT missing": the option is the first word.
        std::string what = e.what();
        return UsageError(what.substr(0, what.find(':')), "needs a value");
    } catch (const CLI::ParseError& e) {
        return UsageError("", e.what());
    }
    for (const std::string& extra : app.remaining()) {
        if (extra == "--") continue;
        const std::string name = extra.substr(0, extra.find('='));
        return UsageError(name, UnknownOptionReason(name, &command));
    }
    for (const auto& [spec, option] : options) {
        if (option->count() > 1) {
            return UsageError(std::string("--") + spec->name, "given more than once");
        }
        if (option->count() == 0) {
            values.erase(spec->name);
        } else if (IsFlag(*spec)) {
            values[spec->name] = "";
        } else if (values[spec->name].empty()) {
            return UsageError(std::string("--") + spec->name, "needs a value");
        }
    }
    auto restore = [&numbers](std::string& text) {
        if (auto it = numbers.find(text); it != numbers.end()) text = it->second;
    };
    for (auto& [name, value] : values) restore(value);
    for (std::string& operand : line.call.operands) restore(operand);
    line.call.options = std::move(values);

    const int given = static_cast<int>(line.call.operands.size());
    if (given < command.minOperands) {
        const std::vector<std::string> names = OperandNames(command);
        const std::string missing =
            given < static_cast<int>(names.size()) ? names[given] : names.back();
        return UsageError(missing, "missing argument");
    }
    if (command.maxOperands >= 0 && given > command.maxOperands) {
        return UsageError(line.call.operands[command.maxOperands], "unexpected argument");
    }
    // Of files that are all read, "-" is standard input: a second one would
    // read nothing and pass for an empty file.
    if (command.maxOperands < 0 &&
        std::count(line.call.operands.begin(), line.call.operands.end(), kStdStreamName) > 1) {
        return UsageError(kStdStreamName,
                          "is standard input, which can be read once: give it once");
    }
    return line;
}

std::string CommandUsage(const CommandSpec& command) {
    std::string usage = UsageLine(command) + "\n\n" + command.description + "\n";
    usage += "Options:\n";
    for (const OptionSpec& o : command.options) {
        usage += TwoColumns("  " + OptionWithValue(o), 18, o.help);
    }
    usage += kCommonOptions;
    usage += "Options end at \"--\"; a name after it that begins with \"-\" is a file name.\n";
    usage += "\nExit status:\n  ";
    for (const char* c = command.exitStatus; *c; ++c)
        usage += *c == '\n' ? "\n  " : std::string(1, *c);
    usage += "\n";
    return usage + ReportAddressText();
}

std::string ProgramUsage() {
    std::string usage = "usage: kelvas-cli COMMAND [ARGS]\n\nCommands:\n";
    for (const CommandSpec& c : Commands()) {
        // A synopsis too long for one line goes on under the command's name.
        std::vector<std::string> pieces = SynopsisPieces(c);
        pieces.front().erase(0, std::string("kelvas-cli ").size());
        const std::string indent(4 + std::string(c.name).size(), ' ');
        std::string line = "  " + pieces.front();
        for (std::size_t i = 1; i < pieces.size(); ++i) {
            if (line.size() + 1 + pieces[i].size() > kHelpWidth) {
                usage += line + "\n";
                line = indent + pieces[i];
            } else {
                line += " " + pieces[i];
            }
        }
        usage += TwoColumns(line, 32, c.purpose);
    }
    usage +=
        "\n"
        "kelvas-cli COMMAND --help shows the usage of one command. A file name \"-\"\n"
        "stands for standard input where a command reads, and for standard output\n"
        "where it writes. Every failure is one line on standard error:\n"
        "  kelvas-cli: COMMAND: NAME: reason\n"
        "\n"
        "Options:\n";
    usage += kCommonOptions;
    usage +=
        "\n"
        "Exit status:\n  0 success, 1 failure, 2 wrong arguments (see each command).\n";
    return usage + ReportAddressText();
}

}  // namespace kelvas::cli
