// SPDX-License-Identifier: Apache-2.0
#pragma once
// The words for a failure, one table for every message outside the windows'
// prescribed texts: kelvas-cli's one-line errors and the converter's report
// of an output it could not write say the same thing for the same failure.

#include <string>

#include "core/io_error.h"

namespace kelvas {

// The reason in plain words: the system's own for a system failure ("No such
// file or directory", "No space left on device"), the program's own for a
// form file it cannot make sense of. The same words for the same number.
std::string ErrorWords(int errorNumber);

// The words for a failure that carries its own reason: the system's for its
// errno, else ErrorWords. "File too large" rather than "Input/output error"
// for a write past the size limit.
std::string ReasonWords(const IoError& error);

// The words for an errno value, as the C library's strerror gives them.
std::string SystemErrorWords(int errnoValue);

}  // namespace kelvas
