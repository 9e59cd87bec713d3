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
int ErrorNumberFromErrno(int errnoValue);

// The windows show only the number, but a message that names the reason
// needs the system's own: the errno that the last ErrorNumberFromErrno call
// of this thread turned into `errorNumber`, or 0 when that number did not
// come from there. ForgetSystemErrno starts afresh before an operation.
int SystemErrnoBehind(int errorNumber);
void ForgetSystemErrno();

// Records `errnoValue` as the reason behind `errorNumber` where the program
// itself refused with a system's word for it (a file too large to read), or
// 0 for a refusal of its own; returns `errorNumber`.
int NoteSystemErrno(int errorNumber, int errnoValue);

}  // namespace kelvas
