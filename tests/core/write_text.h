// SPDX-License-Identifier: Apache-2.0
#pragma once
// The safe-file tests' way of putting a text into a file: through the
// replacement under test, with its error number as the result.

#include <ostream>
#include <string>

#include "core/safe_file.h"

namespace kelvas::testing {

inline int WriteText(const std::string& path, const std::string& text) {
    return ReplaceFileAtomically(path,
                                 [&](std::ostream& out) {
                                     out << text;
                                     return 0;
                                 })
        .number;
}

}  // namespace kelvas::testing
