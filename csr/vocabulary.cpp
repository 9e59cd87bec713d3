// SPDX-License-Identifier: Apache-2.0
// Look-ups in the compiled-in vocabularies.
#include "csr/vocabulary.h"

#include <map>
#include <mutex>
#include <unordered_map>

#include "core/text.h"

namespace kelvas::csr {
namespace {

constexpr std::string_view kNoBreakSpace = "\xC2\xA0";

bool StartsWithBlank(std::string_view s, std::size_t& width) {
    if (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
        width = 1;
        return true;
    }
    if (s.substr(0, kNoBreakSpace.size()) == kNoBreakSpace) {
        width = kNoBreakSpace.size();
        return true;
    }
    return false;
}

bool EndsWithBlank(std::string_view s, std::size_t& width) {
    if (!s.empty() && (s.back() == ' ' || s.back() == '\t')) {
        width = 1;
        return true;
    }
    if (s.size() >= kNoBreakSpace.size() &&
        s.substr(s.size() - kNoBreakSpace.size()) == kNoBreakSpace) {
        width = kNoBreakSpace.size();
        return true;
    }
    return false;
}

struct Index {
    std::unordered_map<std::string, std::vector<const VocabularyEntry*>> byLabel;
    std::unordered_map<std::string_view, const VocabularyEntry*> byCode;
};

const Index& IndexOf(const Vocabulary& vocabulary) {
    static std::mutex mutex;
    static std::map<const Vocabulary*, Index> indexes;
    std::lock_guard lock(mutex);
    auto [it, fresh] = indexes.try_emplace(&vocabulary);
    if (fresh) {
        for (const VocabularyEntry& entry : vocabulary.entries) {
            it->second.byLabel[LookupKey(entry.label)].push_back(&entry);
            it->second.byCode.emplace(entry.code, &entry);
        }
    }
    return it->second;
}

}  // namespace

std::string LookupKey(std::string_view text) {
    std::size_t width = 0;
    while (StartsWithBlank(text, width)) text.remove_prefix(width);
    while (EndsWithBlank(text, width)) text.remove_suffix(width);
    return ToLower(text);
}

LookupResult FindByLabel(const Vocabulary& vocabulary, std::string_view text) {
    const Index& index = IndexOf(vocabulary);
    auto it = index.byLabel.find(LookupKey(text));
    if (it == index.byLabel.end()) return {};
    return {it->second};
}

const VocabularyEntry* FindByCode(const Vocabulary& vocabulary, std::string_view code) {
    const Index& index = IndexOf(vocabulary);
    auto it = index.byCode.find(code);
    return it == index.byCode.end() ? nullptr : it->second;
}

}  // namespace kelvas::csr
