// SPDX-License-Identifier: Apache-2.0
// kelvas-cli check: the messages opening each form would show.
#include <ostream>

#include "cli/commands.h"
#include "cli/form_input.h"
#include "cli/messages.h"
#include "cli/recording_platform.h"
#include "core/error_numbers.h"
#include "core/form_commands.h"
#include "pages/form_rules.h"

namespace kelvas::cli {

int RunCheck(const Invocation& call, Io& io) {
    bool anyMessage = false, anyUnreadable = false;
    for (const std::string& name : call.operands) {
        // A fresh record for every file, as at start-up, with the same checks
        // the page windows run.
        CruiseForm form;
        RecordingPlatform platform;
        FormRules rules(form, platform);
        ForgetSystemErrno();
        io.workingOn = InputName(name);
        int error = LoadForm(name, form, platform, io);
        if (error != 0 && error != kErrInvalidArgument) {
            Fail(io, call, InputName(name), error);
            anyUnreadable = true;
            continue;
        }
        // Open reports a short data line after the messages reading gave.
        if (error == kErrInvalidArgument) platform.messages.push_back(Notice(ErrorText(error)));
        for (const Message& m : platform.messages) {
            io.out << InputName(name) << ": " << OneLine(m.text) << "\n";
        }
        anyMessage = anyMessage || !platform.messages.empty();
    }
    if (anyUnreadable) return kExitUsage;
    return anyMessage ? kExitFailure : kExitOk;
}

}  // namespace kelvas::cli
