// SPDX-License-Identifier: Apache-2.0
#pragma once
// A form's Country as a C32 country: its ISO 3166 two-letter code, its name
// as C32 spells it, or a common English name or alias of it (kCountryAliases
// in the .cpp: "UK", "USA", "Holland", "Russia", ...).

#include <string_view>

#include "csr/vocabulary.h"

namespace kelvas::csr {

// The C32 entry (in `countries`, the C32 in use), or nullptr when the text
// names no country the program knows. Case, accents and blanks do not matter.
const VocabularyEntry* FindCountry(std::string_view text, const Vocabulary& countries = kC32);

}  // namespace kelvas::csr
