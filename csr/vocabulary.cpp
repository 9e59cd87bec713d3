// SPDX-License-Identifier: Apache-2.0
// Look-ups in the vocabularies, compiled in or imported.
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

// Never destroyed: a vocabulary that outlives them (a static set of imported
// ones) still drops its index at exit.
std::mutex& IndexMutex() {
    static auto* mutex = new std::mutex;
    return *mutex;
}

std::map<const Vocabulary*, Index>& Indexes() {
    static auto* indexes = new std::map<const Vocabulary*, Index>;
    return *indexes;
}

void Add(std::unordered_map<std::string, Entries>& index, const std::string& key,
         const VocabularyEntry* entry) {
    Entries& entries = index[key];
    // An alternative label equal to the label, or to another, names it once.
    if (entries.empty() || entries.back() != entry) entries.push_back(entry);
}

const Index& IndexOf(const Vocabulary& vocabulary) {
    std::lock_guard lock(IndexMutex());
    auto [it, fresh] = Indexes().try_emplace(&vocabulary);
    if (fresh) {
        for (const VocabularyEntry& entry : vocabulary.entries) {
            const std::string key = LookupKey(entry.label);
            Add(it->second.byLabel, key, &entry);
            Add(it->second.byLabelWithoutPrefix, WithoutVesselPrefix(key), &entry);
            for (std::string_view alternative : entry.altLabels) {
                const std::string altKey = LookupKey(alternative);
                Add(it->second.byLabel, altKey, &entry);
                Add(it->second.byLabelWithoutPrefix, WithoutVesselPrefix(altKey), &entry);
            }
            it->second.byCode.emplace(entry.code, &entry);
        }
    }
    return it->second;
}

// The entries a key names; a deprecated entry only where no current one has
// the name, so that a renamed or replaced entry does not make its successor
// ambiguous.
LookupResult Find(const std::unordered_map<std::string, Entries>& index, const std::string& key) {
    if (key.empty()) return {};
    auto it = index.find(key);
    if (it == index.end()) return {};
    LookupResult current;
    for (const VocabularyEntry* e : it->second) {
        if (!e->deprecated) current.matches.push_back(e);
    }
    return current.matches.empty() ? LookupResult{it->second} : current;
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

LookupResult FindPort(const Vocabulary& ports, std::string_view name, std::string_view countryCode,
                      const Vocabulary& countries) {
    LookupResult found = FindByLabel(ports, name);
    if (found.matches.size() < 2 || countryCode.empty()) return found;
    LookupResult inCountry;
    for (const VocabularyEntry* e : found.matches) {
        const LookupResult country = FindByLabel(countries, e->country);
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

void ForgetIndex(const Vocabulary& vocabulary) {
    std::lock_guard lock(IndexMutex());
    Indexes().erase(&vocabulary);
}

}  // namespace kelvas::csr
