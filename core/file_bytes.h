// SPDX-License-Identifier: Apache-2.0
#pragma once
// Reading a whole input file (a form, a JSON file) the program was asked to
// read: opened once without blocking, accepted only when it is a regular file,
// and never read beyond a bound, so that a pipe, a device or a huge file can
// neither hang the program nor exhaust its memory.

#include <cstddef>
#include <string>

#include "core/io_error.h"

namespace kelvas {

// Well above any real form (a full one is under 64 KiB) or its JSON.
inline constexpr std::size_t kMaxInputFileBytes = std::size_t{1} << 20;

enum class FileFault {
    None,
    System,      // opening or reading failed; errnoValue says why
    NotRegular,  // a directory, pipe, device or socket
    TooLarge,    // more than the bound
};

struct FileBytesResult {
    FileFault fault = FileFault::None;
    // Why, in the system's words: the errno of FileFault::System; EISDIR
    // for a directory and EFBIG for a file beyond the bound, which the
    // program refuses itself; else 0.
    int errnoValue = 0;
    int error = 0;  // the error number shown for it (error_numbers.h), 0 when read

    bool Ok() const { return fault == FileFault::None; }
    IoError Error() const { return {error, errnoValue}; }
};

// Reads the file at `path` whole into `bytes`, reusing its capacity. On any
// fault `bytes` is left empty. A missing file or directory gives the numbers
// ProbeFileForReading gives; a file that is not regular, or larger than
// `maxBytes`, kErrPathFileAccess.
FileBytesResult ReadFileBytes(const std::string& path, std::string& bytes,
                              std::size_t maxBytes = kMaxInputFileBytes);

// True when a failed open or read says the machine is short of something
// (descriptors, memory) or its device failed, rather than that the file
// itself cannot be read: a batch run must stop on these, not skip the file.
bool IsResourceFailure(int errnoValue);

}  // namespace kelvas
