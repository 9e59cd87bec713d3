// SPDX-License-Identifier: Apache-2.0
#pragma once
// kelvas-cli's completion for bash, made from the command table when the
// program is built, so that no command or option can be left out of it.

#include <string>

namespace kelvas::cli {

// The completion script: commands, each command's options, and for each
// operand and option value only the names it takes (form files, JSON files,
// directories, ...). It runs under the bash-completion package's helpers.
std::string BashCompletionScript();

}  // namespace kelvas::cli
