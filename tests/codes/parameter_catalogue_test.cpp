// SPDX-License-Identifier: Apache-2.0
// The parameter catalogue, its code list and the picker's four lists.
#include "codes/parameter_catalogue.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "core/text.h"

namespace kelvas {
namespace {

// Holds the built-in catalogue to fixed facts: which table positions are filled, the shape and
// exact text of entries, and what is derived from them. The table is indexed by position from 1,
// and three derived forms hang on that order: the code list, the picker's four lists and the label
// names. Expected values are written out here rather than computed, so a changed, added or moved
// entry has to be changed here too. The tests share no state of their own; each reads the
// catalogue through its accessor and can run in any order.
TEST(ParameterCatalogue, FillsPositionsOneToNinetyOneOnly) {
    const ParameterTable& table = ParameterCatalogue();
    EXPECT_TRUE(table[0].empty());
    for (int position = 1; position <= 91; ++position) {
        EXPECT_FALSE(table[position].empty()) << position;
    }
    for (int position = 92; position <= 100; ++position) {
        EXPECT_TRUE(table[position].empty()) << position;
    }
}

TEST(ParameterCatalogue, EveryEntryIsALetterTwoDigitsABlankAndADescription) {
    const ParameterTable& table = ParameterCatalogue();
    std::set<std::string> codes;
    for (int position = 1; position <= 91; ++position) {
        const std::string& entry = table[position];
        // Stops the test on a short entry, because the checks below index up to entry[4].
        ASSERT_GT(entry.size(), 4u) << position;
        EXPECT_NE(std::string("MHDPBG").find(entry[0]), std::string::npos) << entry;
        // The casts are needed because isdigit takes an int in the range of unsigned char; a
        // negative char would be undefined behaviour.
        EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(entry[1])) &&
                    std::isdigit(static_cast<unsigned char>(entry[2])))
            << entry;
        EXPECT_EQ(' ', entry[3]) << entry;
        EXPECT_NE(' ', entry[4]) << entry;
        // The set drops duplicates, so two entries sharing a code leave fewer than 91 members
        // after the loop.
        codes.insert(ParameterCode(entry));
    }
    EXPECT_EQ(91u, codes.size()) << "codes must all differ";
}

// Entries whose exact text is easy to get wrong: trailing " *", punctuation.
TEST(ParameterCatalogue, KeepsEntryTextsExactly) {
    struct Case {
        int position;
        const char* entry;
    };
    const Case cases[] = {
        {1, "M01 Upper air observations"},
        {7, "H71 Surface measurements underway (T,S) *"},
        {11, "H11 Subsurface measurements underway (T,S) *"},
        {18, "D03 Currents measured from ship drift *"},
        {22, "D09 Sea level (incl. bottom pressure & inverted echosounder)"},
        {24, "D90 Other physical oceanographic measurements"},
        {25, "H21 Oxygen"},
        {48, "P90 Other contaminant measurements"},
        {49, "B01 Primary productivity"},
        {50, "B02 Phytoplankton pigments (eg chlorophyll, fluorescence)"},
        {71, "B28 Acoustic reflection on marine organisms."},
        {75, "B90 Other biological/fisheries measurements"},
        {76, "G01 Dredge"},
        {83, "G73 Single-beam echosounding *"},
        {88, "G26 Seismic refraction *"},
        {91, "G90 Other geological/geophysical measurements"},
    };
    // Comparing const char* with std::string compares the characters, not the pointers.
    for (const Case& c : cases) EXPECT_EQ(c.entry, ParameterCatalogue()[c.position]);

    int starred = 0;
    for (const std::string& entry : ParameterCatalogue()) {
        // The size test comes first because the loop also visits the empty positions 0 and 92 to
        // 100: there size() - 2 would wrap round and compare would throw std::out_of_range.
        if (entry.size() > 2 && entry.compare(entry.size() - 2, 2, " *") == 0) ++starred;
    }
    EXPECT_EQ(9, starred);
}

TEST(ParameterCatalogue, CodeListIsACaretAndTheCodeOfEachEntryInOrder) {
    const std::string& list = ParameterCodeList();
    // Each code takes four characters with its caret, so 91 entries give 4 * 91 = 364.
    EXPECT_EQ(364u, list.size());
    EXPECT_EQ(0u, list.find("^M01^M02^M05^M06^M71"));
    // The searched text is three codes, 12 characters, so it must start at 364 - 12 = 352 to end
    // the list.
    EXPECT_EQ(list.size() - 12, list.rfind("^G27^G28^G90"));
    for (int position = 1; position <= 91; ++position) {
        // Position p starts at offset 4 * (p - 1): position 1 at 0, position 25 at 96, position 91
        // at 360.
        EXPECT_EQ("^" + ParameterCode(ParameterCatalogue()[position]),
                  list.substr(std::size_t{4} * (position - 1), 4));
    }
}

