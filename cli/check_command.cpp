// SPDX-License-Identifier: Apache-2.0
// kelvas-cli check: the messages opening each form would show.
#include <algorithm>
#include <cerrno>
#include <ostream>

#include "cli/commands.h"
#include "cli/form_input.h"
#include "cli/messages.h"
#include "cli/recording_platform.h"
#include "convert/form_file_list.h"
#include "core/error_numbers.h"
#include "core/error_words.h"
#include "core/form_commands.h"
#include "core/json_string.h"
#include "core/text.h"
#include "pages/form_rules.h"

namespace kelvas::cli {
namespace {

// What one form gave: its messages, or why it cannot be read.
struct FormCheck {
    std::vector<Message> messages;
    std::string unreadable;  // the reason, in the system's words where it has them
    bool isDirectory = false;

    int Exit() const {
        if (!unreadable.empty()) return kExitUsage;
        return messages.empty() ? kExitOk : kExitFailure;
    }
};

FormCheck Unreadable(const IoError& error) {
    FormCheck check;
    check.unreadable = ReasonWords(error);
    check.isDirectory = error.errnoValue == EISDIR;
    return check;
}

FormCheck CheckForm(const std::string& name, Io& io) {
    // A fresh record for every file, as at start-up, with the same checks
    // the page windows run.
    CruiseForm form;
    RecordingPlatform platform;
    FormRules rules(form, platform);
    io.workingOn = InputName(name);
    const IoError error = LoadForm(name, form, platform, io);
    if (error && error.number != kErrInvalidArgument) return Unreadable(error);
    // Open reports a short data line after the messages reading gave.
    if (error.number == kErrInvalidArgument) {
        platform.messages.push_back(Notice(ErrorText(error.number)));
    }
    FormCheck check;
    check.messages = std::move(platform.messages);
    return check;
}

// {"file": NAME, "status": ..., "exit": N, "messages": [...], "error": ...}
void PrintJson(Io& io, const std::string& name, const FormCheck& check) {
    static constexpr const char* kStatus[] = {"clean", "messages", "unreadable"};
    std::string line = "{\"file\": ";
    AppendJsonString(line, name);
    line += std::string(", \"status\": \"") + kStatus[check.Exit()] + "\", \"exit\": ";
    line += static_cast<char>('0' + check.Exit());
    line += ", \"messages\": [";
    for (std::size_t i = 0; i < check.messages.size(); ++i) {
        if (i > 0) line += ", ";
        AppendJsonString(line, OneLine(check.messages[i].text));
    }
    line += "]";
    if (!check.unreadable.empty()) {
        line += ", \"error\": ";
        AppendJsonString(line, check.unreadable);
    }
    io.out << line << "}\n";
}

}  // namespace

int RunCheck(const Invocation& call, Io& io) {
    const bool json = call.Flag("json");
    int exit = kExitOk;
    auto report = [&](const std::string& name, const FormCheck& check) {
        exit = std::max(exit, check.Exit());
        if (json) return PrintJson(io, name, check);
        if (!check.unreadable.empty()) {
            Say(io, call.command->name, InputName(name), check.unreadable);
            return;
        }
        for (const Message& m : check.messages) {
            Tell(io.out, InputName(name), m.text);
        }
    };
    for (const std::string& operand : call.operands) {
        // A form is read at once; only what cannot be read as one is looked
        // at as a directory, so that a form costs no more than its reading.
        FormCheck check = CheckForm(operand, io);
        if (!check.isDirectory) {
            report(operand, check);
            continue;
        }
        const FormFileListing listing = ListFormFiles(operand);
        if (listing.error != 0) {
            report(operand, Unreadable(listing.Error()));
            continue;
        }
        if (listing.names.empty()) {
            Say(io, call.command->name, InputName(operand), "holds no form files");
        }
        const std::string dir = SourceDirOf(operand);
        for (const std::string& file : listing.names) {
            const std::string path = dir + file;
            report(path, CheckForm(path, io));
            // Nobody reads on: a closed pipe (check DIR | head) ends the run.
            if (!io.out) break;
        }
    }
    return exit;
}

}  // namespace kelvas::cli
