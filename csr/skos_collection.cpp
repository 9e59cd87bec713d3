// SPDX-License-Identifier: Apache-2.0
// From the statements of a SKOS document to a collection: the concepts, each
// known by its URI, the collection named by those URIs
// (…/collection/C38/current/BSH104/) and by the notations (SDN:C38::BSH104).
#include "csr/skos_collection.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <unordered_map>

#include "core/text.h"
#include "csr/collections.h"
#include "csr/rdf_statements.h"
#include "csr/xml_text.h"

namespace kelvas::csr {
namespace {

// These are prefixes: a property's full URI is the prefix and a local name joined, as "prefLabel"
// is to kSkos. kOwlDeprecated is already a whole property URI and is compared as it stands.
constexpr std::string_view kSkos = "http://www.w3.org/2004/02/skos/core#";
constexpr std::string_view kDcTerms = "http://purl.org/dc/terms/";
constexpr std::string_view kDcElements = "http://purl.org/dc/elements/1.1/";
constexpr std::string_view kOwlDeprecated = "http://www.w3.org/2002/07/owl#deprecated";

std::string Cat(std::string_view a, std::string_view b) {
    return std::string(a) + std::string(b);
}

// One literal and its language tag. The tag is kept because Preferred chooses by it, and an empty
// tag means the literal had none.
struct Text {
    std::string text;
    std::string language;
};

// What the statements say of one subject, as far as a collection needs it.
struct Subject {
    bool isConcept = false, isCollection = false;
    std::vector<Text> prefLabels, altLabels, definitions;
    std::vector<std::string> notations, identifiers, dates;
    bool deprecated = false;
};

// What a statement can add to a Subject. Several property URIs may lead to one value: both
// identifier properties give Identifier, and the date, modified and issued properties all give
// Date.
enum class Property {
    Type,
    PrefLabel,
    AltLabel,
    Definition,
    Notation,
    Identifier,
    Date,
    Deprecated
};

// Built on the first call and shared afterwards. A property that is not a key here is dropped by
// Take, so reading a further property begins with an entry in this table.
const std::unordered_map<std::string, Property>& Properties() {
    static const std::unordered_map<std::string, Property> properties = {
        {std::string(kRdfType), Property::Type},
        {Cat(kSkos, "prefLabel"), Property::PrefLabel},
        {Cat(kSkos, "altLabel"), Property::AltLabel},
        {Cat(kSkos, "definition"), Property::Definition},
        {Cat(kSkos, "notation"), Property::Notation},
        {Cat(kDcTerms, "identifier"), Property::Identifier},
        {Cat(kDcElements, "identifier"), Property::Identifier},
        {Cat(kDcTerms, "date"), Property::Date},
        {Cat(kDcElements, "date"), Property::Date},
        {Cat(kDcTerms, "modified"), Property::Date},
        {Cat(kDcTerms, "issued"), Property::Date},
        {std::string(kOwlDeprecated), Property::Deprecated},
    };
    return properties;
}

// "2024-01-12 03:00:02.0", "2024-01-12T…" and "2024" give their date or
// year; anything else "".
std::string DateOf(std::string_view text) {
    // Tells whether the n characters from `from` exist and are digits. It holds `text` by
    // reference, so it sees the text after the leading spaces are removed, and a text that is too
    // short gives false rather than a read past its end.
    auto digits = [&text](std::size_t from, std::size_t n) {
        if (text.size() < from + n) return false;
        return std::all_of(text.begin() + from, text.begin() + from + n,
                           [](char c) { return c >= '0' && c <= '9'; });
    };
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    // The shape NNNN-NN-NN at the start is enough and whatever follows is cut off: "2024-01-12
    // 03:00:02.0" gives "2024-01-12". The size test comes before text[4] and text[7] are read.
    if (digits(0, 4) && text.size() >= 10 && text[4] == '-' && digits(5, 2) && text[7] == '-' &&
        digits(8, 2)) {
        return std::string(text.substr(0, 10));
    }
    // A year counts only alone or before a space. "2024-01" has '-' at position 4 and fails the
    // test above too, so it gives "".
    if (digits(0, 4) && (text.size() == 4 || text[4] == ' ')) return std::string(text.substr(0, 4));
    return "";
}

bool IsTrue(std::string_view text) {
    const std::string t = ToLower(CleanText(text));
    return t == "true" || t == "1";
}

// The collection a concept URI names: …/collection/C38/current/BSH104/
// gives C38 and, in `code`, BSH104.
std::string CollectionOfUri(std::string_view uri, std::string* code = nullptr) {
    constexpr std::string_view kMarker = "/collection/";
    const std::size_t at = uri.find(kMarker);
    if (at == std::string_view::npos) return "";
    std::vector<std::string_view> segments;
    std::string_view rest = uri.substr(at + kMarker.size());
    // For "C38/current/BSH104/" the segments are C38, current and BSH104. The final slash leaves
    // `rest` empty and ends the loop, so it adds no empty fourth segment.
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        segments.push_back(rest.substr(0, slash));
        rest = slash == std::string_view::npos ? "" : rest.substr(slash + 1);
    }
    if (segments.empty() || segments[0].empty()) return "";
    if (code != nullptr && segments.size() >= 3) *code = std::string(segments[2]);
    return ToUpper(segments[0]);
}

// "SDN:C38::BSH104" gives C38 and BSH104; a notation without "::" is the
// code alone.
std::string CollectionOfNotation(std::string_view notation, std::string& code) {
    const std::string text = CleanText(notation);
    const std::size_t pair = text.rfind("::");
    if (pair == std::string::npos) {
        code = text;
        return "";
    }
    code = text.substr(pair + 2);
    // In "SDN:C38::BSH104" the head is "SDN:C38", and what follows its last colon is C38. A head
    // without a colon, as in "C38::BSH104", is the id itself.
    const std::string head = text.substr(0, pair);
    const std::size_t colon = head.rfind(':');
    return ToUpper(colon == std::string::npos ? head : head.substr(colon + 1));
}

// Takes regional tags such as "en-GB" as well. The hyphen is part of the test, so that another tag
// merely beginning with "en" does not pass.
bool IsEnglish(const std::string& language) {
    const std::string l = ToLower(language);
    return l == "en" || l.starts_with("en-");
}

// The text to take of several: English first, then one without a language,
// then the first.
const Text* Preferred(const std::vector<Text>& texts) {
    for (const Text& t : texts) {
        if (IsEnglish(t.language)) return &t;
    }
    for (const Text& t : texts) {
        if (t.language.empty()) return &t;
    }
    return texts.empty() ? nullptr : &texts.front();
}

// The value of a key named "country" (any case), at any depth.
std::string CountryInJson(const nlohmann::json& value) {
    if (value.is_object()) {
        for (const auto& [key, member] : value.items()) {
            if (ToLower(key) == "country" && member.is_string()) return member.get<std::string>();
        }
        for (const auto& [key, member] : value.items()) {
            if (std::string c = CountryInJson(member); !c.empty()) return c;
        }
    } else if (value.is_array()) {
        for (const nlohmann::json& member : value) {
            if (std::string c = CountryInJson(member); !c.empty()) return c;
        }
    }
    return "";
}

// A port's country as its definition gives it: a JSON object with a key
// "country", or a text "Country: Norway" (up to ";", ",", "|" or the end).
std::string CountryOf(const std::string& definition) {
    const std::string text = CleanText(definition);
    if (text.starts_with("{")) {
        // With false as the last argument a syntax error yields a discarded value instead of an
        // exception. Such text goes on to the plain search below, while valid JSON without a
        // country ends here with "".
        const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
        if (!parsed.is_discarded()) return CleanText(CountryInJson(parsed));
    }
    const std::string lower = ToLower(text);
    // Positions found in `lower` are used in `text`, so lower-casing must keep the length. Each
    // "country" is tried in turn, because the word may stand in a sentence before the one followed
    // by ':' or '='.
    for (std::size_t at = lower.find("country"); at != std::string::npos;
         at = lower.find("country", at + 1)) {
        // 7 is the length of "country". In "Country: Norway; Baltic" i stops at the colon (7) and
        // `end` is 15, so 7 characters are taken, " Norway", and CleanText drops the space.
        std::size_t i = at + 7;
        while (i < text.size() && (text[i] == ' ' || text[i] == '"')) ++i;
        if (i >= text.size() || (text[i] != ':' && text[i] != '=')) continue;
        const std::size_t end = text.find_first_of(";,|}", i + 1);
        std::string value =
            text.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1);
        value.erase(std::remove(value.begin(), value.end(), '"'), value.end());
        return CleanText(value);
    }
    return "";
}

