// SPDX-License-Identifier: Apache-2.0
// Placing a picked code into the first empty RP field of page 3 or 4.
#include "codes/transfer_code.h"

#include <gtest/gtest.h>

#include "support/scripted_platform.h"

namespace kelvas {
namespace {

using testing::ScriptedPlatform;

// Covers how a picked code finds its place on the form. RpFieldsOfPage gives a page's RP column in
// row order; TransferCode searches that page's column for the first empty field, writes the code
// there and returns the field that should get the focus, or nothing when no field was written.
// Each case starts with a fresh form and platform, fills some rows, makes one call and then reads
// the fields back. A message that a case expects is scripted before the call.
void FillAll(CruiseForm& form, const std::vector<FieldRef>& fields, const std::string& text) {
    for (const FieldRef& field : fields) form.SetText(field, text);
}

TEST(TransferCode, RpFieldsAreTheFirstFieldOfEveryRow) {
    const std::vector<FieldRef> page3 = RpFieldsOfPage(3);
    constexpr int kHalf = kObservationRowCount / 2;  // the first row of the right half
    ASSERT_EQ(static_cast<std::size_t>(kObservationRowCount), page3.size());
    EXPECT_EQ(ObservationRow(0).rp, page3.front());
    // Index kHalf must be the top of the right half, so the order runs down the left half first
    // and does not alternate between the halves.
    EXPECT_EQ(ObservationRow(kHalf).rp, page3[kHalf]);
    EXPECT_EQ(ObservationRow(kObservationRowCount - 1).rp, page3.back());
    const std::vector<FieldRef> page4 = RpFieldsOfPage(4);
    ASSERT_EQ(static_cast<std::size_t>(kTimeSeriesRowCount), page4.size());
    EXPECT_EQ(TimeSeriesRow(0).rp, page4.front());
    EXPECT_EQ(TimeSeriesRow(kTimeSeriesRowCount - 1).rp, page4.back());
    EXPECT_TRUE(RpFieldsOfPage(1).empty());
}

// The rows of page 3's left half.
std::vector<int> LeftHalf() {
    std::vector<int> rows;
    rows.reserve(kObservationRowCount / 2);
    for (int r = 0; r < kObservationRowCount / 2; ++r) rows.push_back(r);
    return rows;
}

TEST(TransferCode, WritesIntoTheFirstEmptyRpFieldAndNamesTheRowsNextField) {
    struct Case {
        int page;
        std::vector<int> filledRows;
        FieldRef written;
        FieldRef focus;
    };
    // Rows 0 and 2 filled must give row 1: a gap is used before anything after the last filled
    // row. With the left half full, the search goes on at the top of the right half. The focus
    // differs by page: number on page 3, enquiry on page 4.
    const Case cases[] = {
        {3, {}, ObservationRow(0).rp, ObservationRow(0).number},
        {3, {0, 1}, ObservationRow(2).rp, ObservationRow(2).number},
        {3, {0, 2}, ObservationRow(1).rp, ObservationRow(1).number},
        {3, LeftHalf(), ObservationRow(kObservationRowCount / 2).rp,
         ObservationRow(kObservationRowCount / 2).number},
        {4, {}, TimeSeriesRow(0).rp, TimeSeriesRow(0).enquiry},
        {4, {0, 1, 2}, TimeSeriesRow(3).rp, TimeSeriesRow(3).enquiry},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "page " << c.page << ", " << c.filledRows.size() << " rows filled");
        CruiseForm form;
        ScriptedPlatform platform;
        const std::vector<FieldRef> rp = RpFieldsOfPage(c.page);
        for (int row : c.filledRows) form.SetText(rp[row], "D01");
        // Other columns of the empty rows do not count as a used row.
        form.SetText(c.focus, "12");

        const std::optional<FieldRef> focus = TransferCode(form, platform, c.page, "H10");

        // Fatal, because dereferencing an empty optional below would be undefined.
        ASSERT_TRUE(focus.has_value());
        EXPECT_EQ(c.focus, *focus);
        EXPECT_EQ("H10", form.Text(c.written));
        for (int row : c.filledRows) EXPECT_EQ("D01", form.Text(rp[row]));
        // Counts the RP fields of the page that hold the new code. Filled rows hold "D01", so
        // exactly one match shows that the code was written once and not into every empty row.
        int holding = 0;
        for (const FieldRef& field : rp) holding += form.Text(field) == "H10";
        EXPECT_EQ(1, holding);
    }
}

TEST(TransferCode, FullPageShowsTheMessageAndChangesNothing) {
    for (int page : {3, 4}) {
        SCOPED_TRACE(page);
        CruiseForm form;
        ScriptedPlatform platform;
        FillAll(form, RpFieldsOfPage(page), "D01");
        // Has to follow the filling, which itself writes to the form; from here on the mark shows
        // only what TransferCode does.
        form.SetChanged(0);
        platform.ExpectMessage("Sorry, no more entries possible - Please start new form");

        EXPECT_FALSE(TransferCode(form, platform, page, "H10").has_value());

        EXPECT_EQ(0, form.Changed());
        for (const FieldRef& field : RpFieldsOfPage(page)) EXPECT_EQ("D01", form.Text(field));
        // The other page is never a fallback.
        const int other = page == 3 ? 4 : 3;
        for (const FieldRef& field : RpFieldsOfPage(other)) EXPECT_EQ("", form.Text(field));
    }
}

TEST(TransferCode, NoCallingPageWritesNothing) {
    // Page 0 stands for no calling page. The mark is not reset here, so the check relies on a new
    // form starting at 0.
    CruiseForm form;
    ScriptedPlatform platform;
    EXPECT_FALSE(TransferCode(form, platform, 0, "H10").has_value());
    EXPECT_EQ(0, form.Changed());
}

}  // namespace
}  // namespace kelvas
