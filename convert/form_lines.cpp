// SPDX-License-Identifier: Apache-2.0
// Reading one form file for the conversion.
#include "convert/form_lines.h"

namespace kelvas {
namespace {

FormReadResult Judge(const FileBytesResult& file, FormLines& lines) {
    lines.errnoValue = file.errnoValue;
    switch (file.fault) {
        case FileFault::None:
            break;
        case FileFault::System:
            return IsResourceFailure(file.errnoValue) ? FormReadResult::MachineFailure
                                                      : FormReadResult::Unreadable;
        case FileFault::NotRegular:
            return FormReadResult::Unreadable;
        case FileFault::TooLarge:
            return FormReadResult::Incompatible;
    }
    if (!lines.form.IsWholeForm()) return FormReadResult::Incompatible;
    // Our own writer never leaves one, but a foreign file's line feed would
    // end an exchange line without its carriage return.
    lines.form.LineFeedsToBlanks();
    return FormReadResult::Compatible;
}

}  // namespace

FormReadResult ReadFormLines(const std::string& path, FormLines& lines) {
    return Judge(lines.form.ReadPath(path), lines);
}

FormReadResult ReadFormLinesFromBytes(std::string_view bytes, FormLines& lines) {
    return Judge(lines.form.ReadBytes(bytes), lines);
}

}  // namespace kelvas
