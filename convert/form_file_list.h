// SPDX-License-Identifier: Apache-2.0
#pragma once
// The form files of a directory, as the converter window's hidden file list
// and kelvas-cli convert both see them.

#include <string>
#include <string_view>
#include <vector>

#include "core/form_file_name.h"
#include "core/io_error.h"

namespace kelvas {

struct FormFileListing {
    std::vector<std::string> names;  // bare file names, sorted by name regardless of case
    int error = 0;                   // 0, or the error number when the directory cannot be read
    int errnoValue = 0;              // and the system's reason

    IoError Error() const { return {error, errnoValue}; }
};

// The regular files (or links to them) of `directory` whose names match.
FormFileListing ListFormFiles(const std::string& directory);

// `directory` ending with the platform's path separator, the form in which
// the conversion builds its paths.
std::string SourceDirOf(std::string directory);

}  // namespace kelvas
