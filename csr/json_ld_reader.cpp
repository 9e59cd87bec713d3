// SPDX-License-Identifier: Apache-2.0
// JSON-LD to statements, for the documents vocabulary servers publish: a
// node, a list of nodes or a "@graph", names made full IRIs through the
// document's own "@context" (terms, prefixes, "@vocab", keyword aliases,
// "@type": "@id"). A context given only by its address cannot be fetched;
// then the usual prefixes (skos:, dc:, dcterms:, owl:, rdf:, rdfs:) still
// stand for their namespaces.
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "csr/rdf_statements.h"

namespace kelvas::csr {
namespace {

using nlohmann::json;

// Deeper than any published vocabulary nests its nodes; keeps a crafted
// document from exhausting the stack.
constexpr int kMaxDepth = 64;

struct Term {
    std::string iri;            // a full IRI, or a keyword ("@id") for an alias
    bool valuesAreIds = false;  // "@type": "@id" or "@vocab"
};

struct Context {
    std::map<std::string, Term, std::less<>> terms;
    std::string vocab;     // "@vocab"
    std::string language;  // "@language"
};

const std::map<std::string, std::string, std::less<>>& WellKnownPrefixes() {
    static const std::map<std::string, std::string, std::less<>> prefixes = {
        {"skos", "http://www.w3.org/2004/02/skos/core#"},
        {"dc", "http://purl.org/dc/terms/"},
        {"dcterms", "http://purl.org/dc/terms/"},
        {"dce", "http://purl.org/dc/elements/1.1/"},
        {"owl", "http://www.w3.org/2002/07/owl#"},
        {"rdf", std::string(kRdfNamespace)},
        {"rdfs", "http://www.w3.org/2000/01/rdf-schema#"},
    };
    return prefixes;
}

class Reader {
  public:
    explicit Reader(const RdfSink& sink) : sink_(sink) {}

    const std::string& Error() const { return error_; }

    // Any top-level shape: a node, a list of nodes, a node holding "@graph".
    void Top(const json& document) {
        if (document.is_array()) {
            for (const json& item : document) {
                if (item.is_object()) Node(item, Context{}, 0);
            }
        } else if (document.is_object()) {
            Node(document, Context{}, 0);
        } else {
            Fail("is neither a JSON-LD node nor a list of nodes");
        }
    }

  private:
    void Fail(std::string why) {
        if (error_.empty()) error_ = std::move(why);
    }

    std::string NewBlank() { return "_:b" + std::to_string(++blanks_); }

    // A compact IRI, term or IRI made full; "" when it names nothing.
    // `vocabRelative`: a bare word is a term or falls under "@vocab" (as
    // for property names and types), else it is kept as it is.
    static std::string Expand(const std::string& name, const Context& context, bool vocabRelative) {
        if (name.starts_with("@")) return name;
        if (auto term = context.terms.find(name); term != context.terms.end()) {
            return term->second.iri;
        }
        const std::size_t colon = name.find(':');
        if (colon != std::string::npos) {
            const std::string prefix = name.substr(0, colon);
            const std::string rest = name.substr(colon + 1);
            if (prefix == "_") return name;
            if (rest.starts_with("//")) return name;  // an absolute IRI
            if (auto term = context.terms.find(prefix); term != context.terms.end()) {
                return term->second.iri + rest;
            }
            if (auto known = WellKnownPrefixes().find(prefix); known != WellKnownPrefixes().end()) {
                return known->second + rest;
            }
            return name;
        }
        if (vocabRelative) return context.vocab.empty() ? "" : context.vocab + name;
        return name;
    }

    Context WithContext(const json& definition, Context context) {
        if (definition.is_array()) {
            for (const json& d : definition) context = WithContext(d, std::move(context));
            return context;
        }
        if (!definition.is_object()) return context;  // null, or an address not fetched
        // Terms may use prefixes defined beside them, in any order: every
        // string is taken first, then expanded against the whole.
        std::map<std::string, std::pair<std::string, bool>> raw;
        for (const auto& [key, value] : definition.items()) {
            if (key == "@vocab" && value.is_string()) {
                context.vocab = value.get<std::string>();
            } else if (key == "@language" && value.is_string()) {
                context.language = value.get<std::string>();
            } else if (key.starts_with("@")) {
                continue;
            } else if (value.is_string()) {
                raw[key] = {value.get<std::string>(), false};
            } else if (value.is_object()) {
                const json* id = value.contains("@id") ? &value["@id"] : nullptr;
                const json* type = value.contains("@type") ? &value["@type"] : nullptr;
                const bool ids =
                    type != nullptr && type->is_string() &&
                    (type->get<std::string>() == "@id" || type->get<std::string>() == "@vocab");
                raw[key] = {id != nullptr && id->is_string() ? id->get<std::string>() : key, ids};
            }
        }
        Context first = context;
        for (const auto& [key, value] : raw) first.terms[key] = Term{value.first, value.second};
        for (const auto& [key, value] : raw) {
            context.terms[key] = Term{Expand(value.first, first, false), value.second};
        }
        return context;
    }

