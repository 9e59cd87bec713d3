// SPDX-License-Identifier: Apache-2.0
#pragma once
// The vocabularies a record's codes come from, compiled in (the build
// generates their tables from assets/vocab/), and the ways of finding an
// entry by the text a form holds: equal look-up keys (csr/lookup_text.h),
// never a guess. The look-ups work over the entries only, wherever the
// table comes from.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "csr/lookup_text.h"

namespace kelvas::csr {

struct VocabularyEntry {
    std::string_view code;
    std::string_view label;
    std::string_view country;  // ports: the country's name as the list gives it; else empty
};

struct Vocabulary {
    std::string_view id;        // "C17"
    std::string_view title;     // the thesaurus title a keyword cites
    std::string_view snapshot;  // the snapshot's date (a year, or a full date)
    std::span<const VocabularyEntry> entries;
};

extern const Vocabulary kC17;  // ships and platforms
extern const Vocabulary kC38;  // ports
extern const Vocabulary kL06;  // platform classes
extern const Vocabulary kC32;  // countries
extern const Vocabulary kL18;  // count units
extern const Vocabulary kL08;  // data access restrictions (licences)

struct LookupResult {
    // Every entry the text names; exactly one is a match, none or several
    // are not.
    std::vector<const VocabularyEntry*> matches;
    bool Found() const { return matches.size() == 1; }
};

// Entries whose label has the text's look-up key. The first look-up in a
// vocabulary builds its index.
LookupResult FindByLabel(const Vocabulary& vocabulary, std::string_view text);

// A ship by its name: as FindByLabel, and where no label matches, the name
// and the labels compared without their vessel prefixes ("RRS Charles
// Darwin" finds "Charles Darwin").
LookupResult FindShip(const Vocabulary& platforms, std::string_view name);

// A port by its name: as FindByLabel; where several ports have the name,
// those whose country is the C32 country `countryCode` when that leaves any.
LookupResult FindPort(const Vocabulary& ports, std::string_view name, std::string_view countryCode);

// The entry with exactly this code, or nullptr.
const VocabularyEntry* FindByCode(const Vocabulary& vocabulary, std::string_view code);

}  // namespace kelvas::csr
