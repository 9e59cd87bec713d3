// SPDX-License-Identifier: Apache-2.0
#pragma once
// Where a conversion's output may go: never onto one of the forms it reads.

#include <string>
#include <vector>

namespace kelvas {

// True when `outputPath` is one of the files `sourceDir` + name, by the file
// itself rather than its spelling: through a symbolic or hard link, or a
// path of another shape ("dir/../dir/TLVAB.OUR"), it is still that form.
bool IsOneOfTheForms(const std::string& outputPath, const std::string& sourceDir,
                     const std::vector<std::string>& fileList);

}  // namespace kelvas