    void Say(const std::string& subject, const std::string& property, std::string value, bool node,
             std::string language) {
        sink_(RdfStatement{subject, property, std::move(value), node, std::move(language)});
    }

    // A node object; returns its subject.
    std::string Node(const json& node, Context context, int depth) {
        if (depth > kMaxDepth) {
            Fail("nests its nodes more than " + std::to_string(kMaxDepth) + " deep");
            return NewBlank();
        }
        if (auto c = node.find("@context"); c != node.end()) {
            context = WithContext(*c, std::move(context));
        }
        // Keyword aliases ("id": "@id") count as the keywords.
        auto keyword = [&context](const std::string& key) { return Expand(key, context, true); };
        std::string subject;
        for (const auto& [key, value] : node.items()) {
            if (keyword(key) == "@id" && value.is_string()) {
                subject = Expand(value.get<std::string>(), context, false);
            }
        }
        if (subject.empty()) subject = NewBlank();
        for (const auto& [key, value] : node.items()) {
            const std::string property = keyword(key);
            if (property.empty() || property == "@id" || property == "@context") continue;
            if (property == "@type") {
                for (const json& t : value.is_array() ? value : json::array({value})) {
                    if (t.is_string()) {
                        Say(subject, std::string(kRdfType),
                            Expand(t.get<std::string>(), context, true), true, "");
                    }
                }
            } else if (property == "@graph") {
                for (const json& item : value.is_array() ? value : json::array({value})) {
                    if (item.is_object()) Node(item, context, depth + 1);
                }
            } else if (!property.starts_with("@")) {
                auto term = context.terms.find(key);
                const bool ids = term != context.terms.end() && term->second.valuesAreIds;
                Values(subject, property, value, context, ids, depth);
            }
        }
        return subject;
    }

    void Values(const std::string& subject, const std::string& property, const json& value,
                const Context& context, bool ids, int depth) {
        if (value.is_array()) {
            for (const json& v : value) Values(subject, property, v, context, ids, depth);
        } else if (value.is_string()) {
            if (ids) {
                Say(subject, property, Expand(value.get<std::string>(), context, false), true, "");
            } else {
                Say(subject, property, value.get<std::string>(), false, context.language);
            }
        } else if (value.is_boolean() || value.is_number()) {
            Say(subject, property, value.dump(), false, "");
        } else if (value.is_object()) {
            if (auto v = value.find("@value"); v != value.end()) {
                if (v->is_null()) return;
                std::string text = v->is_string() ? v->get<std::string>() : v->dump();
                auto lang = value.find("@language");
                Say(subject, property, std::move(text), false,
                    lang != value.end() && lang->is_string() ? lang->get<std::string>()
                                                             : context.language);
            } else if (auto list = value.find("@list"); list != value.end()) {
                Values(subject, property, *list, context, ids, depth);
            } else if (auto set = value.find("@set"); set != value.end()) {
                Values(subject, property, *set, context, ids, depth);
            } else {
                Say(subject, property, Node(value, context, depth + 1), true, "");
            }
        }
    }

    const RdfSink& sink_;
    unsigned long long blanks_ = 0;
    std::string error_;
};

}  // namespace

std::string ReadJsonLd(std::string_view document, const RdfSink& sink) {
    json root;
    try {
        root = json::parse(document);
    } catch (const json::parse_error& e) {
        return "is not well-formed JSON (at byte " + std::to_string(e.byte) + ")";
    } catch (const json::exception&) {  // a number beyond any double, 1e400
        return "is not JSON the program can read (a number out of range)";
    }
    Reader reader(sink);
    reader.Top(root);
    return reader.Error();
}

}  // namespace kelvas::csr