TEST(ParameterCatalogue, EveryLoadGivesTheSameCatalogue) {
    // Loads a second, separate catalogue beside the one the accessors return; the entries and the
    // code list must both come out equal.
    const LoadedParameterCatalogue again = LoadParameterCatalogue();
    EXPECT_EQ(ParameterCatalogue(), again.entries);
    EXPECT_EQ(ParameterCodeList(), again.codeList);
}

TEST(ParameterLists, SplitTheCatalogueIntoFourDisciplinesInPositionOrder) {
    struct Case {
        const char* name;
        const char* menuName;
        const char* menuCaption;
        const char* heading;
        std::size_t count;
        const char* first;
        const char* last;
    };
    // The counts add up to the whole catalogue, 24 + 24 + 27 + 16 = 91, which gives the ranges
    // 1-24, 25-48, 49-75 and 76-91. Names are compared exactly, including the mix of small and
    // capital letters.
    const Case cases[] = {
        {"l1", "Met", "Met/PhysOcean", "Meteorology/Physical Oceanography", 24,
         "M01 Upper air observations", "D90 Other physical oceanographic measurements"},
        {"l2", "chem", "ChemOcean/Poll", "Chemical Oceanography", 24, "H21 Oxygen",
         "P90 Other contaminant measurements"},
        {"L3", "Bio", "BioOcean", "Biological Oceanography/Fisheries", 27,
         "B01 Primary productivity", "B90 Other biological/fisheries measurements"},
        {"L4", "Geu", "Geology", "Marine Geology/Geophysics", 16, "G01 Dredge",
         "G90 Other geological/geophysical measurements"},
    };
    // Carries the position at which the next list must begin, so a gap or an overlap between two
    // lists fails at the list where it occurs.
    int nextPosition = 1;
    for (std::size_t i = 0; i < 4; ++i) {
        const ParameterList& list = ParameterLists()[i];
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(c.name, list.name);
        EXPECT_STREQ(c.menuName, list.menuName);
        EXPECT_STREQ(c.menuCaption, list.menuCaption);
        EXPECT_STREQ(c.heading, list.heading);
        EXPECT_EQ(nextPosition, list.firstPosition);
        nextPosition = list.lastPosition + 1;
        const std::vector<std::string> lines = ParameterListEntries(ParameterCatalogue(), list);
        // Fatal, since front() and back() below are undefined on an empty vector.
        ASSERT_EQ(c.count, lines.size());
        EXPECT_EQ(c.first, lines.front());
        EXPECT_EQ(c.last, lines.back());
    }
    EXPECT_EQ(92, nextPosition);
}

TEST(ParameterCatalogue, NamesAsLabelsLoseTheMarkerAndTheFullStop) {
    // The code and its blank go from the front, and the blank before the star goes with the star.
    EXPECT_EQ(ParameterName("H71 Surface measurements underway (T,S) *"),
              "Surface measurements underway (T,S)");
    EXPECT_EQ(ParameterName("B28 Acoustic reflection on marine organisms."),
              "Acoustic reflection on marine organisms");
    EXPECT_EQ(ParameterName("H10 CTD stations"), "CTD stations");
    for (const std::string& entry : ParameterCatalogue()) {
        if (entry.empty()) continue;
        const std::string name = ParameterName(entry);
        // name.empty() has to be tested first: it ends the evaluation before front() and back()
        // would touch an empty string.
        EXPECT_FALSE(name.empty() || name.ends_with('*') || name.ends_with('.') ||
                     name.front() == ' ' || name.back() == ' ')
            << entry;
    }
}

TEST(ParameterLists, FirstOpeningHeadingKeepsItsOwnSpelling) {
    EXPECT_STREQ("Meterology/Physical Oceanography", kFirstOpeningHeading);
    // The two headings differ by one letter, so using the list's heading for both would fail here.
    EXPECT_STRNE(ParameterLists()[0].heading, kFirstOpeningHeading);
}

}  // namespace
}  // namespace kelvas
