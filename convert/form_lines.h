// SPDX-License-Identifier: Apache-2.0
#pragma once
// FormLines, the working storage of the conversion, and the reading of one
// form file into it.

#include <string>
#include <string_view>

#include "core/form_reader.h"

namespace kelvas {

// Kept by the converter window while it is open and reused for every file of
// a run and for later runs, so that a run allocates nothing per form.
struct FormLines {
    FormFileReader form;  // the form file being converted, its fields as raw bytes
    std::string output;   // records made but not yet written to the exchange file
    int errnoValue = 0;   // why the last file could not be opened or read, if so
};

enum class FormReadResult {
    Compatible,
    // too few data lines, no end line in its place, a line that cannot be
    // cut, or a file or line beyond the reader's bounds
    Incompatible,
    Unreadable,  // the file itself cannot be opened or read: missing, not allowed, no regular file
    // the machine failed to open or read it (descriptors, memory, the device;
    // errnoValue says which): no fault of the form, so a run must stop
    MachineFailure,
};

// Reads the form file at `path` into `lines.form`. A compatible form's lone
// line feeds have become blanks.
FormReadResult ReadFormLines(const std::string& path, FormLines& lines);

// The same for a form file's bytes already in memory.
FormReadResult ReadFormLinesFromBytes(std::string_view bytes, FormLines& lines);

}  // namespace kelvas
