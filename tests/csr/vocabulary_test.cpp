// SPDX-License-Identifier: Apache-2.0
// Look-ups in the compiled-in vocabularies: exact after trimming and
// ignoring case, and nothing when there is no match or more than one.
#include "csr/vocabulary.h"

#include <gtest/gtest.h>

namespace kelvas::csr {
namespace {

TEST(Vocabulary, LabelsMatchAfterTrimmingAndIgnoringCase) {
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
        {&kC17, "Polar  Star", nullptr, 0},
        {&kC17, "Odin", nullptr, 3},
        {&kC38, "kiel", "BSH104", 1},
        {&kC38, "A CORUÑA", "BSH247", 1},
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

}  // namespace
}  // namespace kelvas::csr