// Accepts the characters from '!' to '~'. Bytes of non-ASCII UTF-8 fail whether char is signed or
// not: they are either negative or above 0x7F.
bool PrintableCode(const std::string& code) {
    return !code.empty() && code.size() <= kMaxCodeBytes &&
           std::all_of(code.begin(), code.end(), [](char c) { return c > ' ' && c < 0x7F; });
}

// Gathers statements per subject through Take, in whatever order they come, and judges them only
// in Finish. A subject's type may follow its labels, so nothing can be decided or dropped for lack
// of a type until the document has been read to its end.
class Interpreter {
  public:
    void Take(RdfStatement&& s) {
        const auto& properties = Properties();
        auto it = properties.find(s.property);
        if (it == properties.end()) return;
        // Types are handled before the node test below, since a type's value is a URI and that
        // test would discard it. A type of no interest returns before Of, and so creates no
        // subject.
        if (it->second == Property::Type) {
            const bool isConcept = s.value == Cat(kSkos, "Concept");
            const bool collection =
                s.value == Cat(kSkos, "Collection") || s.value == Cat(kSkos, "ConceptScheme");
            if (!isConcept && !collection) return;
            Subject& subject = Of(s.subject);
            subject.isConcept = subject.isConcept || isConcept;
            subject.isCollection = subject.isCollection || collection;
            return;
        }
        // The remaining properties are read as literal text; a value that is itself a node has
        // none to store.
        if (s.valueIsNode) return;
        Subject& subject = Of(s.subject);
        switch (it->second) {
            case Property::PrefLabel:
                subject.prefLabels.push_back({std::move(s.value), std::move(s.language)});
                break;
            case Property::AltLabel:
                subject.altLabels.push_back({std::move(s.value), std::move(s.language)});
                break;
            case Property::Definition:
                subject.definitions.push_back({std::move(s.value), std::move(s.language)});
                break;
            case Property::Notation:
                subject.notations.push_back(std::move(s.value));
                break;
            case Property::Identifier:
                subject.identifiers.push_back(std::move(s.value));
                break;
            case Property::Date:
                subject.dates.push_back(std::move(s.value));
                break;
            case Property::Deprecated:
                // Once a statement says true, a later false does not undo it.
                subject.deprecated = subject.deprecated || IsTrue(s.value);
                break;
            // Unreachable, as types returned above; it is listed so that the switch names each
            // Property.
            case Property::Type:
                break;
        }
    }

