// What a screen reader says for each field of the page tables, and which
// field each caption label belongs to.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "pages/page_layout.h"

namespace kelvas {
namespace {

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
            EXPECT_TRUE(names.insert(field.accessibleName).second) << field.accessibleName;
        }
        EXPECT_EQ(static_cast<int>(names.size()), kPageFieldCount[page]);
    }
}

TEST(AccessibleNamesTest, NamesFollowCaptionsSlotsAndRows) {
    struct Case {
        int page, index;
        const char* name;
    };
    const Case cases[] = {
        {1, 0, "Form ID"},
        {1, 2, "Originator's Ref No"},
        {1, 11, "START:Day"},
        {1, 12, "START:Mon"},
        {1, 16, "END:Year"},
        {1, 19, "Cruise Narrative"},
        {2, 1, "Geographic Area"},
        {2, 3, "Fixed Position Longitude"},
        {2, 4, "Area 1"},
        {2, 12, "Area 9"},
        {2, 13, "Area 10"},
        {2, 21, "Area 18"},
        {3, 0, "Enquiry address A"},
        {3, 5, "Enquiry address F"},
        {3, 6, "RP, row 1"},
        {3, 7, "No., row 1"},
        {3, 61, "Description, row 14"},
        {3, 108, "Enq, row 26"},
        {4, 0, "RP, row 1"},
        {4, 8, "Longitude, row 2"},
        {4, 74, "Description, row 15"},
    };
    for (const Case& c : cases) {
        const FieldLayout* field = FindField(PageLayoutFor(c.page), c.index);
        ASSERT_NE(field, nullptr) << c.page << " " << c.index;
        EXPECT_EQ(field->accessibleName, c.name) << c.page << " " << c.index;
    }
}

TEST(AccessibleNamesTest, EachCaptionLabelBelongsToAFieldOfItsPage) {
    struct Case {
        int page;
        const char* label;
        int index, buddy;
    };
    const Case cases[] = {
        {1, "Lab", 0, 0},    {1, "Lab", 19, 19}, {2, "Lab", 2, 2},  {2, "Lab", 3, 4},
        {3, "labenq", 0, 0}, {3, "LABA", 4, 4},  {3, "Lab1", 3, 9}, {3, "lab2", 0, 58},
        {4, "Lab", 0, 0},    {4, "Lab", 4, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.label) + " " + std::to_string(c.index));
        bool found = false;
        for (const LabelLayout& label : PageLayoutFor(c.page).labels) {
            if (label.name != c.label || label.index != c.index) continue;
            found = true;
            EXPECT_EQ(label.buddy, c.buddy);
        }
        EXPECT_TRUE(found);
    }
    for (int page = 1; page <= kPageCount; ++page) {
        for (const LabelLayout& label : PageLayoutFor(page).labels) {
            EXPECT_NE(FindField(PageLayoutFor(page), label.buddy), nullptr)
                << page << " " << label.name << label.index;
        }
    }
}

}  // namespace
}  // namespace kelvas
