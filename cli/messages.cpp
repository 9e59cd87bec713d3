// SPDX-License-Identifier: Apache-2.0
// kelvas-cli's messages.
#include "cli/messages.h"

#include <ostream>

#include "cli/std_streams.h"
#include "core/error_words.h"
#include "core/text.h"

namespace kelvas::cli {

std::string InputName(const std::string& name) {
    return name == kStdStreamName ? "standard input" : OneLine(name);
}

std::string OutputName(const std::string& name) {
    return name == kStdStreamName ? "standard output" : OneLine(name);
}

void Say(Io& io, const std::string& command, const std::string& name, const std::string& reason) {
    std::string line = "kelvas-cli: ";
    if (!command.empty()) line += command + ": ";
    if (!name.empty()) line += name + ": ";
    line += reason;
    // One write for the line: the error stream writes each piece as it
    // comes, and a run of many forms says many lines.
    io.err << OneLine(line).append(1, '\n') << std::flush;
}

void Tell(std::ostream& stream, const std::string& name, std::string_view text) {
    // One write for the line, as in Say.
    stream << OneLine(name).append(": ").append(OneLine(text)).append(1, '\n');
}

int Fail(Io& io, const Invocation& call, const std::string& name, const IoError& error) {
    Say(io, call.command->name, name, ReasonWords(error));
    return kExitFailure;
}

int FlushOutput(Io& io, const std::string& command, int code) {
    if (io.out.flush()) return code;
    if (!io.outputFailureSaid) {
        Say(io, command, OutputName(kStdStreamName), SystemErrorWords(StreamErrno(io.out)));
        io.outputFailureSaid = true;
    }
    return code == kExitOk ? kExitFailure : code;
}

}  // namespace kelvas::cli
