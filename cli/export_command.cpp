// SPDX-License-Identifier: Apache-2.0
// kelvas-cli export: form files as JSON on standard output.
#include <ostream>

#include "cli/commands.h"
#include "cli/form_input.h"
#include "cli/messages.h"
#include "cli/recording_platform.h"
#include "core/form_file.h"
#include "core/form_json.h"

namespace kelvas::cli {

int RunExport(const Invocation& call, Io& io) {
    const bool lines = call.Flag("lines");
    // One form is one object, as it always was; a batch says for each
    // object which form it is, in an array or one object a line.
    const bool batch = lines || call.operands.size() > 1;
    const JsonLayout layout = lines ? JsonLayout::OneLine : JsonLayout::Indented;
    int exit = kExitOk;
    bool first = true;
    if (batch && !lines) io.out << "[\n";
    for (const std::string& name : call.operands) {
        // A fresh record as at start-up; no page checks are attached, so
        // nothing but the file decides the texts.
        CruiseForm form;
        RecordingPlatform platform;
        io.workingOn = InputName(name);
        if (const IoError error = LoadForm(name, form, platform, io)) {
            // The others are still exported; the run says it failed.
            exit = Fail(io, call, InputName(name), error);
            continue;
        }
        const bool warning = !platform.messages.empty();
        if (batch && !lines && !first) io.out << ",\n";
        std::string json = FormToJson(form, warning, layout, batch ? name : std::string());
        // Inside the array the object's own closing line break would stand
        // before the comma.
        if (batch && !lines) json.pop_back();
        io.out << json;
        first = false;
        // Nobody reads on: a closed pipe (export ... | head) ends the run.
        if (!io.out) break;
    }
    if (batch && !lines) io.out << (first ? "]\n" : "\n]\n");
    return exit;
}

}  // namespace kelvas::cli
