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
    // Other names the list gives the entry; they find it as its label does.
    std::span<const std::string_view> altLabels = {};
    // Withdrawn from the list: found, so that an old form is understood, but
    // never written into a record.
    bool deprecated = false;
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

// Entries whose label or an alternative label has the text's look-up key;
// where current and deprecated entries have it, the current ones only. The
// first look-up in a vocabulary builds its index.
LookupResult FindByLabel(const Vocabulary& vocabulary, std::string_view text);

// A ship by its name: as FindByLabel, and where no label matches, the name
// and the labels compared without their vessel prefixes ("RRS Charles
// Darwin" finds "Charles Darwin").
LookupResult FindShip(const Vocabulary& platforms, std::string_view name);

// A port by its name: as FindByLabel; where several ports have the name,
// those whose country is the C32 country `countryCode` (in `countries`)
// when that leaves any.
LookupResult FindPort(const Vocabulary& ports, std::string_view name, std::string_view countryCode,
                      const Vocabulary& countries = kC32);

// The entry with exactly this code, deprecated or not, or nullptr.
const VocabularyEntry* FindByCode(const Vocabulary& vocabulary, std::string_view code);

// Drops the index of a vocabulary that is about to go, so that another
// built later at the same address gets its own (LoadedVocabulary).
void ForgetIndex(const Vocabulary& vocabulary);

}  // namespace kelvas::csr
