// SPDX-License-Identifier: Apache-2.0
#pragma once
// The vocabularies a record's codes come from, compiled in (the build
// generates their tables from assets/vocab/), and the one way of finding an
// entry by the text a form holds: exact after trimming and ignoring case,
// never a guess.

#include <span>
#include <string>
#include <string_view>
#include <vector>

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

// The form of a text that look-ups compare: blanks (also tabs and no-break
// spaces) trimmed at both ends, letters in lower case.
std::string LookupKey(std::string_view text);

struct LookupResult {
    // Every entry whose label equals the text after trimming and ignoring
    // case; exactly one is a match, none or several are not.
    std::vector<const VocabularyEntry*> matches;
    bool Found() const { return matches.size() == 1; }
};

// Finds entries by label. The first look-up in a vocabulary builds its index.
LookupResult FindByLabel(const Vocabulary& vocabulary, std::string_view text);

// The entry with exactly this code, or nullptr.
const VocabularyEntry* FindByCode(const Vocabulary& vocabulary, std::string_view code);

}  // namespace kelvas::csr
