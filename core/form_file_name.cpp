// SPDX-License-Identifier: Apache-2.0
// The names of form files.
#include "core/form_file_name.h"

#include "core/text.h"

namespace kelvas {

// Recognises and builds form file names; the exact length, 3 + 2 + 4 = 9 characters, leaves just
// two between prefix and extension.
bool MatchesFormFilePattern(std::string_view name) {
    const std::size_t chars = kFormFilePrefix.size() + 2 + kFormFileExtension.size();
    return CharCount(name) == chars &&
           ToLower(LeftChars(name, kFormFilePrefix.size())) == ToLower(kFormFilePrefix) &&
           ToLower(RightChars(name, kFormFileExtension.size())) == ToLower(kFormFileExtension);
}

std::string ProposedFileName(const std::string& formId) {
    std::string name = std::string(kFormFilePrefix) + formId + std::string(kFormFileExtension);
    // Form ID "A/" gives "TLVA_.OUR"; an ID of another length is not refused here.
    for (char& c : name) {
        if (c == '/' || c == '\\' || c == '\0') c = '_';
    }
    return name;
}

}  // namespace kelvas
