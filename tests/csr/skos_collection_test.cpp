// SPDX-License-Identifier: Apache-2.0
// Reading collections as the vocabulary server publishes them: the same
// collection in RDF/XML and in JSON-LD gives the same concepts, and a file
// that is no collection the records use is refused with its reason.
#include "csr/skos_collection.h"

#include <gtest/gtest.h>

#include <string>

#include "support/temp_dir.h"

namespace kelvas::csr {
namespace {

// A collection of tests/data/csr/vocab/, or the README's example of
// docs/example/ (the RDF/XML twin of c38-ports.jsonld).
std::string FixtureText(const std::string& name) {
    // The RDF/XML ports are read from the documentation's own example, so an edit to that example
    // has to keep to the concepts expected below.
    if (name == "c38-ports.rdf") {
        return testing::ReadBytes(std::string(KELVAS_SOURCE_DIR) + "/docs/example/" + name);
    }
    return testing::ReadBytes(std::string(KELVAS_TEST_DATA) + "/csr/vocab/" + name);
}

// One concept as the reader should return it. Alternative labels are compared as a list, so their
// order counts, and an empty country means that none was found.
struct Expected {
    const char* code;
    const char* label;
    std::vector<std::string> altLabels;
    const char* country;
    bool deprecated;
};

// Compares by position: the reader has to give the concepts in the order listed, not just the same
// set. The text in where names the document in a failure message.
void ExpectConcepts(const ImportedCollection& c, const std::vector<Expected>& expected,
                    const std::string& where) {
    // Guards the indexing below. A failed assertion leaves this helper only; the test that called
    // it goes on.
    ASSERT_EQ(c.concepts.size(), expected.size()) << where;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const ImportedConcept& got = c.concepts[i];
        EXPECT_EQ(got.code, expected[i].code) << where << " " << i;
        EXPECT_EQ(got.label, expected[i].label) << where << " " << i;
        EXPECT_EQ(got.altLabels, expected[i].altLabels) << where << " " << i;
        EXPECT_EQ(got.country, expected[i].country) << where << " " << i;
        EXPECT_EQ(got.deprecated, expected[i].deprecated) << where << " " << i;
    }
}

TEST(SkosCollection, ThePortsReadAlikeFromRdfXmlAndJsonLd) {
    // Letters outside ASCII are written as their UTF-8 bytes. A hex escape takes in every hex
    // digit that follows it, so a next letter from a to f would need the literal split in two; the
    // k after \xAD and the t after \xB6 end theirs.
    const std::vector<Expected> ports = {
        {"BSH9501", "Bergen", {}, "Norway", false},
        {"BSH9502", "Reykjavik", {"Reykjav\xC3\xADk"}, "Iceland", false},
        {"BSH9503", "Troms\xC3\xB8", {"Tromso"}, "Norway", false},
        {"BSH9504", "Christiania", {}, "Norway", true},
        {"BSH9505", "Southampton", {}, "", false},  // its definition names no country
        // The preferred label in another language is an alternative one.
        {"BSH84", "Gothenburg", {"G\xC3\xB6teborg"}, "Sweden", false},
    };
    // Both forms are held against the one list above, so a difference between the two readers
    // fails under the name of the file.
    for (const char* name : {"c38-ports.rdf", "c38-ports.jsonld"}) {
        CollectionRead read = ReadSkosCollection(FixtureText(name));
        // A read gives either a collection or a refusal, so the refusal is printed when the
        // collection is missing.
        ASSERT_TRUE(read.collection) << name << ": " << read.refusal;
        EXPECT_EQ(read.collection->id, "C38") << name;
        EXPECT_EQ(read.collection->date, "2024-03-01")
            << name;  // the collection's, not a concept's
        ExpectConcepts(*read.collection, ports, name);
    }
}

// Terms, keyword aliases, "@type": "@id", a default language, nested nodes
// and https URIs, as a context may give them.
TEST(SkosCollection, JsonLdNamesComeThroughItsContext) {
    CollectionRead read = ReadSkosCollection(FixtureText("c17-platforms.jsonld"));
    ASSERT_TRUE(read.collection) << read.refusal;
    EXPECT_EQ(read.collection->id, "C17");
    EXPECT_EQ(read.collection->date, "2024-05-02");
    // A label need not be unique: two concepts are called Sonne and only their codes tell them
    // apart. The deprecated one stays in the result with its mark and is not dropped.
    ExpectConcepts(*read.collection,
                   {
                       {"06AQ", "Polarstern", {}, "", false},
                       {"06MM", "Maria S. Merian", {"Merian", "Maria S Merian"}, "", false},
                       {"06SO", "Sonne", {}, "", true},
                       // The English label is the label; the German one an alternative.
                       {"06S2", "Sonne", {"Sonne II"}, "", false},
                   },
                   "c17");
}

// A concept of C32 in RDF/XML around `inner` (its properties).
std::string RdfConcept(const std::string& inner, const std::string& uri =
                                                     "http://vocab.nerc.ac.uk/collection/C32/"
                                                     "current/NO/") {
    // The inner text goes in unescaped, so a case can pass markup or an entity reference. It may
    // use the prefixes declared here, rdf, skos and dc; another one would not be bound to a
    // namespace. With no notation inside, the code comes from the last part of the URI, here NO.
    return "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\" "
           "xmlns:skos=\"http://www.w3.org/2004/02/skos/core#\" "
           "xmlns:dc=\"http://purl.org/dc/terms/\">"
           "<skos:Concept rdf:about=\"" +
           uri + "\">" + inner + "</skos:Concept></rdf:RDF>";
}

// Added wherever a case is about some other fault; without it the lack of a date would be a second
// reason to refuse the document.
const std::string kDated = "<dc:date>2020-01-01</dc:date>";

TEST(SkosCollection, WhatIsNoCollectionIsRefusedWithItsReason) {
    // One byte more than the 1000 that a label may have.
    const std::string longLabel(1001, 'x');
    const struct {
        std::string document;
        const char* reason;
    } cases[] = {
        {"", "is neither RDF/XML nor JSON-LD"},
        {"Name,Code\nNorway,NO\n", "is neither RDF/XML nor JSON-LD"},
        {"<rdf:RDF", "is not well-formed XML (line 1"},
        {"{\"@graph\": [", "is not well-formed JSON"},
        {"{\"@graph\": [1e400]}", "is not JSON the program can read (a number out of range)"},
        {"[\"a\", 1, null]", "holds no SKOS concept"},
        {"<html><body>C38</body></html>", "holds no SKOS concept"},
        {"{\"@graph\": []}", "holds no SKOS concept"},
        {RdfConcept("<skos:prefLabel>Parameter</skos:prefLabel>" + kDated,
                    "http://vocab.nerc.ac.uk/collection/P01/current/ABCD0001/"),
         "is collection P01, which the records do not use (they use C17, C38, C32, L06, L18, L08 "
         "or C77)"},
        {RdfConcept("<skos:prefLabel>Norway</skos:prefLabel>" + kDated +
                    "<skos:notation>SDN:C38::NO</skos:notation>"),
         "holds concepts of several collections (C32, C38)"},
        {RdfConcept("<skos:prefLabel>Norway</skos:prefLabel>" + kDated,
                    "http://example.org/countries/NO"),
         "names no collection in its URIs"},
        {RdfConcept("<skos:prefLabel>Norway</skos:prefLabel>"), "gives no date"},
        {RdfConcept(kDated), "concept NO has no label"},
        {RdfConcept("<skos:prefLabel> \t </skos:prefLabel>" + kDated), "concept NO has no label"},
        {RdfConcept("<skos:prefLabel>" + longLabel + "</skos:prefLabel>" + kDated),
         "concept NO has a label longer than 1000 bytes"},
        {RdfConcept("<skos:prefLabel>Norway</skos:prefLabel>" + kDated +
                    "<skos:notation>SDN:C32::N O</skos:notation>"),
         "the code \"N O\" is not 1 to 64 letters, digits or signs"},
        {"[" +
             std::string(
                 R"({"@id": "http://vocab.nerc.ac.uk/collection/C32/current/NO/", "@type": )"
                 R"("http://www.w3.org/2004/02/skos/core#Concept", )"
                 R"("http://www.w3.org/2004/02/skos/core#prefLabel": "Norway", )"
                 R"("http://purl.org/dc/terms/date": "2020"},)") +
             R"({"@id": "http://vocab.nerc.ac.uk/collection/C32/current/NO/", )"
             R"("http://www.w3.org/2004/02/skos/core#notation": "SDN:C32::NO"},)"
             R"({"@id": "http://vocab.nerc.ac.uk/collection/C32/current/NOR/", "@type": )"
             R"("http://www.w3.org/2004/02/skos/core#Concept", )"
             R"("http://www.w3.org/2004/02/skos/core#prefLabel": "Norway", )"
             R"("http://www.w3.org/2004/02/skos/core#notation": "SDN:C32::NO"}])",
         "the code NO is given to more than one concept"},
    };
    for (const auto& c : cases) {
        CollectionRead read = ReadSkosCollection(c.document);
        // Cut to 200 bytes, because one document carries a label of 1001 letters.
        EXPECT_FALSE(read.collection) << c.document.substr(0, 200);
        // A backward search from position 0 matches only at the start, which makes this a test for
        // a prefix.
        EXPECT_EQ(read.refusal.rfind(c.reason, 0), 0u)
            << "got: " << read.refusal << "\nfor: " << c.document.substr(0, 200);
    }
}

// A document may name other files and nest without end; neither may make
// the reader read them or run out of stack.
TEST(SkosCollection, NothingOutsideTheDocumentIsReadAndNestingIsBounded) {
    testing::TempDir dir;
    // The file has to exist and hold a usable label. If the entity were resolved, the concept
    // would be called Lofoten and the collection accepted; with no such file, a missing label
    // would prove nothing.
    testing::WriteBytes(dir.File("secret"), "Lofoten");
    const std::string entity = "<!DOCTYPE rdf:RDF [<!ENTITY x SYSTEM \"file://" +
                               dir.File("secret") + "\">]>" +
                               RdfConcept("<skos:prefLabel>&x;</skos:prefLabel>" + kDated);
    CollectionRead read = ReadSkosCollection(entity);
    EXPECT_FALSE(read.collection);
    // The entity contributes no text, so the label counts as missing.
    EXPECT_EQ(read.refusal, "concept NO has no label");

    std::string deep;
    for (int i = 0; i < 10000; ++i) deep += "{\"http://example.org/p\": ";
    // As many closing braces as opening ones: the document is valid JSON, and its depth of 10,000
    // is what remains to be refused.
    deep += "1" + std::string(10000, '}');
    read = ReadSkosCollection(deep);
    EXPECT_FALSE(read.collection);
    // The reader must stop by its own limit of 64 and come back with a refusal, where plain
    // recursion could exhaust the stack.
    EXPECT_EQ(read.refusal, "nests its nodes more than 64 deep");
}

// The country of a port, from the forms its definition takes.
TEST(SkosCollection, APortsCountryComesFromItsDefinition) {
    // The definition may be JSON, with the key at the top or inside "node", or plain text with a
    // colon or an equals sign after the word. The key's case does not matter. In the last case
    // "country" is followed by neither sign, so the country stays empty.
    const struct {
        const char* definition;
        const char* country;
    } cases[] = {
        {R"({"node":{"Country":"Norway","Latitude":"60.39"}})", "Norway"},
        {R"({"country": "United Kingdom"})", "United Kingdom"},
        {"Country: Iceland; Latitude: 64.15", "Iceland"},
        {"Latitude: 50.9, country = Faroe Islands", "Faroe Islands"},
        {"Latitude: 50.8989; Longitude: -1.4044", ""},
        {"A harbour in the country's north", ""},
    };
    for (const auto& c : cases) {
        std::string definition;
        for (const char* p = c.definition; *p; ++p) {
            // The definition becomes a JSON string inside the document, so its quotes and
            // backslashes need a backslash: {"country" turns into {\"country\". Control characters
            // are not escaped here, so a new case must not contain one.
            if (*p == '"' || *p == '\\') definition += '\\';
            definition += *p;
        }
        // A single node without a list or "@graph" around it is a complete document too. It
        // carries a label and a date because the reader refuses a collection without them.
        const std::string document =
            R"({"@id": "http://vocab.nerc.ac.uk/collection/C38/current/BSH1/", )"
            R"("@type": "http://www.w3.org/2004/02/skos/core#Concept", )"
            R"("http://www.w3.org/2004/02/skos/core#prefLabel": "Port", )"
            R"("http://purl.org/dc/terms/date": "2020-01-01", )"
            R"("http://www.w3.org/2004/02/skos/core#definition": ")" +
            definition + "\"}";
        CollectionRead read = ReadSkosCollection(document);
        // Stops the test at a refusal, since the next line takes the first concept of the
        // collection.
        ASSERT_TRUE(read.collection) << read.refusal;
        EXPECT_EQ(read.collection->concepts.front().country, c.country) << c.definition;
    }
}

}  // namespace
}  // namespace kelvas::csr