    // Works in steps that each rely on the one before: pick the concepts, settle the one
    // collection they belong to, build the entries, find a date, then run CollectionProblem over
    // the result. The first failure ends it with a refusal and no partial collection.
    CollectionRead Finish() {
        std::vector<std::size_t> concepts;
        for (std::size_t i = 0; i < subjects_.size(); ++i) {
            if (subjects_[i].isConcept) concepts.push_back(i);
        }
        if (concepts.empty()) return Refuse("holds no SKOS concept (skos:Concept)");
        if (concepts.size() > kMaxConcepts) {
            return Refuse("holds more than " + std::to_string(kMaxConcepts) + " concepts");
        }

        // Which collection: every concept's URI and notation must agree.
        std::set<std::string> named;
        // Only the ids matter in this pass and `code` is discarded. A concept that names no
        // collection adds nothing and does not fail, but two different ids anywhere lead to the
        // refusal below.
        for (std::size_t i : concepts) {
            std::string code;
            if (std::string id = CollectionOfUri(uris_[i]); !id.empty()) named.insert(id);
            for (const std::string& n : subjects_[i].notations) {
                if (std::string id = CollectionOfNotation(n, code); !id.empty()) named.insert(id);
            }
        }
        // The URIs of the collection subjects are consulted only when no concept named one, so
        // they cannot contradict the concepts.
        if (named.empty()) {
            for (std::size_t i = 0; i < subjects_.size(); ++i) {
                if (!subjects_[i].isCollection) continue;
                if (std::string id = CollectionOfUri(uris_[i]); !id.empty()) named.insert(id);
            }
        }
        if (named.empty()) {
            return Refuse("names no collection in its URIs (…/collection/C38/current/…)");
        }
        if (named.size() > 1) {
            std::string list;
            for (const std::string& id : named) list += (list.empty() ? "" : ", ") + id;
            return Refuse("holds concepts of several collections (" + list + ")");
        }
        const std::string id = *named.begin();
        if (FindCollection(id) == nullptr) {
            return Refuse("is collection " + id + ", which the records do not use (they use " +
                          CollectionNames() + ")");
        }

        ImportedCollection collection;
        collection.id = id;
        std::string newest;
        for (std::size_t i : concepts) {
            const Subject& s = subjects_[i];
            ImportedConcept c;
            c.code = CodeOf(i);
            if (c.code.empty()) return Refuse("concept " + uris_[i] + " has no code");
            const Text* label = Preferred(s.prefLabels);
            c.label = label == nullptr ? "" : CleanText(label->text);
            // Starting with the chosen label keeps it out of altLabels when the loop over
            // prefLabels meets it again. Labels are compared after CleanText, so two that differ
            // only in what it removes count as one.
            std::set<std::string> seen{c.label};
            auto alternative = [&](const Text& t) {
                std::string text = CleanText(t.text);
                if (!text.empty() && seen.insert(text).second) c.altLabels.push_back(text);
            };
            for (const Text& t : s.prefLabels) alternative(t);
            for (const Text& t : s.altLabels) alternative(t);
            if (id == "C38") {
                if (const Text* definition = Preferred(s.definitions)) {
                    c.country = CountryOf(definition->text);
                }
            }
            c.deprecated = s.deprecated;
            // Comparing as text orders these dates rightly, because year, month and day have fixed
            // widths. A bare "2024" sorts before "2024-01-12", and "" before both, so an
            // unreadable date never replaces a good one.
            for (const std::string& d : s.dates) newest = std::max(newest, DateOf(d));
            collection.concepts.push_back(std::move(c));
        }
        // Takes the first readable date of the collection subjects in document order; the loop
        // condition stops the search once one is found. The concepts' newest date serves only when
        // this finds none.
        for (std::size_t i = 0; i < subjects_.size() && collection.date.empty(); ++i) {
            if (!subjects_[i].isCollection) continue;
            for (const std::string& d : subjects_[i].dates) {
                if (collection.date = DateOf(d); !collection.date.empty()) break;
            }
        }
        if (collection.date.empty()) collection.date = newest;
        if (collection.date.empty()) {
            return Refuse("gives no date (dc:date) for the collection or its concepts");
        }
        if (std::string problem = CollectionProblem(collection); !problem.empty()) {
            return Refuse(problem);
        }
        return {std::move(collection), ""};
    }

