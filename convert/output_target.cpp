// SPDX-License-Identifier: Apache-2.0
// The identity test of a conversion's output against its forms (POSIX).
#include "convert/output_target.h"

#include <sys/stat.h>

namespace kelvas {

bool IsOneOfTheForms(const std::string& outputPath, const std::string& sourceDir,
                     const std::vector<std::string>& fileList) {
    struct stat output;
    // An output that is not there yet cannot be a form.
    if (::stat(outputPath.c_str(), &output) != 0) return false;
    for (const std::string& name : fileList) {
        struct stat form;
        if (::stat((sourceDir + name).c_str(), &form) == 0 && form.st_dev == output.st_dev &&
            form.st_ino == output.st_ino) {
            return true;
        }
    }
    return false;
}

}  // namespace kelvas
