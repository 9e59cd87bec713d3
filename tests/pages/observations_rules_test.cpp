// SPDX-License-Identifier: Apache-2.0
// Page 3's enquiry-letter transfer.
#include "pages/observations_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/cruise_form.h"
#include "pages/form_rules.h"
#include "support/scripted_platform.h"

namespace kelvas {
namespace {

using testing::ScriptedPlatform;

// Tests that an enquiry letter goes into the first empty Enq field in row order and that the
// returned field is the description of that row. Each test sets up a form and a scripted platform,
// calls TransferEnquiryLetter and reads the form back. An empty result stands for a refused
// transfer. The platform fails a test on any message not announced beforehand, so silence is
// checked too.
FieldRef EnqOfRow(int row) {
    return ObservationRow(row).enquiry;
}

// Rows 0 to count - 1.
std::vector<int> FirstRows(int count) {
    std::vector<int> rows;
    rows.reserve(count);
    for (int r = 0; r < count; ++r) rows.push_back(r);
    return rows;
}

TEST(EnquiryLetterTransfer, FillsTheFirstEmptyEnqFieldAndNamesItsDescription) {
    struct Case {
        const char* what;
        int letter;
        std::vector<int> filledRows;  // Enq already holds "B"
        int expectedRow;
    };
    // No case uses letter 1, so the transferred letter can't be mistaken for a "B" put in
    // beforehand.
    const Case cases[] = {
        {"all empty: row 0", 0, {}, 0},
        {"row 0 holds B", 0, {0}, 1},
        {"a gap in the left half", 5, {0, 1, 3}, 2},
        {"left half full: first row of the right half", 0, FirstRows(kObservationRowCount / 2),
         kObservationRowCount / 2},
        {"only the last row left", 2, FirstRows(kObservationRowCount - 1),
         kObservationRowCount - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CruiseForm form;
        ScriptedPlatform platform;
        FormRules rules(form, platform);
        // The address must be filled, since a letter without one is ignored.
        form.SetText(EnquiryAddress(c.letter), "Ocean Lab, Kiel");
        for (int row : c.filledRows) form.SetText(EnqOfRow(row), "B");

        const std::optional<FieldRef> focus = TransferEnquiryLetter(form, platform, c.letter);

        // Ends the test here on an empty result, because the next line dereferences it.
        ASSERT_TRUE(focus.has_value());
        EXPECT_EQ(ObservationRow(c.expectedRow).description, *focus);
        // Letters count from 0: 5 gives 'A' + 5, "F".
        const std::string letter(1, static_cast<char>('A' + c.letter));
        EXPECT_EQ(letter, form.Text(EnqOfRow(c.expectedRow)));
        for (int row : c.filledRows) EXPECT_EQ("B", form.Text(EnqOfRow(row))) << row;
        // The RP field of the chosen row may stay empty.
        EXPECT_EQ("", form.Text(ObservationRow(c.expectedRow).rp));
    }
}

TEST(EnquiryLetterTransfer, EveryLetterWritesItsOwnLetter) {
    CruiseForm form;
    ScriptedPlatform platform;
    for (int k = 0; k < kEnquiryLetterCount; ++k) form.SetText(EnquiryAddress(k), "address");
    // Each transfer fills a row, so the next lands one lower: letter 0 in row 0, letter 1 in row
    // 1.
    for (int k = 0; k < kEnquiryLetterCount; ++k) {
        ASSERT_TRUE(TransferEnquiryLetter(form, platform, k).has_value());
    }
    EXPECT_EQ("A", form.Text(EnqOfRow(0)));
    EXPECT_EQ("F", form.Text(EnqOfRow(kEnquiryLetterCount - 1)));
}

TEST(EnquiryLetterTransfer, EmptyAddressIsIgnoredWithoutAMessage) {
    CruiseForm form;
    ScriptedPlatform platform;
    form.SetText(EnquiryAddress(0), "address A");
    // Zeroed after the setup, so that the check below sees only the transfer's own changes.
    form.SetChanged(0);

    // Letter 2 has no address; the one filled for letter 0 must not stand in for it.
    EXPECT_FALSE(TransferEnquiryLetter(form, platform, 2).has_value());

    EXPECT_EQ(0, form.Changed());
    for (const FieldRef& field : EnquiryFields()) EXPECT_EQ("", form.Text(field));
}

TEST(EnquiryLetterTransfer, AllEnqFieldsFullShowsTheMessageAndChangesNothing) {
    CruiseForm form;
    ScriptedPlatform platform;
    form.SetText(EnquiryAddress(0), "address A");
    for (const FieldRef& field : EnquiryFields()) form.SetText(field, "B");
    form.SetChanged(0);
    // Announced before the call; if the message never comes, the platform's destructor fails the
    // test.
    platform.ExpectMessage("Sorry, no more entries possible - Please start new form");

    EXPECT_FALSE(TransferEnquiryLetter(form, platform, 0).has_value());

    EXPECT_EQ(0, form.Changed());
    for (const FieldRef& field : EnquiryFields()) EXPECT_EQ("B", form.Text(field));
}

}  // namespace
}  // namespace kelvas