  private:
    static CollectionRead Refuse(std::string why) { return {std::nullopt, std::move(why)}; }

    // The subject of a URI, created on first sight. The reference is good only until the next
    // call, since adding a subject may move the vector's elements.
    Subject& Of(const std::string& uri) {
        auto [it, fresh] = index_.try_emplace(uri, subjects_.size());
        if (fresh) {
            subjects_.emplace_back();
            uris_.push_back(uri);
        }
        return subjects_[it->second];
    }

    // The notation's code, else the identifier's, else the URI's.
    std::string CodeOf(std::size_t i) const {
        std::string code;
        for (const std::string& n : subjects_[i].notations) {
            CollectionOfNotation(n, code);
            if (!code.empty()) return code;
        }
        for (const std::string& n : subjects_[i].identifiers) {
            CollectionOfNotation(n, code);
            if (!code.empty()) return code;
        }
        // Each earlier attempt that did not return left `code` empty, so a URI with fewer than
        // three segments after the marker gives "", which Finish refuses.
        CollectionOfUri(uris_[i], &code);
        return code;
    }

    // Maps a URI to its position in both vectors below. subjects_[i] and uris_[i] belong together,
    // so the two must grow in step, as Of makes them.
    std::unordered_map<std::string, std::size_t> index_;
    std::vector<Subject> subjects_;  // in the order the document first names them
    std::vector<std::string> uris_;
};

}  // namespace

