// SPDX-License-Identifier: Apache-2.0
#pragma once
// The vocabulary server's collections the records take codes from, by the
// name the server gives them, with the compiled-in snapshot of each.

#include <span>
#include <string>
#include <string_view>

#include "csr/vocabulary.h"

namespace kelvas::csr {

struct CollectionInfo {
    std::string_view id;             // "C38", as in the server's URIs
    std::string_view what;           // "ports"
    const Vocabulary* snapshot;      // compiled in; nullptr for C77
    std::string_view withoutImport;  // what stands in when nothing is imported
};

// In the order vocab list shows them.
std::span<const CollectionInfo> Collections();

// The collection named `id` (letters in any case), or nullptr.
const CollectionInfo* FindCollection(std::string_view id);

// "C17, C38, C32, L06, L18, L08 or C77", for messages.
const std::string& CollectionNames();

}  // namespace kelvas::csr
