// Words for the error numbers kelvas-cli reports.
#include "cli/error_text.h"

#include "core/error_numbers.h"

namespace kelvas::cli {
namespace {

// Turns an error number into words by a linear search of a small constant table, and falls back to
// the bare number when no row matches.
struct ErrorWord {
    int number;
    const char* words;
};

constexpr ErrorWord kErrorWords[] = {
    {kErrInvalidArgument, "not a form file: a data line is shorter than 2 characters"},
    {kErrFileNotFound, "file not found"},
    {kErrDeviceIo, "input/output error"},
    {kErrDiskFull, "disk full"},
    {kErrPermissionDenied, "permission denied"},
    {kErrPathFileAccess, "path/file access error"},
    {kErrPathNotFound, "path not found"},
};

}  // namespace

std::string DescribeError(int errorNumber) {
    // The first matching row wins, so a second row for the same number would never be reached.
    for (const ErrorWord& e : kErrorWords) {
        if (e.number == errorNumber) {
            return std::string(e.words) + " (error " + std::to_string(errorNumber) + ")";
        }
    }
    return "error " + std::to_string(errorNumber);
}

}  // namespace kelvas::cli
