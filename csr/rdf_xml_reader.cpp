// SPDX-License-Identifier: Apache-2.0
// RDF/XML to statements, over libxml2's tree: node elements (rdf:about,
// rdf:nodeID, typed elements, property attributes) and property elements
// (rdf:resource, nested nodes, rdf:parseType="Resource", texts with
// xml:lang). Containers, reification and literal XML carry nothing a
// vocabulary needs and are passed over.
#include <climits>
#include <memory>
#include <string>

#include "csr/libxml2_runtime.h"
#include "csr/rdf_statements.h"

namespace kelvas::csr {
namespace {

// Walks a parsed XML tree and hands each statement it finds to a sink. ReadRdfXml parses the
// bytes, then starts one Reader at the root, or at each element child of an rdf:RDF root. Node
// treats an element as a thing and Property treats one as a relation; they call each other down
// the tree, passing on the language in force. Generated names for unnamed nodes come from a
// counter in the Reader, so one Reader has to serve the whole document.
constexpr std::string_view kXmlNamespace = "http://www.w3.org/XML/1998/namespace";

// The view points into the tree, so it holds only while the document lives; a null pointer gives
// an empty view.
std::string_view Chars(const xmlChar* text) {
    return text == nullptr ? std::string_view() : reinterpret_cast<const char*>(text);
}

// Compares the namespace's address and not its prefix, so a document may bind whatever prefix it
// likes.
bool InNamespace(const xmlNs* ns, std::string_view href) {
    return ns != nullptr && Chars(ns->href) == href;
}

bool IsRdf(const xmlNode* node, std::string_view name) {
    return InNamespace(node->ns, kRdfNamespace) && Chars(node->name) == name;
}

// The IRI an element or attribute name stands for; "" without a namespace,
// which RDF/XML gives no meaning.
std::string Iri(const xmlNs* ns, const xmlChar* name) {
    if (ns == nullptr) return "";
    return std::string(Chars(ns->href)) + std::string(Chars(name));
}

// The text of an element or attribute: its text and CDATA children joined.
std::string TextOf(const xmlNode* children) {
    // Children of other kinds, such as comments, add nothing: "a", a comment and "b" give "ab".
    std::string text;
    for (const xmlNode* c = children; c != nullptr; c = c->next) {
        if (c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE) {
            text += Chars(c->content);
        }
    }
    return text;
}

// Null means the attribute is absent, which callers such as LanguageOf must tell from one that is
// present but empty. AttributeText gives "" for both.
const xmlAttr* Attribute(const xmlNode* node, std::string_view ns, std::string_view name) {
    for (const xmlAttr* a = node->properties; a != nullptr; a = a->next) {
        if (InNamespace(a->ns, ns) && Chars(a->name) == name) return a;
    }
    return nullptr;
}

std::string AttributeText(const xmlNode* node, std::string_view ns, std::string_view name) {
    const xmlAttr* a = Attribute(node, ns, name);
    return a == nullptr ? "" : TextOf(a->children);
}

// Line breaks and indents around a nested node are text children too, so only an element child
// shows that a property holds nodes.
bool HasElementChild(const xmlNode* node) {
    for (const xmlNode* c = node->children; c != nullptr; c = c->next) {
        if (c->type == XML_ELEMENT_NODE) return true;
    }
    return false;
}

class Reader {
  public:
    explicit Reader(const RdfSink& sink) : sink_(sink) {}

    // A node element: says what it is and what its properties are; returns
    // its subject.
    std::string Node(const xmlNode* node, const std::string& language) {
        const std::string lang = LanguageOf(node, language);
        // rdf:about comes first, then rdf:nodeID, then a fresh name. An empty rdf:about counts as
        // none, and an IRI is taken as written, not resolved against a base.
        std::string subject = AttributeText(node, kRdfNamespace, "about");
        if (subject.empty()) {
            std::string id = AttributeText(node, kRdfNamespace, "nodeID");
            // The same nodeID gives the same "_:" name wherever it stands, which is what joins a
            // reference in Property to the node described elsewhere.
            subject = id.empty() ? NewBlank() : "_:" + id;
        }
        // A typed element such as skos:Concept is short for a Description with an rdf:type, so its
        // own name becomes the type.
        if (!IsRdf(node, "Description")) {
            std::string type = Iri(node->ns, node->name);
            if (!type.empty()) Say(subject, std::string(kRdfType), std::move(type), true, "");
        }
        for (const xmlAttr* a = node->properties; a != nullptr; a = a->next) {
            if (InNamespace(a->ns, kXmlNamespace) || a->ns == nullptr) continue;
            if (InNamespace(a->ns, kRdfNamespace)) {
                if (Chars(a->name) == "type") {
                    Say(subject, std::string(kRdfType), TextOf(a->children), true, "");
                }
                // The remaining rdf: attributes, such as about and nodeID, are syntax and not
                // properties of the node.
                continue;
            }
            Say(subject, Iri(a->ns, a->name), TextOf(a->children), false, lang);
        }
        for (const xmlNode* c = node->children; c != nullptr; c = c->next) {
            if (c->type == XML_ELEMENT_NODE) Property(subject, c, lang);
        }
        return subject;
    }