// Depends on nothing but its argument, so it can test a collection however it was built. The
// checks run in the file's order of concepts and the first problem found is the one reported.
std::string CollectionProblem(const ImportedCollection& collection) {
    if (collection.concepts.empty()) return "holds no concepts";
    if (collection.concepts.size() > kMaxConcepts) {
        return "holds more than " + std::to_string(kMaxConcepts) + " concepts";
    }
    if (collection.date.empty()) return "has no date";
    // The views point into the concepts' own strings, which stay put because the collection is
    // const here. Codes are compared exactly, so "AB1" and "ab1" are two codes.
    std::set<std::string_view> codes;
    for (const ImportedConcept& c : collection.concepts) {
        if (!PrintableCode(c.code)) {
            // Cut to the limit so that an overlong code does not fill the message.
            return "the code \"" + c.code.substr(0, kMaxCodeBytes) + "\" is not 1 to " +
                   std::to_string(kMaxCodeBytes) + " letters, digits or signs";
        }
        if (!codes.insert(c.code).second) {
            return "the code " + c.code + " is given to more than one concept";
        }
        if (c.label.empty()) return "concept " + c.code + " has no label";
        if (c.altLabels.size() > kMaxAlternativeLabels) {
            return "concept " + c.code + " has more than " + std::to_string(kMaxAlternativeLabels) +
                   " alternative labels";
        }
        // The limits count bytes, not characters: a letter that takes two bytes in UTF-8 counts
        // twice.
        bool tooLong = c.label.size() > kMaxLabelBytes || c.country.size() > kMaxLabelBytes;
        for (const std::string& a : c.altLabels) tooLong = tooLong || a.size() > kMaxLabelBytes;
        if (tooLong) {
            return "concept " + c.code + " has a label longer than " +
                   std::to_string(kMaxLabelBytes) + " bytes";
        }
    }
    return "";
}

// Chooses the reader by the first character that is neither byte order mark nor white space, and
// lets it feed the interpreter statement by statement. Size is checked first, so an oversized
// document is never parsed; one of exactly the limit is accepted.
CollectionRead ReadSkosCollection(std::string_view document) {
    if (document.size() > kMaxVocabularyFileBytes) {
        return {std::nullopt, "is too large for a vocabulary (more than " +
                                  std::to_string(kMaxVocabularyFileBytes >> 20) + " MiB)"};
    }
    std::string_view start = document;
    if (start.starts_with("\xEF\xBB\xBF")) start.remove_prefix(3);
    while (!start.empty() && (start.front() == ' ' || start.front() == '\t' ||
                              start.front() == '\r' || start.front() == '\n')) {
        start.remove_prefix(1);
    }
    Interpreter interpreter;
    // Holds `interpreter` by reference, so it may be used only within this function. Each
    // statement is moved on, which lets Take keep its strings without copying them.
    const RdfSink sink = [&interpreter](RdfStatement&& s) { interpreter.Take(std::move(s)); };
    std::string problem;
    if (start.starts_with("<")) {
        try {
            problem = ReadRdfXml(document, sink);
        } catch (const std::runtime_error& e) {  // libxml2 is not there
            problem = std::string("cannot be read: ") + e.what();
        }
    } else if (start.starts_with("{") || start.starts_with("[")) {
        problem = ReadJsonLd(start, sink);
    } else {
        return {std::nullopt, "is neither RDF/XML nor JSON-LD"};
    }
    // A reader may have passed on statements before it met its problem. They are discarded with
    // the interpreter, so a document read halfway never yields a shortened collection.
    if (!problem.empty()) return {std::nullopt, problem};
    return interpreter.Finish();
}

}  // namespace kelvas::csr
