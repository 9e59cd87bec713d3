// SPDX-License-Identifier: Apache-2.0
// An imported collection in use: its alternative labels find entries as
// labels do, a deprecated entry gives way to a current one of the same name,
// and the set a program loads is the user's imports over the snapshots.
#include "csr/vocabulary_set.h"

#include <gtest/gtest.h>

#include "csr/vocabulary_store.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace kelvas::csr {
namespace {

ImportedCollection Ships() {
    ImportedCollection c;
    c.id = "C17";
    c.date = "2024-05-02";
    c.concepts = {
        {"06AQ", "Polarstern", {}, "", false},
        {"06MM", "Maria S. Merian", {"Merian", "MERIAN"}, "", false},
        {"06SO", "Sonne", {}, "", true},
        {"06S2", "Sonne", {"Sonne II"}, "", false},
        {"06OL", "Poseidon", {}, "", true},
        {"06AL", "Alkor", {"Alkor II"}, "", false},
        {"06A2", "Alkor II", {}, "", false},
    };
    return c;
}

TEST(VocabularySet, AlternativeLabelsFindAndDeprecatedEntriesGiveWay) {
    VocabularySet set;
    set.Use(Ships());
    const Vocabulary& ships = set.C17();
    EXPECT_EQ(ships.id, "C17");
    EXPECT_EQ(ships.snapshot, "2024-05-02");
    EXPECT_EQ(ships.title, kC17.title);  // cited as before
    const struct {
        const char* text;
        std::vector<std::string_view> codes;
    } cases[] = {
        {"Polarstern", {"06AQ"}},
        {"merian", {"06MM"}},     // an alternative label, once though it is there twice
        {"RV Merian", {"06MM"}},  // and without the vessel prefix
        {"Sonne", {"06S2"}},      // the current Sonne, not the deprecated one
        {"Sonne II", {"06S2"}},
        {"Poseidon", {"06OL"}},          // only a deprecated entry: found, for the caller to refuse
        {"Alkor II", {"06AL", "06A2"}},  // a label and an alternative label: two ships
        {"Meteor", {}},                  // the snapshot's ships are not in the imported list
    };
    for (const auto& c : cases) {
        LookupResult found = FindShip(ships, c.text);
        std::vector<std::string_view> codes;
        for (const VocabularyEntry* e : found.matches) codes.push_back(e->code);
        EXPECT_EQ(codes, c.codes) << c.text;
    }
    ASSERT_NE(FindByCode(ships, "06SO"), nullptr);
    EXPECT_TRUE(FindByCode(ships, "06SO")->deprecated);
    EXPECT_EQ(set.C38().id, kC38.id);
    EXPECT_EQ(&set.C38(), &kC38);  // the others stay the snapshots
    EXPECT_EQ(set.C77(), nullptr);
}

// Sets built and dropped one after the other may reuse an address; each must
// be looked up in its own entries.
TEST(VocabularySet, ALaterSetIsNotLookedUpInAnEarliersIndex) {
    for (int round = 0; round < 20; ++round) {
        ImportedCollection c = Ships();
        c.concepts.front().label = "Polarstern " + std::to_string(round);
        VocabularySet set;
        set.Use(std::move(c));
        const std::string name = "Polarstern " + std::to_string(round);
        ASSERT_TRUE(FindByLabel(set.C17(), name).Found()) << name;
    }
}

TEST(VocabularySet, TheLoadedSetIsTheUsersImportsOverTheSnapshots) {
    testing::TempDir dir;
    testing::ScopedEnv data("XDG_DATA_HOME", dir.File("data"));
    VocabularySet set;
    EXPECT_EQ(LoadVocabularySet(set), "");
    EXPECT_EQ(&set.C17(), &kC17);

    ASSERT_FALSE(InstallCollection({Ships(), "c17.jsonld"}));
    VocabularySet withImport;
    EXPECT_EQ(LoadVocabularySet(withImport), "");
    EXPECT_EQ(withImport.C17().entries.size(), Ships().concepts.size());
    EXPECT_EQ(&withImport.C38(), &kC38);

    testing::WriteBytes(InstalledCollectionPath("C38"), "{\"vocabulary\": \"C38\"");
    VocabularySet damaged;
    EXPECT_EQ(LoadVocabularySet(damaged),
              InstalledCollectionPath("C38") + ": is not a JSON object");
}

}  // namespace
}  // namespace kelvas::csr
