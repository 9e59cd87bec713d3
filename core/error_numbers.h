// SPDX-License-Identifier: Apache-2.0
#pragma once
// The error numbers the commands report. A few have a meaning of their own;
// every other failure is shown with the number it maps to here.

namespace kelvas {

inline constexpr int kErrInvalidArgument = 5;  // a form-file line shorter than 2 characters
inline constexpr int kErrOutOfMemory = 7;
inline constexpr int kErrInternal = 51;  // a fault of the program itself
inline constexpr int kErrFileNotFound = 53;
inline constexpr int kErrDiskFull = 61;
inline constexpr int kErrPermissionDenied = 70;
inline constexpr int kErrPathFileAccess = 75;
inline constexpr int kErrPathNotFound = 76;
inline constexpr int kErrDeviceIo = 57;
inline constexpr int kErrDialogCancelled = 32755;

// Maps a C errno value from a failed file operation to the number shown.
// A message that names the reason needs the errno itself: failures travel
// as an IoError (core/io_error.h), which carries both.
int ErrorNumberFromErrno(int errnoValue);

}  // namespace kelvas
