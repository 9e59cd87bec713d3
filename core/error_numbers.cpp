// SPDX-License-Identifier: Apache-2.0
// Mapping of system errors to the numbers the commands show.
#include "core/error_numbers.h"

#include <cerrno>

namespace kelvas {
namespace {

int NumberFor(int errnoValue) {
    switch (errnoValue) {
        case ENOENT:
        case ENOTDIR:
            // A missing file gives 76 here, never kErrFileNotFound (53); a caller that must tell
            // the two apart has to do so itself.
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
            // EIO lands here, but so would 0, so call this only after a failure.
            return kErrDeviceIo;
    }
}

}  // namespace

int ErrorNumberFromErrno(int errnoValue) {
    return NumberFor(errnoValue);
}

}  // namespace kelvas
