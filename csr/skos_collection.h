// SPDX-License-Identifier: Apache-2.0
#pragma once
// A collection as the vocabulary server publishes it (SKOS, as RDF/XML or
// JSON-LD), read into what the records need: which collection it is, its
// date, and each concept's code, labels, port country and whether it is
// deprecated. A file that is no such collection is refused with the reason.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvas::csr {

// A whole platform list as the server publishes it is some tens of
// megabytes; a file far beyond that is not one.
inline constexpr std::size_t kMaxVocabularyFileBytes = std::size_t{64} << 20;
// Far above any of the collections the records use (C17 has some ten
// thousand); and a label or code longer than these is no form's text.
inline constexpr std::size_t kMaxConcepts = 200'000;
inline constexpr std::size_t kMaxLabelBytes = 1000;
inline constexpr std::size_t kMaxCodeBytes = 64;
inline constexpr std::size_t kMaxAlternativeLabels = 64;

struct ImportedConcept {
    std::string code;
    std::string label;                   // the preferred label, English where there are several
    std::vector<std::string> altLabels;  // alternative labels and the other preferred ones
    std::string country;                 // ports: the country the definition names, or ""
    bool deprecated = false;
};

struct ImportedCollection {
    std::string id;    // "C38"
    std::string date;  // "2024-01-12" (or a year): the collection's, else its newest concept's
    std::vector<ImportedConcept> concepts;  // in the file's order
};

struct CollectionRead {
    std::optional<ImportedCollection> collection;
    std::string refusal;  // why the document is no collection the records use, or ""
};

// Reads RDF/XML or JSON-LD, whichever the document is.
CollectionRead ReadSkosCollection(std::string_view document);

// What makes `collection` unfit for use, or "": no concepts or too many, no
// date, a code that is empty, too long, not printable ASCII or given twice,
// a concept without label, labels too long or too many.
std::string CollectionProblem(const ImportedCollection& collection);

}  // namespace kelvas::csr
