// SPDX-License-Identifier: Apache-2.0
#pragma once
// Finding what a save that was written over a file in place, and interrupted
// there (a crash, kill -9), left beside the form: the complete new form under
// InterruptedSaveCopyName (safe_file.h). Open and the conversion name it, so
// that the user knows where his form is.

#include <string>

namespace kelvas {

// The copy beside the form file at `path` (beside the file a link leads
// to), when there is one and it is not the form itself byte for byte: its
// path; else "".
std::string InterruptedSaveCopyOf(const std::string& path);

// The warning that names it.
std::string InterruptedSaveText(const std::string& path, const std::string& copy);

}  // namespace kelvas
