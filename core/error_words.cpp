// SPDX-License-Identifier: Apache-2.0
// The words for each failure.
#include "core/error_words.h"

#include <cerrno>
#include <cstring>

#include "core/error_numbers.h"

namespace kelvas {
namespace {

struct SystemWords {
    int errnoValue;
    const char* words;
};

// The C library's words, written out so that a script sees the same text on
// every system and in every locale.
constexpr SystemWords kSystemWords[] = {
    {ENOENT, "No such file or directory"},
    {ENOTDIR, "Not a directory"},
    {EISDIR, "Is a directory"},
    {EACCES, "Permission denied"},
    {EPERM, "Operation not permitted"},
    {EROFS, "Read-only file system"},
    {ENOSPC, "No space left on device"},
    {EDQUOT, "Disk quota exceeded"},
    {EFBIG, "File too large"},
    {EIO, "Input/output error"},
    {ENAMETOOLONG, "File name too long"},
    {ELOOP, "Too many levels of symbolic links"},
    {EEXIST, "File exists"},
    {EINVAL, "Invalid argument"},
    {EMFILE, "Too many open files"},
    {ENFILE, "Too many open files in system"},
    {ENOMEM, "Cannot allocate memory"},
    {EPIPE, "Broken pipe"},
    {EBADF, "Bad file descriptor"},
    {ENXIO, "No such device or address"},
    {ETXTBSY, "Text file busy"},
    {EBUSY, "Device or resource busy"},
    {EAGAIN, "Resource temporarily unavailable"},
};

struct NumberWords {
    int errorNumber;
    int errnoValue;        // the system failure the number stands for, or 0
    const char* ownWords;  // the program's words when it stands for none
};

// The numbers that are not (or not only) a mapped errno.
constexpr NumberWords kNumberWords[] = {
    {kErrFileNotFound, ENOENT, nullptr},
    {kErrPathNotFound, ENOENT, nullptr},
    {kErrPermissionDenied, EACCES, nullptr},
    {kErrDiskFull, ENOSPC, nullptr},
    {kErrDeviceIo, EIO, nullptr},
    {kErrOutOfMemory, ENOMEM, nullptr},
    {kErrInternal, 0, "an unexpected failure"},
    // Given without an errno only for a device, pipe or socket where a
    // regular file belongs.
    {kErrPathFileAccess, 0, "Not a regular file"},
    {kErrInvalidArgument, 0, "not a form file: a data line is shorter than 2 characters"},
};

}  // namespace

std::string SystemErrorWords(int errnoValue) {
    for (const SystemWords& w : kSystemWords) {
        if (w.errnoValue == errnoValue) return w.words;
    }
    return std::strerror(errnoValue);
}

std::string ErrorWords(int errorNumber) {
    for (const NumberWords& w : kNumberWords) {
        if (w.errorNumber != errorNumber) continue;
        return w.ownWords ? w.ownWords : SystemErrorWords(w.errnoValue);
    }
    return "error " + std::to_string(errorNumber);
}

std::string ReasonWords(const IoError& error) {
    return error.errnoValue != 0 ? SystemErrorWords(error.errnoValue) : ErrorWords(error.number);
}

}  // namespace kelvas
