// SPDX-License-Identifier: Apache-2.0
// The table of collections.
#include "csr/collections.h"

#include <array>

#include "core/text.h"

namespace kelvas::csr {
namespace {

// Keeps the collections in one fixed table and answers requests for the whole list, a single entry
// or the names as text. Row order is visible outside: it sets both the list order and the wording
// of CollectionNames(). Entries are handed out as pointers into the table, which lasts as long as
// the program.
const std::array<CollectionInfo, 7> kCollections = {{
    {"C17", "ships and platforms", &kC17, "compiled-in snapshot"},
    {"C38", "ports", &kC38, "compiled-in snapshot"},
    {"C32", "countries", &kC32, "compiled-in snapshot"},
    {"L06", "platform classes", &kL06, "compiled-in snapshot"},
    {"L18", "count units", &kL18, "compiled-in snapshot"},
    {"L08", "access restrictions", &kL08, "compiled-in snapshot"},
    // The parameter catalogue's codes are the data categories.
    {"C77", "data categories", nullptr, "parameter catalogue"},
}};

}  // namespace

std::span<const CollectionInfo> Collections() {
    return kCollections;
}

const CollectionInfo* FindCollection(std::string_view id) {
    // Every id in the table is in capitals, so "c38" becomes "C38" before the exact comparison.
    const std::string upper = ToUpper(id);
    for (const CollectionInfo& c : kCollections) {
        if (c.id == upper) return &c;
    }
    return nullptr;
}

const std::string& CollectionNames() {
    static const std::string names = [] {
        std::string text;
        for (std::size_t i = 0; i < kCollections.size(); ++i) {
            // With seven rows, indexes 1 to 5 get a comma and index 6 gets " or ".
            if (i > 0) text += i + 1 == kCollections.size() ? " or " : ", ";
            text += kCollections[i].id;
        }
        return text;
    }();
    return names;
}

}  // namespace kelvas::csr
