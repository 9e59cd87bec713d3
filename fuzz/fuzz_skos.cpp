// SPDX-License-Identifier: Apache-2.0
// Fuzz target: a file given to kelvas-cli vocab import, RDF/XML or JSON-LD,
// on arbitrary bytes. It is a collection or a refusal with its reason; a
// collection, kept as the import keeps it, reads back the same; and the kept
// file's reader takes the same bytes without harm.
#include <cstdint>
#include <string>

#include "csr/skos_collection.h"
#include "csr/vocabulary_store.h"
#include "fuzz_support.h"

namespace kelvas::fuzz {
namespace {

bool SameConcepts(const csr::ImportedCollection& a, const csr::ImportedCollection& b) {
    if (a.id != b.id || a.date != b.date || a.concepts.size() != b.concepts.size()) return false;
    for (std::size_t i = 0; i < a.concepts.size(); ++i) {
        const csr::ImportedConcept &x = a.concepts[i], &y = b.concepts[i];
        if (x.code != y.code || x.label != y.label || x.altLabels != y.altLabels ||
            x.country != y.country || x.deprecated != y.deprecated) {
            return false;
        }
    }
    return true;
}

}  // namespace
}  // namespace kelvas::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kelvas;
    const std::string_view document(reinterpret_cast<const char*>(data), size);
    const csr::CollectionRead read = csr::ReadSkosCollection(document);
    if (read.collection.has_value() == !read.refusal.empty()) {
        fuzz::Fail("a collection or a reason, never both or neither", fuzz::Shown(document));
    }
    if (read.collection) {
        const std::string kept = csr::InstalledCollectionJson({*read.collection, "fuzz"});
        const csr::InstalledRead back = csr::ParseInstalledCollection(kept, read.collection->id);
        if (!back.installed || !fuzz::SameConcepts(back.installed->collection, *read.collection)) {
            fuzz::Fail("a collection kept reads back the same",
                       fuzz::Shown(document) + "\n" + back.problem);
        }
    }
    (void)csr::ParseInstalledCollection(document, "C38");
    return 0;
}
