// SPDX-License-Identifier: Apache-2.0
#pragma once
// The one voice of kelvas-cli's failures: a line on standard error,
// "kelvas-cli: COMMAND: NAME: reason".

#include <iosfwd>
#include <string>
#include <string_view>

#include "cli/commands.h"
#include "core/io_error.h"

namespace kelvas::cli {

// A name as messages show it: "standard input" or "standard output" for
// "-", any other as OneLine (core/text.h) shows it.
std::string InputName(const std::string& name);
std::string OutputName(const std::string& name);

// Writes "kelvas-cli: COMMAND: NAME: reason" as one line.
void Say(Io& io, const std::string& command, const std::string& name, const std::string& reason);

// Writes a line about one file that tells no failure of the command (a
// form's warning, a track's summary) to `stream`: "NAME: text", one line.
void Tell(std::ostream& stream, const std::string& name, std::string_view text);

// Says the reason for `error` (error_words.h), the system's own where it
// carries one, and returns kExitFailure.
int Fail(Io& io, const Invocation& call, const std::string& name, const IoError& error);

// Flushes standard output. When what was written there could not all be
// written, says why (once) and returns kExitFailure, or `code` when that
// already tells a failure; else returns `code`.
int FlushOutput(Io& io, const std::string& command, int code);

}  // namespace kelvas::cli
