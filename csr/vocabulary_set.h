// SPDX-License-Identifier: Apache-2.0
#pragma once
// The vocabularies a run of the record writer uses: each collection's
// compiled-in snapshot, or the collection the user imported in its place.
// Built once by the program and handed to everything that looks codes up,
// so that a record, its checks and its citations agree on one set.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "csr/skos_collection.h"
#include "csr/vocabulary.h"

namespace kelvas::csr {

// A vocabulary read at run time, owning its texts.
class LoadedVocabulary {
  public:
    // `title` is what the records cite it as: the snapshot's title.
    LoadedVocabulary(ImportedCollection collection, std::string_view title);
    ~LoadedVocabulary();
    LoadedVocabulary(const LoadedVocabulary&) = delete;
    LoadedVocabulary& operator=(const LoadedVocabulary&) = delete;

    const Vocabulary& Get() const { return vocabulary_; }

  private:
    ImportedCollection data_;
    std::string title_;
    std::vector<std::string_view> altLabels_;
    std::vector<VocabularyEntry> entries_;
    Vocabulary vocabulary_;
};

class VocabularySet {
  public:
    // The compiled-in snapshots; no C77 but the parameter catalogue.
    VocabularySet();

    const Vocabulary& C17() const { return *inUse_[0]; }
    const Vocabulary& C38() const { return *inUse_[1]; }
    const Vocabulary& C32() const { return *inUse_[2]; }
    const Vocabulary& L06() const { return *inUse_[3]; }
    const Vocabulary& L18() const { return *inUse_[4]; }
    const Vocabulary& L08() const { return *inUse_[5]; }
    // The imported data categories, or nullptr: the parameter catalogue's
    // codes and names are the categories then.
    const Vocabulary* C77() const { return inUse_[6]; }

    // The one in use for `id` ("C38"); nullptr for C77 when none is imported.
    const Vocabulary* Of(std::string_view id) const;

    // Uses `collection` in place of the snapshot of its name.
    void Use(ImportedCollection collection);

  private:
    std::array<const Vocabulary*, 7> inUse_;  // in the order of Collections()
    std::vector<std::unique_ptr<LoadedVocabulary>> loaded_;
};

// The compiled-in set, for callers that take no imported collection.
const VocabularySet& CompiledVocabularies();

// The compiled-in set with every collection the user imported (see
// vocabulary_store.h) in place of its snapshot. Returns "" or, for an
// imported file that is there but cannot be used, its path and why: a
// collection the user chose is never silently replaced by the snapshot.
std::string LoadVocabularySet(VocabularySet& set);

}  // namespace kelvas::csr
