// SPDX-License-Identifier: Apache-2.0
#pragma once
// The form file TLVnn.OUR: 276 lines, one field a line in record-position
// order, with header, separator and end lines. Windows-1252 text, CR LF.

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "core/cruise_form.h"
#include "core/file_bytes.h"
#include "core/form_reader.h"

namespace kelvas {

inline constexpr const char* kFormatWarning = "WARNING! Input File not correctly Formatted";

struct ReadResult {
    // 0; the number of the file's own fault when it could not be read (as
    // ReadFileBytes gives it, kErrPathFileAccess for a file or line beyond
    // the bounds); or kErrInvalidArgument for a data line shorter than 2
    // characters.
    int error = 0;
    FileBytesResult file;  // why the file could not be read, when it could not
    bool warning = false;  // after a clean read: the last line does not begin with "41"
    int fieldsStored = 0;

    // The failure with the system's reason where the file gave one.
    IoError Error() const { return {error, file.errnoValue}; }
};

// Fills the record from what `reader` has read, by the reading rules; every
// field is written through CruiseForm::SetText in record-position order, so
// the page checks run as it reads. The caller shows kFormatWarning when
// `warning` is set.
ReadResult StoreFormFile(const FormFileReader& reader, CruiseForm& form);

// Reads the file at `path` into the record. Nothing is stored when the file
// cannot be read.
ReadResult ReadFormFile(const std::string& path, CruiseForm& form);

// Reads a form file's bytes already in memory (standard input) into the record.
ReadResult ReadFormBytes(std::string_view bytes, CruiseForm& form);

// Cuts each time-series row's RP field to its first code, its first three
// characters, through SetText, so that the page checks see the shortened text
// and may change it further. Save does this before the form is written.
void CutTimeSeriesCodes(CruiseForm& form);

// Where the file of a form would break the bounds the reader keeps
// (form_reader.h), so that Open would refuse what Save wrote.
struct FormFileOverflow {
    // The first field whose line would be too long; none when every line
    // fits and the file as a whole is too large.
    std::optional<FieldRef> field;
    std::size_t size = 0;   // the field's characters as written, or the file's bytes
    std::size_t limit = 0;  // the most there is room for
};

// Largest text of one field that a form file holds: its line less the
// record type and the blank. One character is one byte in the file.
inline constexpr std::size_t kMaxFieldFileChars = kMaxFormLineBytes - 3;

// Whether `form` can be saved so that it reads back; the overflow if not.
std::optional<FormFileOverflow> FindFormFileOverflow(const CruiseForm& form);

// Writes the whole record (276 lines) and nothing else: the form is not
// changed. Line breaks inside a field are written as one blank each so the
// file keeps one line per field. Returns 0, or the error number of a failed
// write.
int WriteFormFile(std::ostream& out, const CruiseForm& form);

}  // namespace kelvas
