// SPDX-License-Identifier: Apache-2.0
// Mapping of system errors to the numbers the commands show.
#include "core/error_numbers.h"

#include <cerrno>

namespace kelvas {
namespace {

struct MappedErrno {
    int errnoValue = 0;
    int errorNumber = 0;
};

thread_local MappedErrno lastMapped;

int NumberFor(int errnoValue) {
    switch (errnoValue) {
        case ENOENT:
        case ENOTDIR:
            return kErrPathNotFound;
        case EACCES:
        case EPERM:
            return kErrPermissionDenied;
        case ENOSPC:
        case EDQUOT:
            return kErrDiskFull;
        case ENOMEM:
            return kErrOutOfMemory;
        case EISDIR:
        case EROFS:
        case ENAMETOOLONG:
        case EEXIST:
        case EINVAL:
            return kErrPathFileAccess;
        default:
            return kErrDeviceIo;
    }
}

}  // namespace

int ErrorNumberFromErrno(int errnoValue) {
    const int number = NumberFor(errnoValue);
    lastMapped = {errnoValue, number};
    return number;
}

int SystemErrnoBehind(int errorNumber) {
    return lastMapped.errorNumber == errorNumber ? lastMapped.errnoValue : 0;
}

void ForgetSystemErrno() {
    lastMapped = {};
}

int NoteSystemErrno(int errorNumber, int errnoValue) {
    lastMapped = {errnoValue, errorNumber};
    return errorNumber;
}

}  // namespace kelvas
