// SPDX-License-Identifier: Apache-2.0
// kelvas-cli export: a form file as JSON on standard output.
#include <ostream>

#include "cli/commands.h"
#include "cli/form_input.h"
#include "cli/messages.h"
#include "cli/recording_platform.h"
#include "core/form_file.h"
#include "core/form_json.h"

namespace kelvas::cli {

int RunExport(const Invocation& call, Io& io) {
    const std::string& name = call.operands[0];
    // A fresh record as at start-up; no page checks are attached, so nothing
    // but the file decides the texts.
    CruiseForm form;
    RecordingPlatform platform;
    io.workingOn = InputName(name);
    if (int error = LoadForm(name, form, platform, io); error != 0) {
        return Fail(io, call, InputName(name), error);
    }
    const bool warning = !platform.messages.empty();
    io.out << FormToJson(form, warning);
    return kExitOk;
}

}  // namespace kelvas::cli
