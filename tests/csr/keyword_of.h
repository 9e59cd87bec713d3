// SPDX-License-Identifier: Apache-2.0
#pragma once
// A record's keyword of one type as one comparable text.

#include <string>

#include "csr/record.h"

namespace kelvas::testing {

// "type=code:label" of the record's keyword of `type` ("type=:text" for a
// text keyword), or "" when it has none.
inline std::string KeywordOf(const csr::CsrRecord& record, const std::string& type) {
    for (const csr::Keyword& k : record.keywords) {
        if (k.type == type) return type + "=" + k.code + ":" + k.label;
    }
    return "";
}

}  // namespace kelvas::testing
