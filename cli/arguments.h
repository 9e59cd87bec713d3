// SPDX-License-Identifier: Apache-2.0
#pragma once
// The one argument grammar of every kelvas-cli command, read by one parser
// from the command's row of the table:
//   -h or --help anywhere before "--": that command's usage, exit 0
//   --version anywhere before "--": the program's version, exit 0
//   --NAME VALUE and --NAME=VALUE for each option of the row
//   any other argument that begins with "-" (but "-" itself, or a negative
//   number) before "--": an unknown option, exit 2
//   "--" ends the options; everything after it is an operand.

#include <string>

#include "cli/commands.h"

namespace kelvas::cli {

struct ParsedLine {
    enum class Kind { Run, Help, Version, UsageError };
    Kind kind = Kind::Run;
    Invocation call;
    // For a usage error: what it is about (an option, an operand) and why.
    std::string errorName;
    std::string errorReason;
};

ParsedLine ParseCommandLine(const CommandSpec& command, const Args& args);

// "kelvas-cli 1.0.0", then the copyright and licence lines, as GNU tools
// print them.
std::string VersionText();

// The usage of one command, and of the program with its list of commands.
std::string CommandUsage(const CommandSpec& command);
std::string ProgramUsage();

// "unknown option" or "unknown command", with the name it most likely
// meant: "unknown command; did you mean check?". `command` is null for an
// option given before any command. `words` are the words typed where a
// command's name stands: "vocb list" and "vocab lst" both mean "vocab list".
std::string UnknownOptionReason(const std::string& option, const CommandSpec* command);
std::string UnknownCommandReason(const Args& words);

bool IsHelpOption(const std::string& arg);
bool IsVersionOption(const std::string& arg);

}  // namespace kelvas::cli
