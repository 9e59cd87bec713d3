// SPDX-License-Identifier: Apache-2.0
// The IHB sea-area catalogue, its list and the pick into the area slots.
#include "location/ihb_catalogue.h"

#include <gtest/gtest.h>

#include <string>

#include "core/cruise_form.h"
#include "location/area_slots.h"
#include "support/scripted_platform.h"

namespace kelvas {
namespace {

using testing::ScriptedPlatform;

// Checks the catalogue of sea areas, the list made from it and what picking a row writes into the
// form. Catalogue and list share their positions, so a row number picked in the list indexes the
// catalogue directly. The fixture gives each test its own catalogue, empty form and scripted
// platform, and finds rows by area name so that the pick tests need no fixed positions.
class IhbPick : public ::testing::Test {
  protected:
    // The list position of an area, found by its name.
    int PositionOf(const std::string& name) const {
        for (std::size_t p = 0; p < catalogue_.size(); ++p) {
            // The name starts after four characters of code and blanks, as in "01a Gulf of
            // Bothnia". The length check passes over the two empty entries at the front, for which
            // substr(4) would throw.
            if (catalogue_[p].size() > 4 && catalogue_[p].substr(4) == name) {
                return static_cast<int>(p);
            }
        }
        // A misspelt name fails the test here; the 0 returned is the heading's row, which a pick
        // ignores.
        ADD_FAILURE() << "no area " << name;
        return 0;
    }

    std::vector<std::string> catalogue_ = LoadIhbCatalogue();
    CruiseForm form_;
    ScriptedPlatform platform_;
};

TEST(IhbCatalogue, HoldsTheAreasAtPositionsTwoTo113) {
    const std::vector<std::string> catalogue = LoadIhbCatalogue();
    // Two empty entries and 112 areas.
    ASSERT_EQ(catalogue.size(), 114u);
    EXPECT_EQ(catalogue[0], "");
    EXPECT_EQ(catalogue[1], "");
    EXPECT_EQ(catalogue[2], "01  Baltic Sea");
    EXPECT_EQ(catalogue[3], "01a Gulf of Bothnia");
    EXPECT_EQ(catalogue[26], "18  Inland Sea off the West Coast of Scotland");
    EXPECT_EQ(catalogue[27], "19  Irish Sea and the St. George's Channel");
    EXPECT_EQ(catalogue[89], "48o Savu Sea");
    EXPECT_EQ(catalogue[99], "57a NE Pacific Ocean (limit 180 deg)");
    EXPECT_EQ(catalogue[113], "66  Bismarck Sea");
    // A code has at most three characters, so the fourth is a blank even after "48o"; PositionOf
    // relies on this when it cuts at 4.
    for (std::size_t p = 2; p < catalogue.size(); ++p) {
        EXPECT_EQ(catalogue[p][3], ' ') << catalogue[p];
    }
}

TEST(IhbCatalogue, ListStartsWithHeadingAndEmptyLine) {
    const std::vector<std::string> list = IhbListEntries(LoadIhbCatalogue());
    ASSERT_EQ(list.size(), 114u);
    // The heading takes the place of the catalogue's empty entry 0, so the areas keep their
    // positions.
    EXPECT_EQ(list[0], "IHB" + std::string(15, ' ') + "Description of Area");
    EXPECT_EQ(list[1], "");
    EXPECT_EQ(list[2], "01  Baltic Sea");
    EXPECT_EQ(list[113], "66  Bismarck Sea");
}

TEST_F(IhbPick, WritesIhbAndTheTrimmedCode) {
    struct Case {
        const char* name;
        const char* written;
    };
    const Case cases[] = {
        {"Kattegat, Sound and Belts", "IHB02"},
        {"NE Atlantic Ocean (Limit 40W)", "IHB23a"},
        {"Baltic Sea", "IHB01"},
        {"Gulf of Bothnia", "IHB01a"},
        {"Bismarck Sea", "IHB66"},
    };
    // The form is kept through the loop, so each pick lands one slot further on: the first case in
    // slot 0, the last in slot 4.
    int slot = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(PickIhbArea(PositionOf(c.name), catalogue_, form_, platform_),
                  IhbPickResult::Added);
        EXPECT_EQ(form_.Text(AreaSlot(slot++)), c.written) << c.name;
    }
}

TEST_F(IhbPick, HeadingAndEmptyLineDoNothing) {
    EXPECT_EQ(PickIhbArea(0, catalogue_, form_, platform_), IhbPickResult::Ignored);
    EXPECT_EQ(PickIhbArea(1, catalogue_, form_, platform_), IhbPickResult::Ignored);
    EXPECT_EQ(form_.Text(AreaSlot(0)), "");
    EXPECT_EQ(form_.Changed(), 0);
}

TEST_F(IhbPick, AfterNineSquaresGoesToTheRightColumnsFirstSlot) {
    // Half of the 18 slots: indexes 0 to 8 are filled below, and the pick must land in index 9.
    constexpr int kLeftColumn = kAreaSlotCount / 2;
    for (int j = 0; j < kLeftColumn; ++j) form_.SetText(AreaSlot(j), "215;4");
    PickIhbArea(PositionOf("North Sea"), catalogue_, form_, platform_);
    EXPECT_EQ(form_.Text(AreaSlot(kLeftColumn)), "IHB04");
    EXPECT_EQ(form_.Text(AreaSlot(kLeftColumn + 1)), "");
}

TEST_F(IhbPick, WithAllSlotsTakenIsRefused) {
    for (const FieldRef& slot : AreaSlots()) form_.SetText(slot, "IHB01");
    // Clears the mark left by filling the slots, so that the final check sees only what the
    // refused pick does.
    form_.SetChanged(0);
    platform_.ExpectMessage("Sorry, you cannot Enter any more IHB Areas", "KELVAS");
    EXPECT_EQ(PickIhbArea(PositionOf("Skagerrak"), catalogue_, form_, platform_),
              IhbPickResult::SlotsFull);
    for (const FieldRef& slot : AreaSlots()) EXPECT_EQ(form_.Text(slot), "IHB01");
    EXPECT_EQ(form_.Changed(), 0);
}

}  // namespace
}  // namespace kelvas
