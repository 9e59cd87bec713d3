// SPDX-License-Identifier: Apache-2.0
// kelvas-cli's dispatch: the program's own options, then the command's line
// read by the one parser, then the command, then its output checked.
#include "cli/commands.h"

#include <cerrno>
#include <exception>
#include <new>
#include <ostream>
#include <string_view>
#include <system_error>

#include "cli/arguments.h"
#include "cli/messages.h"
#include "core/error_numbers.h"
#include "core/error_words.h"

namespace kelvas::cli {
namespace {

const CommandSpec* FindCommand(const std::string& name) {
    for (const CommandSpec& c : Commands()) {
        if (name == c.name) return &c;
    }
    return nullptr;
}

// The first word of the commands of a group ("vocab" of "vocab import").
bool IsCommandGroup(const std::string& word) {
    for (const CommandSpec& c : Commands()) {
        if (std::string_view(c.name).starts_with(word + " ")) return true;
    }
    return false;
}

// The words that stand where a command's name does: two at most, and none
// once an option begins.
Args NameWords(const Args& args) {
    Args words;
    for (const std::string& arg : args) {
        if (words.size() == 2 || arg.starts_with("-")) break;
        words.push_back(arg);
    }
    return words;
}

int Print(Io& io, const std::string& command, const std::string& text) {
    io.out << text;
    return FlushOutput(io, command, kExitOk);
}

}  // namespace

int RunCli(const Args& args, Io& io) {
    if (args.empty()) {
        Say(io, "", "", "no command given; kelvas-cli --help lists the commands");
        return kExitUsage;
    }
    const std::string& first = args[0];
    if (IsHelpOption(first)) return Print(io, "", ProgramUsage());
    if (IsVersionOption(first)) return Print(io, "", VersionText());
    const CommandSpec* command = FindCommand(first);
    std::size_t words = 1;
    if (command == nullptr && IsCommandGroup(first)) {
        if (args.size() >= 2 && IsVersionOption(args[1])) return Print(io, "", VersionText());
        if (args.size() < 2 || IsHelpOption(args[1])) {
            if (args.size() >= 2) return Print(io, "", ProgramUsage());
            Say(io, first, "", "no command given; kelvas-cli --help lists the commands");
            return kExitUsage;
        }
        command = FindCommand(first + " " + args[1]);
        if (command == nullptr) {
            Say(io, first, args[1],
                args[1].starts_with("-") ? UnknownOptionReason(args[1], nullptr)
                                         : UnknownCommandReason(NameWords(args)));
            return kExitUsage;
        }
        words = 2;
    }
    if (command == nullptr) {
        Say(io, "", first,
            first.starts_with("-") ? UnknownOptionReason(first, nullptr)
                                   : UnknownCommandReason(NameWords(args)));
        return kExitUsage;
    }

    const ParsedLine line = ParseCommandLine(
        *command, Args(args.begin() + static_cast<std::ptrdiff_t>(words), args.end()));
    switch (line.kind) {
        case ParsedLine::Kind::Help:
            return Print(io, command->name, CommandUsage(*command));
        case ParsedLine::Kind::Version:
            return Print(io, command->name, VersionText());
        case ParsedLine::Kind::UsageError:
            Say(io, command->name, line.errorName, line.errorReason);
            return kExitUsage;
        case ParsedLine::Kind::Run:
            break;
    }
    int code = kExitFailure;
    // Whatever the layers below throw ends the command with one line in the
    // program's form, never with an abort.
    try {
        code = command->run(line.call, io);
    } catch (const std::bad_alloc&) {
        Say(io, command->name, io.workingOn, SystemErrorWords(ENOMEM));
        return kExitFailure;
    } catch (const std::system_error& e) {
        Say(io, command->name, io.workingOn, SystemErrorWords(e.code().value()));
        return kExitFailure;
    } catch (const std::exception& e) {
        Say(io, command->name, io.workingOn, e.what());
        return kExitFailure;
    } catch (...) {
        Say(io, command->name, io.workingOn, "an unexpected failure");
        return kExitFailure;
    }
    return FlushOutput(io, command->name, code);
}

}  // namespace kelvas::cli
