// SPDX-License-Identifier: Apache-2.0
// The set of vocabularies in use, and the imported ones it owns.
#include "csr/vocabulary_set.h"

#include "core/error_words.h"
#include "csr/collections.h"
#include "csr/vocabulary_store.h"

namespace kelvas::csr {
namespace {

// Holds the vocabulary in use for each collection as a pointer, placed in the order of
// Collections(): the snapshot's at first, and after Use that of a LoadedVocabulary the set owns.
// Of and Use turn an id into its position here; an unknown id gives the collection count, which
// they take as no match. LoadVocabularySet reads the installed file of each collection in turn,
// hands a good one to Use and stops at the first that cannot be used.
std::size_t SlotOf(std::string_view id) {
    const std::span<const CollectionInfo> collections = Collections();
    for (std::size_t i = 0; i < collections.size(); ++i) {
        if (collections[i].id == id) return i;
    }
    return collections.size();
}

}  // namespace

LoadedVocabulary::LoadedVocabulary(ImportedCollection collection, std::string_view title)
    : data_(std::move(collection)), title_(title) {
    std::size_t alternatives = 0;
    for (const ImportedConcept& c : data_.concepts) alternatives += c.altLabels.size();
    // Sized once: the entries' views point into these vectors.
    altLabels_.reserve(alternatives);
    entries_.reserve(data_.concepts.size());
    for (const ImportedConcept& c : data_.concepts) {
        // Where this concept's labels begin: concepts with 2, 0 and 3 labels start at 0, 2 and 2.
        const std::size_t first = altLabels_.size();
        for (const std::string& a : c.altLabels) altLabels_.emplace_back(a);
        entries_.push_back({.code = c.code,
                            .label = c.label,
                            .country = c.country,
                            .altLabels = std::span(altLabels_).subspan(first, c.altLabels.size()),
                            .deprecated = c.deprecated});
    }
    vocabulary_ = {data_.id, title_, data_.date, entries_};
}

// The body runs before the members are destroyed, so the index is forgotten while the entries
// still exist.
LoadedVocabulary::~LoadedVocabulary() {
    ForgetIndex(vocabulary_);
}

VocabularySet::VocabularySet() {
    const std::span<const CollectionInfo> collections = Collections();
    // at() throws should Collections() outgrow the array.
    for (std::size_t i = 0; i < collections.size(); ++i) inUse_.at(i) = collections[i].snapshot;
}

const Vocabulary* VocabularySet::Of(std::string_view id) const {
    const std::size_t slot = SlotOf(id);
    return slot < inUse_.size() ? inUse_.at(slot) : nullptr;
}

void VocabularySet::Use(ImportedCollection collection) {
    const std::size_t slot = SlotOf(collection.id);
    if (slot >= inUse_.size()) return;
    const CollectionInfo& info = Collections()[slot];
    // A collection is cited by the title the records have always given it
    // (no record cites C77).
    const std::string_view title = info.snapshot != nullptr ? info.snapshot->title : "";
    // A second import of the same collection is added, not swapped in, so pointers handed out
    // earlier stay valid. The objects sit behind unique_ptr, so growth of the vector does not move
    // them.
    loaded_.push_back(std::make_unique<LoadedVocabulary>(std::move(collection), title));
    inUse_.at(slot) = &loaded_.back()->Get();
}

const VocabularySet& CompiledVocabularies() {
    static const VocabularySet compiled;
    return compiled;
}

std::string LoadVocabularySet(VocabularySet& set) {
    for (const CollectionInfo& c : Collections()) {
        InstalledRead read = ReadInstalledCollection(c.id);
        // A result with neither a collection, an error nor a problem means none is imported, and
        // the snapshot stays.
        if (read.installed) {
            set.Use(std::move(read.installed->collection));
        } else if (read.error || !read.problem.empty()) {
            return InstalledCollectionPath(c.id) + ": " +
                   (read.problem.empty() ? ReasonWords(read.error) : read.problem);
        }
    }
    return "";
}

}  // namespace kelvas::csr
