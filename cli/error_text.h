#pragma once
// Words for the error numbers, for the one-line messages of kelvas-cli.

#include <string>

namespace kelvas::cli {

// "file not found (error 53)", or "error 12" for a number without a word.
std::string DescribeError(int errorNumber);

}  // namespace kelvas::cli