  private:
    static std::string LanguageOf(const xmlNode* node, const std::string& inherited) {
        const xmlAttr* a = Attribute(node, kXmlNamespace, "lang");
        // Presence decides, not content: xml:lang="" ends an inherited language instead of letting
        // it through.
        return a == nullptr ? inherited : TextOf(a->children);
    }

    std::string NewBlank() { return "_:b" + std::to_string(++blanks_); }

    void Say(const std::string& subject, std::string property, std::string value, bool node,
             const std::string& language) {
        if (property.empty()) return;
        sink_(RdfStatement{subject, std::move(property), std::move(value), node, language});
    }

    void Property(const std::string& subject, const xmlNode* element, const std::string& language) {
        std::string property = Iri(element->ns, element->name);
        if (property.empty() || IsRdf(element, "li")) return;
        const std::string lang = LanguageOf(element, language);
        // A reference is settled by the attribute alone; whatever the element contains is not
        // looked at.
        if (const xmlAttr* resource = Attribute(element, kRdfNamespace, "resource")) {
            Say(subject, std::move(property), TextOf(resource->children), true, "");
            return;
        }
        if (std::string id = AttributeText(element, kRdfNamespace, "nodeID"); !id.empty()) {
            Say(subject, std::move(property), "_:" + id, true, "");
            return;
        }
        const std::string parseType = AttributeText(element, kRdfNamespace, "parseType");
        if (parseType == "Resource") {
            // The element's children are properties of a node that is not written out, so a name
            // is made for it and they are read with it as their subject.
            const std::string object = NewBlank();
            Say(subject, std::move(property), object, true, "");
            for (const xmlNode* c = element->children; c != nullptr; c = c->next) {
                if (c->type == XML_ELEMENT_NODE) Property(object, c, lang);
            }
            return;
        }
        if (parseType == "Collection" || parseType == "Literal") return;
        if (HasElementChild(element)) {
            for (const xmlNode* c = element->children; c != nullptr; c = c->next) {
                if (c->type != XML_ELEMENT_NODE) continue;
                // Node runs before Say, so the nested node's statements reach the sink before the
                // one that links to it. The property is copied, not moved, as several children may
                // need it.
                Say(subject, property, Node(c, lang), true, "");
            }
            return;
        }
        // The text is passed on as it stands, blanks included; an empty element gives an empty
        // text.
        Say(subject, std::move(property), TextOf(element->children), false, lang);
    }

    // Held by reference: the sink must outlive the Reader.
    const RdfSink& sink_;
    unsigned long long blanks_ = 0;
};

// The free function is known only once the module is loaded, so the deleter carries the table it
// is in; LoadLibxml2 keeps that table in a static.
struct DocFree {
    const Libxml2* lib;
    void operator()(xmlDoc* doc) const { lib->freeDoc(doc); }
};

}  // namespace

std::string ReadRdfXml(std::string_view document, const RdfSink& sink) {
    // The parser takes the length as an int, so a longer document is refused before the cast
    // below.
    if (document.size() > static_cast<std::size_t>(INT_MAX)) return "too large to be read";
    // Throws XmlUnavailable when the module cannot be loaded; that failure does not come back as
    // the returned text.
    const Libxml2& lib = LoadLibxml2();
    // No entity is substituted and nothing is fetched: a document can make
    // the reader neither read other files nor grow without bound. The
    // parser's own messages would go to standard error; its last error is
    // told instead.
    const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING |
                        XML_PARSE_NOCDATA | XML_PARSE_COMPACT;
    std::unique_ptr<xmlDoc, DocFree> doc(
        lib.readMemory(document.data(), static_cast<int>(document.size()), "vocabulary.rdf",
                       nullptr, options),
        DocFree{&lib});
    if (doc == nullptr) {
        const auto* error = lib.getLastError();
        if (error == nullptr || error->message == nullptr) return "is not well-formed XML";
        std::string message = error->message;
        // Drops the line break at the message's end, so that it fits inside the parentheses.
        while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) {
            message.pop_back();
        }
        return "is not well-formed XML (line " + std::to_string(error->line) + ": " + message + ")";
    }
    const xmlNode* root = lib.docGetRootElement(doc.get());
    if (root == nullptr) return "is not well-formed XML";
    Reader reader(sink);
    // Without the rdf:RDF wrapper the root itself is the one node element. With it, the wrapper's
    // xml:lang is handed down to the nodes.
    if (IsRdf(root, "RDF")) {
        const std::string lang = AttributeText(root, kXmlNamespace, "lang");
        for (const xmlNode* c = root->children; c != nullptr; c = c->next) {
            if (c->type == XML_ELEMENT_NODE) reader.Node(c, lang);
        }
    } else {
        reader.Node(root, "");
    }
    return "";
}

}  // namespace kelvas::csr
