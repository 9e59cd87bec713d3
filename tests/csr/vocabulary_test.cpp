// SPDX-License-Identifier: Apache-2.0
// Look-ups in the compiled-in vocabularies: equal look-up keys, ships
// without their prefixes, ports by country, and nothing when there is no
// match or more than one.
#include "csr/vocabulary.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace kelvas::csr {
namespace {

TEST(Vocabulary, LabelsMatchAfterFoldingCaseAccentsAndBlanks) {
    struct Case {
        const Vocabulary* vocabulary;
        const char* text;
        const char* code;  // nullptr: no single match
        std::size_t matches;
    };
    const Case cases[] = {
        {&kC17, "Polar Star", "32PZ", 1},
        {&kC17, "  polar STAR\t", "32PZ", 1},
        {&kC17, "Richard B. Russell", "310R", 1},  // the snapshot's label ends in a no-break space
        {&kC17, "Polar Sta", nullptr, 0},
        {&kC17, "Polar  Star", "32PZ", 1},
        {&kC17, "RRS Charles Darwin", nullptr, 0},  // FindShip leaves the prefix out
        {&kC17, "Odin", nullptr, 3},
        {&kC38, "kiel", "BSH104", 1},
        {&kC38, "A CORUÑA", "BSH247", 1},
        {&kC38, "A Coruna", "BSH247", 1},
        {&kC38, "Sassnitz", "BSH191", 1},
        {&kC38, "warnemunde", "BSH224", 1},
        {&kC38, "Husum", nullptr, 2},
        {&kL06, "Research Vessel", "31", 1},
        {&kC32, "germany", "DE", 1},
        {&kC32, "", nullptr, 0},
    };
    for (const Case& c : cases) {
        LookupResult r = FindByLabel(*c.vocabulary, c.text);
        EXPECT_EQ(r.matches.size(), c.matches) << c.text;
        EXPECT_EQ(r.Found(), c.code != nullptr) << c.text;
        if (c.code != nullptr && r.Found()) {
            EXPECT_EQ(r.matches[0]->code, c.code) << c.text;
        }
    }
}

TEST(Vocabulary, ShipsAreFoundWithOrWithoutTheirVesselPrefix) {
    struct Case {
        const char* name;
        const char* code;  // nullptr: no single match
        std::size_t matches;
    };
    const Case cases[] = {
        {"RRS Charles Darwin", "74AB", 1},
        {"Charles Darwin", "74AB", 1},
        {"R/V Polarstern", "06AQ", 1},
        {"FS Aquarius", "7457", 1},  // the label has the prefix: it matches as it is
        {"Meteor", nullptr, 4},
        {"RV Meteor", nullptr, 4},
        {"RV", nullptr, 0},
        {"RV Nautilus IX", nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LookupResult r = FindShip(kC17, c.name);
        EXPECT_EQ(r.matches.size(), c.matches);
        if (c.code != nullptr && r.Found()) {
            EXPECT_EQ(r.matches[0]->code, c.code);
        }
    }
}

TEST(Vocabulary, TheCountryChoosesBetweenPortsOfOneName) {
    struct Case {
        const char* country;  // a C32 code
        const char* code;     // nullptr: no single match
        std::size_t matches;
    };
    const Case cases[] = {
        {"DE", "BSH4696", 1},
        {"SE", "BSH5276", 1},
        {"", nullptr, 2},
        {"NO", nullptr, 2},  // no Husum in Norway: both stay, no guess
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.country);
        LookupResult r = FindPort(kC38, "husum", c.country);
        EXPECT_EQ(r.matches.size(), c.matches);
        if (c.code != nullptr && r.Found()) {
            EXPECT_EQ(r.matches[0]->code, c.code);
        }
    }
    // One port of the name is found whatever the form's country.
    LookupResult kiel = FindPort(kC38, "Kiel", "SE");
    ASSERT_TRUE(kiel.Found());
    EXPECT_EQ(kiel.matches[0]->country, "Germany");
}

TEST(Vocabulary, CodesAreLookedUpExactly) {
    EXPECT_NE(FindByCode(kL06, "31"), nullptr);
    EXPECT_EQ(FindByCode(kL06, " 31"), nullptr);
    EXPECT_NE(FindByCode(kL08, "LS"), nullptr);
    EXPECT_EQ(FindByCode(kL08, "ls"), nullptr);
    EXPECT_NE(FindByCode(kL18, "CSRU001"), nullptr);
    EXPECT_EQ(FindByCode(kC32, "XX"), nullptr);
}

TEST(Vocabulary, EveryTableIsFilledAndItsCodesAreUnique) {
    for (const Vocabulary* v : {&kC17, &kC38, &kL06, &kC32, &kL18, &kL08}) {
        EXPECT_FALSE(v->entries.empty()) << v->id;
        for (const VocabularyEntry& e : v->entries) {
            EXPECT_EQ(FindByCode(*v, e.code), &e) << v->id << " " << e.code;
            EXPECT_FALSE(e.label.empty()) << v->id << " " << e.code;
        }
    }
}

// The data files are what the build generates the tables from: every entry
// of every file must come out in its table, in its order, with its country,
// and nothing else; a generator that dropped, reordered or mangled an entry
// (a quote, a non-ASCII letter, the no-break space some labels end in) would
// show here.
TEST(Vocabulary, TheTablesHoldEveryEntryOfTheDataFiles) {
    // Blanks the data files carry around some texts and the tables do not.
    auto trimmed = [](std::string s) {
        for (const std::string blank : {" ", "\t", "\xC2\xA0"}) {
            while (s.ends_with(blank)) s.erase(s.size() - blank.size());
            while (s.starts_with(blank)) s.erase(0, blank.size());
        }
        return s;
    };
    const std::pair<const Vocabulary*, const char*> files[] = {
        {&kC17, "c17-platforms.json"},
        {&kC38, "c38-ports.json"},
        {&kL06, "l06-platform-classes.json"},
        {&kC32, "c32-countries.json"},
        {&kL18, "l18-units.json"},
        {&kL08, "l08-access-restrictions.json"},
    };
    for (const auto& [vocabulary, name] : files) {
        std::ifstream in(std::string(KELVAS_SOURCE_DIR) + "/assets/vocab/" + name);
        ASSERT_TRUE(in) << name;
        const nlohmann::json data = nlohmann::json::parse(in);
        EXPECT_EQ(vocabulary->id, data.at("vocabulary").get<std::string>()) << name;
        EXPECT_EQ(vocabulary->snapshot, data.at("snapshot").get<std::string>()) << name;
        EXPECT_EQ(vocabulary->title, data.at("title").get<std::string>()) << name;
        const nlohmann::json& entries = data.at("entries");
        ASSERT_EQ(vocabulary->entries.size(), entries.size()) << name;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const VocabularyEntry& e = vocabulary->entries[i];
            const nlohmann::json& want = entries[i];
            EXPECT_EQ(e.code, trimmed(want.at("code").get<std::string>())) << name << " " << i;
            EXPECT_EQ(e.label, trimmed(want.at("label").get<std::string>())) << name << " " << i;
            EXPECT_EQ(e.country, trimmed(want.value("country", std::string()))) << name << " " << i;
        }
    }
    // Spot checks a generator could get wrong while agreeing with itself.
    EXPECT_EQ(FindByCode(kC38, "BSH247")->label,
              "A Coru\xC3\xB1"
              "a");
    EXPECT_EQ(FindByCode(kC38, "BSH247")->country, "Spain");
    EXPECT_EQ(FindByCode(kC17, "0641")->label, "P&O Nedlloyd Santiago");
}

}  // namespace
}  // namespace kelvas::csr
