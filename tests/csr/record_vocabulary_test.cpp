// SPDX-License-Identifier: Apache-2.0
// Records written with imported collections in place of the snapshots:
// their codes and alternative labels, never a deprecated code, and the
// thesaurus citations dated as the collection.
#include <gtest/gtest.h>

#include <algorithm>

#include "csr/keyword_of.h"
#include "csr/record.h"
#include "csr/record_xml.h"
#include "csr/settings.h"
#include "csr/skos_collection.h"
#include "csr/vocabulary_set.h"
#include "support/temp_dir.h"

namespace kelvas::csr {
namespace {

using testing::KeywordOf;

// A collection of tests/data/csr/vocab/, or the README's example of
// docs/example/ (the RDF/XML twin of c38-ports.jsonld).
ImportedCollection Fixture(const std::string& name) {
    // Only this exact name is taken from docs/example/; a fixture with any other name has to be
    // placed in csr/vocab/ under the test data.
    const std::string path = name == "c38-ports.rdf"
                                 ? std::string(KELVAS_SOURCE_DIR) + "/docs/example/" + name
                                 : std::string(KELVAS_TEST_DATA) + "/csr/vocab/" + name;
    CollectionRead read = ReadSkosCollection(testing::ReadBytes(path));
    EXPECT_TRUE(read.collection) << name << ": " << read.refusal;
    // EXPECT_TRUE records a failure but does not leave the function, and ASSERT_TRUE cannot be
    // used where a value is returned. The empty collection keeps a refused file from being
    // dereferenced.
    return read.collection ? *read.collection : ImportedCollection{};
}

// The snapshots, with the test collections of ships, ports and data
// categories imported in their place.
const VocabularySet& Imported() {
    // Built once, on the first call, and kept until the program ends. Settings() stores the
    // address of this set and the last test compares that address, so it has to be the same object
    // on every call.
    static const VocabularySet set = [] {
        VocabularySet s;
        s.Use(Fixture("c38-ports.rdf"));
        s.Use(Fixture("c17-platforms.jsonld"));
        // Built by hand, with one current and one deprecated concept. The last field is the
        // deprecated flag: H09 sets it, and the data category test expects H09 to be refused for
        // that reason.
        ImportedCollection categories;
        categories.id = "C77";
        categories.date = "2023-07-01";
        categories.concepts = {{"H10", "CTD stations (C77)", {}, "", false},
                               {"H09", "Water bottle stations", {}, "", true}};
        s.Use(categories);
        return s;
    }();
    return set;
}

// Only the address of the set is kept, so the set must outlive the returned settings and whatever
// is built from them.
CsrSettings Settings(const VocabularySet& vocabularies) {
    CsrSettings s;
    s.vocabularies = &vocabularies;
    s.centre = {"ORVIK", 1234, "", "", "", "DE", "c@orvik.example.org"};
    s.localIdPrefix = "ORVIK";
    s.platformClass = "31";
    s.licence = "LS";
    // The text is the same as the laboratory in Form(); change the two together, so that the
    // laboratory still has its party entry.
    s.parties = {{"Marine Institute", 2, "data@marine.example.org", "", ""}};
    return s;
}

// Ship and port are the only values that vary, so differences between the rows of a test come from
// the vocabularies and not from the rest of the form.
FormFields Form(const std::string& ship, const std::string& port) {
    FormFields f;
    f.cruise = "OS-12";
    f.narrative = "Survey";
    f.laboratory = "Marine Institute";
    f.chiefScientist = "Head of Cruise";
    f.ship = ship;
    f.departurePort = port;
    f.country = "Norway";
    // The slots must exist before the first one is written; the others stay empty.
    f.areaSlots.assign(kAreaSlotCount, "");
    f.areaSlots[0] = "215";
    return f;
}

// Expected keywords read type=code:label. An empty code, as in "departure_place=:Kiel", means that
// the name was kept as a text keyword, and the warning column then says why.
TEST(RecordWithImports, CodesComeFromTheImportedCollectionsAndNeverADeprecatedOne) {
    const struct {
        const char* ship;
        const char* port;
        const char* platform;
        const char* departure;
        const char* warning;  // the one warning about ship or port, or ""
    } cases[] = {
        {"Maria S. Merian", "Bergen", "platform=06MM:Maria S. Merian",
         "departure_place=BSH9501:Bergen", ""},
        // Alternative labels find their entries; the record gives the label.
        {"RV Merian", "Tromso", "platform=06MM:Maria S. Merian",
         "departure_place=BSH9503:Troms\xC3\xB8", ""},
        {"Polarstern", "Reykjav\xC3\xADk", "platform=06AQ:Polarstern",
         "departure_place=BSH9502:Reykjavik", ""},
        // The current Sonne, not the deprecated one of the same name.
        {"Sonne", "Bergen", "platform=06S2:Sonne", "departure_place=BSH9501:Bergen", ""},
        {"Polarstern", "Christiania", "platform=06AQ:Polarstern", "departure_place=:Christiania",
         "Port of Departure \"Christiania\" is a deprecated entry of C38 (BSH9504); it is written "
         "as a text keyword"},
        // The snapshot's ports are not the imported list's.
        {"Polarstern", "Kiel", "platform=06AQ:Polarstern", "departure_place=:Kiel",
         "Port of Departure \"Kiel\" is not in C38; it is written as a text keyword"},
        {"Polar Star", "Bergen", "platform=:Polar Star", "departure_place=BSH9501:Bergen",
         "Ship/Platform Name \"Polar Star\" is not in C17; it is written as a text keyword"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.ship) + " / " + c.port);
        BuildResult r = BuildRecord(Form(c.ship, c.port), Settings(Imported()), {2026, 12, 22});
        // A refused record ends the whole test here, so the rows after it do not run; the trace
        // above names the row that failed.
        ASSERT_TRUE(r.record) << r.refusal;
        EXPECT_EQ(KeywordOf(*r.record, "platform"), c.platform);
        EXPECT_EQ(KeywordOf(*r.record, "departure_place"), c.departure);
        // The record may carry warnings on other fields, so only those about ship or port are
        // kept. Comparing the whole list then catches a surplus warning as well as a missing one.
        std::vector<std::string> about;
        std::copy_if(r.warnings.begin(), r.warnings.end(), std::back_inserter(about),
                     [](const std::string& w) {
                         return w.starts_with("Ship/") || w.starts_with("Port of");
                     });
        EXPECT_EQ(about, std::string(c.warning).empty() ? std::vector<std::string>{}
                                                        : std::vector<std::string>{c.warning});
        // This holds for the rows with text keywords too: a keyword without a code is not reported
        // as an unknown code.
        EXPECT_TRUE(UnknownCodes(*r.record).empty());
    }
}

// RecordToXml() is given the record and no settings, so the dates of the imported collections have
// to reach the XML through the record.
TEST(RecordWithImports, TheCitationsCarryTheDatesOfTheCollectionsInUse) {
    BuildResult r = BuildRecord(Form("Polarstern", "Bergen"), Settings(Imported()), {2026, 12, 22});
    ASSERT_TRUE(r.record) << r.refusal;
    const std::string xml = RecordToXml(*r.record);
    auto citation = [&xml](const std::string& id) {
        // The anchor is matched character for character, so whitespace between these elements or a
        // change in their order would make the lookup fail.
        const std::string at = "<gmd:alternateTitle><gco:CharacterString>" + id +
                               "</gco:CharacterString></gmd:alternateTitle><gmd:date><gmd:CI_Date>"
                               "<gmd:date><gco:Date>";
        const std::size_t found = xml.find(at);
        // An identifier that is not cited gives an empty string, which fails the comparison
        // instead of using npos as an offset.
        if (found == std::string::npos) return std::string();
        const std::size_t start = found + at.size();
        // For C38 the text after the anchor begins "2024-03-01</gco:Date>"; the next '<' is ten
        // characters on, so just the date is returned.
        return xml.substr(start, xml.find('<', start) - start);
    };
    // These two dates belong to the fixture files and must be changed along with them.
    EXPECT_EQ(citation("C38"), "2024-03-01");
    EXPECT_EQ(citation("C17"), "2024-05-02");
    EXPECT_EQ(citation("L06"), "2012");  // still the snapshot
    EXPECT_NE(xml.find(">SeaDataNet Ports Gazetteer<"), std::string::npos);

    // The counterpart with the compiled tables, using a ship and a port that the imported
    // collections lack. The date is searched for anywhere in the XML, not tied to one thesaurus as
    // in citation().
    BuildResult snapshot =
        BuildRecord(Form("Polar Star", "Kiel"), Settings(CompiledVocabularies()), {2026, 12, 22});
    ASSERT_TRUE(snapshot.record);
    const std::string before = RecordToXml(*snapshot.record);
    EXPECT_NE(before.find("<gco:Date>2019-04-15</gco:Date>"), std::string::npos);
}

TEST(RecordWithImports, DataCategoriesComeFromAnImportedC77) {
    FormFields f = Form("Polarstern", "Bergen");
    // One row with three codes: H10 is current, H09 deprecated and B28 absent from the imported
    // C77. Only the first may become an objective, and the warnings count this first row as row 1.
    f.observations = {{0, "H10,H09,B28", "", "", ""}};
    BuildResult r = BuildRecord(f, Settings(Imported()), {2026, 12, 22});
    ASSERT_TRUE(r.record) << r.refusal;
    ASSERT_EQ(r.record->objectives.size(), 1u);
    EXPECT_EQ(r.record->objectives[0].code, "H10");
    EXPECT_EQ(r.record->objectives[0].codeLabel, "CTD stations (C77)");
    // Each warning is looked for among all of them, so further warnings do not fail this test.
    for (const char* warning :
         {"Observations row 1: parameter code \"H09\" is a deprecated entry of C77 (H09); no "
          "objective",
          "Observations row 1: parameter code \"B28\" is not in C77; no objective"}) {
        EXPECT_NE(std::find(r.warnings.begin(), r.warnings.end(), warning), r.warnings.end())
            << warning << "\n"
            << ::testing::PrintToString(r.warnings);
    }
}

TEST(RecordWithImports, ADeprecatedOrUnknownCodeIsNeverWritten) {
    BuildResult r = BuildRecord(Form("Polarstern", "Bergen"), Settings(Imported()), {2026, 12, 22});
    ASSERT_TRUE(r.record);
    // BuildRecord() turns such names into text keywords, so the bad codes are added by hand to a
    // copy to exercise UnknownCodes() itself.
    CsrRecord c = *r.record;
    c.keywords.push_back({KeywordList::C38, "arrival_place", "BSH9504", "Christiania"});
    // The label is also that of the current entry 06S2, yet the keyword is still reported: the
    // code decides, not the label.
    c.keywords.push_back({KeywordList::C17, "platform", "06SO", "Sonne"});
    c.keywords.push_back({KeywordList::C38, "arrival_place", "BSH104", "Kiel"});  // snapshot's
    // The list is compared whole and in the order the keywords were added, so the built record
    // must contribute no entry of its own. Deprecated and absent codes get the same message here,
    // unlike in ParseSettings().
    EXPECT_EQ(UnknownCodes(c),
              (std::vector<std::string>{"C38 code \"BSH9504\" is not in the program's tables",
                                        "C17 code \"06SO\" is not in the program's tables",
                                        "C38 code \"BSH104\" is not in the program's tables"}));
}

TEST(RecordWithImports, SettledCodesAreCheckedInTheCollectionsInUse) {
    const struct {
        const char* ports;
        const char* problem;  // "" when the settings are good
    } cases[] = {
        {R"([{"text": "Bergen havn", "c38": "BSH9501"}])", ""},
        {R"([{"text": "Kiel", "c38": "BSH104"}])",
         "s.json: key \"ports[0].c38\" holds \"BSH104\", which is no C38 code"},
        {R"([{"text": "Oslo", "c38": "BSH9504"}])",
         "s.json: key \"ports[0].c38\" holds \"BSH9504\", which C38 has deprecated and no record "
         "may give"},
    };
    for (const auto& c : cases) {
        // All keys but "ports" are fixed, so a reported problem comes from the row under test. The
        // row supplies the array and the brace added last closes the object.
        const std::string json =
            R"({"centre": {"name": "ORVIK", "edmo": 1, "country": "DE", "email": "c@o.org"},
                "local_id_prefix": "O", "platform_class": "31", "licence": "LS",
                "parties": [{"text": "Lab", "edmo": 2, "email": "l@o.org"}], "ports": )" +
            std::string(c.ports) + "}";
        CsrSettings settings;
        // Set before parsing, because the codes in "ports" are checked against this set: BSH104 is
        // refused although the snapshot has it.
        settings.vocabularies = &Imported();
        EXPECT_EQ(ParseSettings(json, "s.json", settings), c.problem) << c.ports;
        if (std::string(c.problem).empty()) {
            // A successful parse must leave the caller's choice of vocabularies in place.
            EXPECT_EQ(settings.vocabularies, &Imported());
        }
    }
}

}  // namespace
}  // namespace kelvas::csr
