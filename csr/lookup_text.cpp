// SPDX-License-Identifier: Apache-2.0
// Look-up keys: folded, lower case, blanks made one.
#include "csr/lookup_text.h"

#include <algorithm>
#include <array>

#include "core/ascii_fold.h"
#include "core/text.h"

namespace kelvas::csr {
namespace {

// The abbreviations written before a ship's name, with their points and
// slashes left out ("R/V" and "R.V." are "rv"): research, fishery and
// naval vessels, motor and sailing ships in the languages of the forms.
constexpr std::array<std::string_view, 26> kVesselPrefixes = {
    "rv",   "rrs", "nrv", "frv",  "orv",  "srv",   "rsv",  "rvib",  "fs",
    "ffs",  "fk",  "hms", "hmcs", "ccgs", "uscgc", "usns", "noaas", "hnlms",
    "hdms", "knm", "mv",  "ms",   "mts",  "sv",    "sy",   "fv",
};

// Where a key's words part: a blank, and any control character (a tab, a
// line break) a label or a form's text may hold. Wider than a blank field's
// rule (core's IsBlank, spaces only), as a label read with a tab in it is
// still the same name.
bool PartsWords(unsigned char c) {
    return c <= 0x20 || c == 0x7F;
}

}  // namespace

std::string LookupKey(std::string_view text) {
    const std::string folded = ToLower(FoldLatinToAscii(text));
    std::string key;
    key.reserve(folded.size());
    bool blank = false;
    for (char c : folded) {
        if (PartsWords(static_cast<unsigned char>(c))) {
            blank = !key.empty();
            continue;
        }
        if (blank) key += ' ';
        blank = false;
        key += c;
    }
    return key;
}

std::string WithoutVesselPrefix(std::string_view key) {
    const std::size_t blank = key.find(' ');
    if (blank == std::string_view::npos) return std::string(key);
    std::string word;
    for (char c : key.substr(0, blank)) {
        if (c != '.' && c != '/') word += c;
    }
    const bool prefix =
        std::find(kVesselPrefixes.begin(), kVesselPrefixes.end(), word) != kVesselPrefixes.end();
    return std::string(prefix ? key.substr(blank + 1) : key);
}

}  // namespace kelvas::csr
