// SPDX-License-Identifier: Apache-2.0
// kelvas-cli import: a form file written from JSON.
#include <optional>
#include <ostream>
#include <string>

#include "cli/commands.h"
#include "cli/form_input.h"
#include "cli/messages.h"
#include "core/cp1252.h"
#include "core/error_numbers.h"
#include "core/file_bytes.h"
#include "core/form_file.h"
#include "core/form_json.h"
#include "core/safe_file.h"

namespace kelvas::cli {
namespace {

// The field as the JSON names it: "p1[19]".
std::string JsonFieldName(FieldRef field) {
    return "p" + std::to_string(field.page) + "[" + std::to_string(field.index) + "]";
}

std::string FormTooLargeText(const FormFileOverflow& overflow) {
    if (overflow.field) {
        return JsonFieldName(*overflow.field) + " holds " + std::to_string(overflow.size) +
               " characters, more than a form file holds in one field (" +
               std::to_string(overflow.limit) + "); nothing written";
    }
    return "the form file would be " + std::to_string(overflow.size) +
           " bytes, more than a form file may be (" + std::to_string(overflow.limit) +
           "); nothing written";
}

std::string ReplacedCharactersText(std::size_t count) {
    return count == 1 ? std::string("1 character that Windows-1252 cannot hold is written as \"?\"")
                      : std::to_string(count) +
                            " characters that Windows-1252 cannot hold are written as \"?\"";
}

}  // namespace

int RunImport(const Invocation& call, Io& io) {
    const std::string& jsonName = call.operands[0];
    const std::string& outName = call.operands[1];
    if (IsTheInputFile(jsonName, outName)) {
        Say(io, call.command->name, OutputName(outName),
            "is the JSON file to import; nothing has been written");
        return kExitFailure;
    }

    // Read once, without blocking, only from a regular file and never beyond
    // the bound, so a pipe or /dev/zero is refused at once.
    std::string json;
    io.workingOn = InputName(jsonName);
    if (const IoError error = ReadInput(jsonName, kMaxFormJsonBytes, json, io)) {
        return Fail(io, call, InputName(jsonName), error);
    }
    FormTexts texts;
    if (std::string problem = ParseFormJson(json, texts); !problem.empty()) {
        Say(io, call.command->name, InputName(jsonName), problem);
        return kExitFailure;
    }
    CruiseForm form;
    ApplyFormTexts(texts, form);
    CutTimeSeriesCodes(form);  // as Save does
    // What export and convert could not read back is not written.
    if (std::optional<FormFileOverflow> overflow = FindFormFileOverflow(form)) {
        Say(io, call.command->name, InputName(jsonName), FormTooLargeText(*overflow));
        return kExitFailure;
    }
    // The file holds Windows-1252: say where a character is lost.
    for (int n = 0; n < kRecordFieldCount; ++n) {
        const FieldRef field = FieldAtRecordPosition(n);
        std::size_t replaced = 0;
        Utf8ToCp1252(form.Text(field), &replaced);
        if (replaced > 0) {
            Say(io, call.command->name, InputName(jsonName),
                JsonFieldName(field) + ": " + ReplacedCharactersText(replaced));
        }
    }
    if (outName == kStdStreamName) {
        io.workingOn = OutputName(outName);
        // A failed write leaves the stream failed, which the flush tells.
        WriteFormFile(io.out, form);
        return FlushOutput(io, call.command->name, kExitOk);
    }
    io.workingOn = OutputName(outName);
    const IoError error = ReplaceFileAtomically(
        outName, [&form](std::ostream& file) { return WriteFormFile(file, form); });
    if (error) return Fail(io, call, OutputName(outName), error);
    return kExitOk;
}

}  // namespace kelvas::cli
