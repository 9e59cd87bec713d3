#pragma once
// The form file TLVnn.OUR: 276 lines, one field a line in record-position
// order, with header, separator and end lines. Windows-1252 text, CR LF.

#include <istream>
#include <ostream>
#include <string>

#include "core/cruise_form.h"

namespace kelvas {

inline constexpr const char* kFormatWarning = "WARNING! Input File not correctly Formatted";

struct ReadResult {
    // 0, kErrInvalidArgument for a data line shorter than 2 characters, or
    // kErrDeviceIo when the stream itself failed while reading.
    int error = 0;
    bool warning = false;  // after a clean read: the last line does not begin with "41"
    int fieldsStored = 0;
};

// Fills the record from the stream by the reading rules; every field is
// written through CruiseForm::SetText, so the page checks run as it reads.
// The caller shows kFormatWarning when `warning` is set.
ReadResult ReadFormFile(std::istream& in, CruiseForm& form);

// Writes the whole record (276 lines). Cuts each page-4 RP field to its first
// three characters first, through SetText. Line breaks inside a field are
// written as one blank each so the file keeps one line per field. Returns 0,
// or the error number of a failed write.
int WriteFormFile(std::ostream& out, CruiseForm& form);

}  // namespace kelvas
