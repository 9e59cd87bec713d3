// SPDX-License-Identifier: Apache-2.0
#pragma once
// What the two readers of published vocabularies (RDF/XML and JSON-LD) make
// of a file: its statements, each a subject, a property and a value, so that
// one place (skos_collection.h) says what they mean whatever the format.

#include <functional>
#include <string>
#include <string_view>

namespace kelvas::csr {

struct RdfStatement {
    std::string subject;   // an IRI, or "_:" and a name for a node without one
    std::string property;  // an IRI
    std::string value;     // a text, or an IRI (or "_:" name) when valueIsNode
    bool valueIsNode = false;
    std::string language;  // of a text, where the file gives it
};

using RdfSink = std::function<void(RdfStatement&&)>;

inline constexpr std::string_view kRdfNamespace = "http://www.w3.org/1999/02/22-rdf-syntax-ns#";
inline constexpr std::string_view kRdfType = "http://www.w3.org/1999/02/22-rdf-syntax-ns#type";

// Each reads the whole document and hands every statement to `sink`; returns
// "" or why the document cannot be read (not well-formed, with where).
// Neither reads anything but the bytes given: no external entity, schema,
// context or base document is fetched.
std::string ReadRdfXml(std::string_view document, const RdfSink& sink);
std::string ReadJsonLd(std::string_view document, const RdfSink& sink);

}  // namespace kelvas::csr
