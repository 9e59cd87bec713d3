// SPDX-License-Identifier: Apache-2.0
// Look-ups in the compiled-in vocabularies.
#include "csr/vocabulary.h"

#include <map>
#include <mutex>
#include <unordered_map>

namespace kelvas::csr {
namespace {

using Entries = std::vector<const VocabularyEntry*>;

struct Index {
    std::unordered_map<std::string, Entries> byLabel;
    std::unordered_map<std::string, Entries> byLabelWithoutPrefix;
    std::unordered_map<std::string_view, const VocabularyEntry*> byCode;
};

const Index& IndexOf(const Vocabulary& vocabulary) {
    static std::mutex mutex;
    static std::map<const Vocabulary*, Index> indexes;
    std::lock_guard lock(mutex);
    auto [it, fresh] = indexes.try_emplace(&vocabulary);
    if (fresh) {
        for (const VocabularyEntry& entry : vocabulary.entries) {
            const std::string key = LookupKey(entry.label);
            it->second.byLabel[key].push_back(&entry);
            it->second.byLabelWithoutPrefix[WithoutVesselPrefix(key)].push_back(&entry);
            it->second.byCode.emplace(entry.code, &entry);
        }
    }
    return it->second;
}

LookupResult Find(const std::unordered_map<std::string, Entries>& index, const std::string& key) {
    if (key.empty()) return {};
    auto it = index.find(key);
    return it == index.end() ? LookupResult{} : LookupResult{it->second};
}

}  // namespace

LookupResult FindByLabel(const Vocabulary& vocabulary, std::string_view text) {
    return Find(IndexOf(vocabulary).byLabel, LookupKey(text));
}

LookupResult FindShip(const Vocabulary& platforms, std::string_view name) {
    const Index& index = IndexOf(platforms);
    const std::string key = LookupKey(name);
    LookupResult found = Find(index.byLabel, key);
    if (!found.matches.empty()) return found;
    return Find(index.byLabelWithoutPrefix, WithoutVesselPrefix(key));
}

LookupResult FindPort(const Vocabulary& ports, std::string_view name,
                      std::string_view countryCode) {
    LookupResult found = FindByLabel(ports, name);
    if (found.matches.size() < 2 || countryCode.empty()) return found;
    LookupResult inCountry;
    for (const VocabularyEntry* e : found.matches) {
        const LookupResult country = FindByLabel(kC32, e->country);
        if (country.Found() && country.matches.front()->code == countryCode) {
            inCountry.matches.push_back(e);
        }
    }
    return inCountry.matches.empty() ? found : inCountry;
}

const VocabularyEntry* FindByCode(const Vocabulary& vocabulary, std::string_view code) {
    const Index& index = IndexOf(vocabulary);
    auto it = index.byCode.find(code);
    return it == index.byCode.end() ? nullptr : it->second;
}

}  // namespace kelvas::csr
