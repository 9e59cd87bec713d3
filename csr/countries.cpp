// SPDX-License-Identifier: Apache-2.0
// Countries by code, by name and by the names people write for them.
#include "csr/countries.h"

#include <array>

#include "core/text.h"

namespace kelvas::csr {
namespace {

// Resolves a country as written to an entry of the vocabulary passed in, trying that vocabulary's
// labels, then the alias table, then a bare two-letter code. All three routes work from one
// look-up key, so an alias text has to be stored exactly as LookupKey would return it. An alias
// gives only a code, which must still be found in the vocabulary in use.
struct CountryAlias {
    std::string_view text;  // a look-up key
    std::string_view code;  // C32
};

// The names forms use where C32 spells the country otherwise, or not at all.
constexpr std::array<CountryAlias, 58> kCountryAliases = {{
    {"uk", "GB"},
    {"u.k.", "GB"},
    {"great britain", "GB"},
    {"britain", "GB"},
    {"england", "GB"},
    {"scotland", "GB"},
    {"wales", "GB"},
    {"northern ireland", "GB"},
    {"united kingdom of great britain and northern ireland", "GB"},
    {"usa", "US"},
    {"u.s.a.", "US"},
    {"u.s.", "US"},
    {"united states of america", "US"},
    {"america", "US"},
    {"holland", "NL"},
    {"the netherlands", "NL"},
    {"russia", "RU"},
    {"ussr", "SUHH"},
    {"soviet union", "SUHH"},
    {"east germany", "DDDE"},
    {"gdr", "DDDE"},
    {"ddr", "DDDE"},
    {"west germany", "DE"},
    {"frg", "DE"},
    {"federal republic of germany", "DE"},
    {"republic of ireland", "IE"},
    {"eire", "IE"},
    {"south korea", "KR"},
    {"republic of korea", "KR"},
    {"north korea", "KP"},
    {"iran", "IR"},
    {"syria", "SY"},
    {"vietnam", "VN"},
    {"laos", "LA"},
    {"taiwan", "TW"},
    {"tanzania", "TZ"},
    {"venezuela", "VE"},
    {"bolivia", "BO"},
    {"moldova", "MD"},
    {"macedonia", "MK"},
    {"north macedonia", "MK"},
    {"czechia", "CZ"},
    {"brunei", "BN"},
    {"ivory coast", "CI"},
    {"cabo verde", "CV"},
    {"micronesia", "FM"},
    {"palestine", "PS"},
    {"vatican", "VA"},
    {"vatican city", "VA"},
    {"falkland islands", "FK"},
    {"faroes", "FO"},
    {"eswatini", "SZ"},
    {"turkiye", "TR"},
    {"the bahamas", "BS"},
    {"the gambia", "GM"},
    {"macao", "MO"},
    {"dr congo", "CD"},
    {"democratic republic of the congo", "CD"},
}};

// Expects a lower-case key: "fr" passes, while "FR" and "f1" do not.
bool IsTwoLetters(std::string_view key) {
    return key.size() == 2 && key[0] >= 'a' && key[0] <= 'z' && key[1] >= 'a' && key[1] <= 'z';
}

}  // namespace

const VocabularyEntry* FindCountry(std::string_view text, const Vocabulary& countries) {
    const std::string key = LookupKey(text);
    if (key.empty()) return nullptr;
    LookupResult byName = FindByLabel(countries, key);
    // Where several entries share the label, the first match is taken.
    if (byName.Found()) return byName.matches.front();
    for (const CountryAlias& alias : kCountryAliases) {
        // The aliases have to come before the two-letter test: "uk" is two letters long, but must
        // lead to GB and not to a search for a code UK. A matching alias ends the search, whatever
        // FindByCode returns.
        if (alias.text == key) return FindByCode(countries, alias.code);
    }
    if (IsTwoLetters(key)) return FindByCode(countries, ToUpper(key));
    return nullptr;
}

}  // namespace kelvas::csr
