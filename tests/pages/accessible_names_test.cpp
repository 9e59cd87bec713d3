// SPDX-License-Identifier: Apache-2.0
// What a screen reader says for each field of the page tables, and which
// field each caption label belongs to.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "pages/page_layout.h"

namespace kelvas {
namespace {

// Checks the spoken names and caption links held in the page tables. A FieldRef carries a page and
// an index: the page picks the table through PageLayoutFor, and this lookup finds the field by its
// index, or gives nullptr when the page has none. The tests go through whole pages for gaps and
// duplicates, then pin single names and labels at the ends of the numbered groups.
const FieldLayout* FindField(const PageLayout& layout, int index) {
    for (const FieldLayout& field : layout.fields) {
        if (field.index == index) return &field;
    }
    return nullptr;
}

TEST(AccessibleNamesTest, EveryFieldHasANameOfItsOwnOnItsPage) {
    for (int page = 1; page <= kPageCount; ++page) {
        SCOPED_TRACE(page);
        const PageLayout& layout = PageLayoutFor(page);
        std::set<std::string> names;
        for (const FieldLayout& field : layout.fields) {
            EXPECT_FALSE(field.accessibleName.empty()) << field.index;
            // insert reports false in second when the name is already in the set, so a name used
            // twice on a page fails here.
            EXPECT_TRUE(names.insert(field.accessibleName).second) << field.accessibleName;
        }
        // The set is made anew for each page, so "RP, row 1" may stand on both page 3 and page 4.
        EXPECT_EQ(static_cast<int>(names.size()), kPageFieldCount[page]);
    }
}

TEST(AccessibleNamesTest, NamesFollowCaptionsSlotsAndRows) {
    struct Case {
        FieldRef field;
        const char* name;
    };
    // Slots and rows count from 0 in the code but from 1 in the spoken name: AreaSlot(9) is "Area
    // 10". The last-slot cases also pin the group sizes, as kAreaSlotCount - 1 must read "Area
    // 18".
    const Case cases[] = {
        {kFormId, "Form ID"},
        {kOriginatorsRef, "Originator's Ref No"},
        {kStartDay, "START:Day"},
        {kStartMonth, "START:Mon"},
        {kEndYear, "END:Year"},
        {kNarrative, "Cruise Narrative"},
        {kGeographicArea, "Geographic Area"},
        {kFixedLongitude, "Fixed Position Longitude"},
        {AreaSlot(0), "Area 1"},
        {AreaSlot(8), "Area 9"},
        {AreaSlot(9), "Area 10"},
        {AreaSlot(kAreaSlotCount - 1), "Area 18"},
        {EnquiryAddress(0), "Enquiry address A"},
        {EnquiryAddress(kEnquiryAddressCount - 1), "Enquiry address F"},
        {ObservationRow(0).rp, "RP, row 1"},
        {ObservationRow(0).number, "No., row 1"},
        {ObservationRow(13).description, "Description, row 14"},
        {ObservationRow(kObservationRowCount - 1).enquiry, "Enq, row 26"},
        {TimeSeriesRow(0).rp, "RP, row 1"},
        {TimeSeriesRow(1).longitude, "Longitude, row 2"},
        {TimeSeriesRow(kTimeSeriesRowCount - 1).description, "Description, row 15"},
    };
    for (const Case& c : cases) {
        const FieldLayout* field = FindField(PageLayoutFor(c.field.page), c.field.index);
        // Stops the test before the pointer is used below.
        ASSERT_NE(field, nullptr) << c.name;
        EXPECT_EQ(field->accessibleName, c.name);
    }
}

TEST(AccessibleNamesTest, EachCaptionLabelBelongsToAFieldOfItsPage) {
    // A label by its control-array name and index, and the field it captions
    // (which also gives the page).
    struct Case {
        const char* label;
        int index;
        FieldRef buddy;
    };
    // The same name and index can occur on several pages: "Lab" 0 belongs to the Form ID on one
    // and to the first RP field on another. The page of the buddy decides which table is searched.
    const Case cases[] = {
        {"Lab", 0, kFormId},
        {"Lab", 19, kNarrative},
        {"Lab", 2, kFixedLatitude},
        {"Lab", 3, AreaSlot(0)},
        {"labenq", 0, EnquiryAddress(0)},
        {"LABA", 4, EnquiryAddress(4)},
        {"Lab1", 3, ObservationRow(0).description},
        {"lab2", 0, ObservationRow(13).rp},
        {"Lab", 0, TimeSeriesRow(0).rp},
        {"Lab", 4, TimeSeriesRow(0).description},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.label) + " " + std::to_string(c.index));
        bool found = false;
        for (const LabelLayout& label : PageLayoutFor(c.buddy.page).labels) {
            // The search runs on after a match, so a second label with the same name and index
            // would have to pass as well.
            if (label.name != c.label || label.index != c.index) continue;
            found = true;
            EXPECT_EQ(label.buddy, c.buddy.index);
        }
        EXPECT_TRUE(found);
    }
    for (int page = 1; page <= kPageCount; ++page) {
        for (const LabelLayout& label : PageLayoutFor(page).labels) {
            // A label whose buddy index matches no field of its own page fails here, so a new
            // label needs a valid buddy.
            EXPECT_NE(FindField(PageLayoutFor(page), label.buddy), nullptr)
                << page << " " << label.name << label.index;
        }
    }
}

}  // namespace
}  // namespace kelvas
