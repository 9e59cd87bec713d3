// SPDX-License-Identifier: Apache-2.0
// The tables of pages 3 and 4: every field placed once, rows where they
// belong, headers and help texts, and nothing overlapping.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "pages/observations_page.h"
#include "pages/page_layout.h"
#include "pages/time_series_page.h"

namespace kelvas {
namespace {

// A page window on a screen of SW x SH twips: 0.85 of it, centred.
struct Window {
    // Width, height and distance from the left of the screen, in twips.
    double W, H, L;
};
// At 96 dpi a pixel is 15 twips, so 1280 x 1024 pixels come in as 19200 x 15360. With a fraction
// of 0.85 that gives a window of 16320 x 13056 and a left margin of (19200 - 16320) / 2 = 1440.
Window OnScreen(double screenW, double screenH) {
    const double W = kPageWindowScreenFraction * screenW;
    const double H = kPageWindowScreenFraction * screenH;
    return {W, H, (screenW - W) / 2};
}

// A Rect worked out for one window size, in twips.
struct Box {
    double left, top, width, height;
};
// Every measure gets all three window values, since one coordinate can combine them: the left edge
// of address D is half the width plus the margin.
Box Resolve(const Rect& r, const Window& w) {
    return {r.left.Resolve(w.W, w.H, w.L), r.top.Resolve(w.W, w.H, w.L),
            r.width.Resolve(w.W, w.H, w.L), r.height.Resolve(w.W, w.H, w.L)};
}
// Boxes overlap when they do so in both directions at once. The comparisons are strict, so boxes
// that share just an edge, such as one ending at 500 and one starting there, do not count.
bool Overlap(const Box& a, const Box& b) {
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
           b.top < a.top + a.height;
}

// Name and index are both needed, because labels in a group share the name. The comparison minds
// upper and lower case, and the layouts use both "Lab1" and "lab2". Gives nullptr if there is no
// such label.
const LabelLayout* FindLabel(const PageLayout& layout, const std::string& name, int index) {
    for (const LabelLayout& label : layout.labels) {
        if (label.name == name && label.index == index) return &label;
    }
    return nullptr;
}

// 1280 x 1024, 1920 x 1080 and 800 x 600 pixels at 96 dpi.
const Window kScreens[] = {OnScreen(19200, 15360), OnScreen(28800, 16200), OnScreen(12000, 9000)};

TEST(ObservationPagesLayout, EveryFieldStandsOnceAndNothingOverlaps) {
    for (int page : {3, 4}) {
        const PageLayout& layout = PageLayoutFor(page);
        SCOPED_TRACE(page);
        ASSERT_EQ(static_cast<std::size_t>(kPageFieldCount[page]), layout.fields.size());
        std::set<int> indexes;
        for (const FieldLayout& field : layout.fields) indexes.insert(field.index);
        // A set drops duplicates, so the sizes agree only if no index is used twice.
        EXPECT_EQ(static_cast<std::size_t>(kPageFieldCount[page]), indexes.size());
        EXPECT_EQ(0, *indexes.begin());

        for (const Window& w : kScreens) {
            // Fields go in first and labels after them, so a box number in a failure below the
            // field count is the field's place in the table, and a higher one is a label.
            std::vector<Box> boxes;
            for (const FieldLayout& field : layout.fields) boxes.push_back(Resolve(field.rect, w));
            // Labels with a fixed size; captions sized to their text are
            // checked on the screenshots.
            for (const LabelLayout& label : layout.labels) {
                // A size that fits its text in either direction is not known from the table, so
                // such a label is left out.
                if (!label.rect.width.fit && !label.rect.height.fit) {
                    boxes.push_back(Resolve(label.rect, w));
                }
            }
            for (std::size_t a = 0; a < boxes.size(); ++a) {
                // Starting at a + 1 compares each pair once and keeps a box from being compared
                // with itself, which would count as an overlap.
                for (std::size_t b = a + 1; b < boxes.size(); ++b) {
                    EXPECT_FALSE(Overlap(boxes[a], boxes[b]))
                        << "boxes " << a << " and " << b << " at W = " << w.W;
                }
            }
        }
    }
}

TEST(ObservationsPageLayout, RowsRunDownTheLeftHalfThenTheRightHalf) {
    const PageLayout& layout = ObservationsPageLayout();
    const Window w = kScreens[0];
    std::map<int, Box> at;
    // Keyed by field index, so the checks below do not depend on the order of the table. An index
    // that is missing would read as a box of zeros.
    for (const FieldLayout& field : layout.fields) at[field.index] = Resolve(field.rect, w);

    struct Case {
        int row;
        double left;  // of the RP field, in W
        double top;   // in H
    };
    // With 26 rows this is 13: rows 0 to 12 stand on the left and 13 to 25 on the right.
    constexpr int kHalf = kObservationRowCount / 2;
    // The first and last row of each half. Twelve steps lead from 0.32 to 0.80 of the height,
    // which is 0.04 for a row.
    const Case cases[] = {{0, 0.01, 0.32},
                          {kHalf - 1, 0.01, 0.80},
                          {kHalf, 0.51, 0.32},
                          {kObservationRowCount - 1, 0.51, 0.80}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const ObservationRowFields row = ObservationRow(c.row);
        EXPECT_DOUBLE_EQ(c.left * w.W, at[row.rp.index].left);
        EXPECT_DOUBLE_EQ(500, at[row.rp.index].width);
        for (FieldRef f : row.Columns()) {
            // Allows for rounding, as a top reached by adding row steps need not be the same
            // double as the product here.
            EXPECT_NEAR(c.top * w.H, at[f.index].top, 1e-6);
            EXPECT_DOUBLE_EQ(kLineHeightTwips, at[f.index].height);
        }
        // Fixes the order of the columns from left to right: RP, number, enquiry, description.
        EXPECT_LT(at[row.rp.index].left, at[row.number.index].left);
        EXPECT_LT(at[row.number.index].left, at[row.enquiry.index].left);
        EXPECT_LT(at[row.enquiry.index].left, at[row.description.index].left);
    }
    // Addresses: A to C at the window's left margin, D to F half a window on.
    const auto address = [&at](int k) { return at[EnquiryAddress(k).index]; };
    // On the first screen A starts at 1440 twips and D at 16320 / 2 + 1440 = 9600.
    EXPECT_DOUBLE_EQ(w.L, address(0).left);
    EXPECT_DOUBLE_EQ(w.W / 2 + w.L, address(3).left);
    EXPECT_NEAR(0.07 * w.H, address(0).top, 1e-6);
    // F is two lines below D, so the lines are 0.04 of the height apart, from 0.07 to 0.15.
    EXPECT_NEAR(0.15 * w.H, address(5).top, 1e-6);
    EXPECT_DOUBLE_EQ(address(2).top, address(5).top);
}

TEST(ObservationsPageLayout, LettersHeadersAndHelp) {
    const PageLayout& layout = ObservationsPageLayout();
    EXPECT_EQ("Cruise Summary Report - Page 3 - Observations", layout.caption);
    EXPECT_FALSE(layout.helpBoxRestores);
    EXPECT_FALSE(layout.whiteBackground);
    ASSERT_EQ(3u, layout.pageMenus.size());
    EXPECT_EQ("Gen", layout.pageMenus[0].name);
    EXPECT_EQ("Loc", layout.pageMenus[1].name);
    EXPECT_EQ("pag4", layout.pageMenus[2].name);
    EXPECT_EQ(4, layout.pageMenus[2].targetPage);
    // Compares the characters; a plain equality of two C strings would compare their addresses.
    EXPECT_STREQ("rpcodes", kObservationsPickerMenuName);

    const Window w = kScreens[0];
    for (int k = 0; k < kEnquiryAddressCount; ++k) {
        const LabelLayout* letter = FindLabel(layout, "LABA", k);
        ASSERT_NE(nullptr, letter) << k;
        // The sum of a char and an int is an int, so it is cast back to make a letter: k = 5 gives
        // "F".
        EXPECT_EQ(std::string(1, static_cast<char>('A' + k)), letter->caption);
        EXPECT_EQ(LabelRole::EnquiryLetter, letter->role);
        const Box box = Resolve(letter->rect, w);
        // Relies on the addresses being the first fields of the table, in the order A to F.
        const Box address = Resolve(layout.fields[k].rect, w);
        EXPECT_DOUBLE_EQ(address.top + 50, box.top);
        EXPECT_LT(box.left + box.width, address.left) << "letter stands left of its address";
    }

    const char* captions[] = {"RP", "No.", "Enq", "Description"};
    const LabelLayout* enq = FindLabel(layout, "labenq", 0);
    ASSERT_NE(nullptr, enq);
    EXPECT_EQ("Enter Names/addresses to whom data enquiries are to be addressed", enq->caption);
    EXPECT_TRUE(enq->rect.width.fit);
    // A find result of 0 means that the help text begins with these words, so the rest may change
    // without failing here.
    EXPECT_EQ(0u, enq->helpText.find("ENQUIRIES: Against A, B etc"));
    EXPECT_NE(std::string::npos, enq->helpText.find("\r\n\r\nHINT: If you want"));
    const LabelLayout* first = FindLabel(layout, "Lab1", 0);
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(0u, first->helpText.find("OBSERVATIONS\r\n\r\n1. RP - This refers"));
    EXPECT_NE(std::string::npos,
              first->helpText.find("labels above. \r\n\r\n4. DESCRIPTION -enter here"));
    // The last 14 characters are "descriptions", the full stop and a blank, so the trailing blank
    // is part of the expected text.
    EXPECT_EQ("descriptions. ", first->helpText.substr(first->helpText.size() - 14));
    // The left headers share one help text, while the right ones just point to the left. On the
    // first screen each right header stands 16320 / 2 = 8160 twips further on.
    for (int c = 0; c < ObservationRowFields::kColumnCount; ++c) {
        const LabelLayout* left = FindLabel(layout, "Lab1", c);
        const LabelLayout* right = FindLabel(layout, "lab2", c);
        ASSERT_TRUE(left && right) << c;
        EXPECT_EQ(captions[c], left->caption);
        EXPECT_EQ(captions[c], right->caption);
        EXPECT_EQ(first->helpText, left->helpText);
        EXPECT_EQ("Click on Label to left to get information.", right->helpText);
        EXPECT_DOUBLE_EQ(Resolve(left->rect, w).left + w.W / 2, Resolve(right->rect, w).left);
    }
    // The "Description" header starts right of its column.
    EXPECT_DOUBLE_EQ(0.24 * w.W, Resolve(FindLabel(layout, "Lab1", 3)->rect, w).left);
}

// The width is divided by 100 and rounded, with halves going up: 16320 gives 163.2 and so 163, and
// 10250 gives 102.5 and so 103. Cutting off, or rounding halves to even, would give 102 there.
TEST(ObservationsPageLayout, SeparatorHasOneUnderscorePerHundredTwipsOfWidth) {
    EXPECT_EQ(163, SeparatorCharCount(16320));
    EXPECT_EQ(102, SeparatorCharCount(10200));
    EXPECT_EQ(103, SeparatorCharCount(10250));
    EXPECT_EQ(std::string(163, '_'), SeparatorText(16320));
}

TEST(TimeSeriesPageLayout, FifteenRowsOfFiveFieldsAndFiveHeaders) {
    const PageLayout& layout = TimeSeriesPageLayout();
    EXPECT_EQ("Cruise Summary Report - Time Series - Page 4", layout.caption);
    EXPECT_TRUE(layout.helpBoxRestores);
    ASSERT_EQ(3u, layout.pageMenus.size());
    EXPECT_EQ("Obs", layout.pageMenus[2].name);
    EXPECT_STREQ("Pars", kTimeSeriesPickerMenuName);

    const Window w = kScreens[0];
    std::map<int, Box> at;
    for (const FieldLayout& field : layout.fields) at[field.index] = Resolve(field.rect, w);
    const TimeSeriesRowFields firstRow = TimeSeriesRow(0);
    const TimeSeriesRowFields lastRow = TimeSeriesRow(kTimeSeriesRowCount - 1);
    // Fourteen steps lead from the first row at 0.12 to the last at 0.68 of the height, again 0.04
    // for a row.
    EXPECT_NEAR(0.12 * w.H, at[firstRow.rp.index].top, 1e-6);
    EXPECT_NEAR(0.68 * w.H, at[lastRow.rp.index].top, 1e-6);
    EXPECT_NEAR(0.68 * w.H, at[lastRow.description.index].top, 1e-6);
    EXPECT_DOUBLE_EQ(0.4 * w.W, at[firstRow.description.index].left);
    // The field runs from 0.4 to 0.95 of the window's width.
    EXPECT_DOUBLE_EQ(0.55 * w.W, at[firstRow.description.index].width);

    const char* captions[] = {"RP", "Enq", "Latitude", "Longitude", "Description"};
    // Header positions as parts of the width. The last one, 0.5, is not the left edge of its
    // column, which starts at 0.4.
    const double lefts[] = {0.01, 0.08, 0.15, 0.27, 0.5};
    const LabelLayout* first = FindLabel(layout, "Lab", 0);
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(0u, first->helpText.find("TIME SERIES\r\n\r\nRP, ENQ and DESCRIPTION correspons"));
    EXPECT_NE(std::string::npos,
              first->helpText.find("keep this in mind. \r\n\r\nEnter Latitude as e.g. 5745.3N. "
                                   "Similarly Longitude"));
    for (int c = 0; c < TimeSeriesRowFields::kColumnCount; ++c) {
        const LabelLayout* label = FindLabel(layout, "Lab", c);
        ASSERT_NE(nullptr, label) << c;
        EXPECT_EQ(captions[c], label->caption);
        // The same help must appear whichever header is used, so a change to one text has to be
        // made to all five.
        EXPECT_EQ(first->helpText, label->helpText);
        const Box box = Resolve(label->rect, w);
        EXPECT_DOUBLE_EQ(lefts[c] * w.W, box.left);
        EXPECT_NEAR(0.03 * w.H, box.top, 1e-6);
        // Longitude, number 3, is the one header with a width of its own, which is why its size is
        // checked separately below.
        EXPECT_EQ(c != 3, label->rect.width.fit) << captions[c];
    }
    const Box longitude = Resolve(FindLabel(layout, "Lab", 3)->rect, w);
    EXPECT_DOUBLE_EQ(1215, longitude.width);
    EXPECT_DOUBLE_EQ(495, longitude.height);
}

}  // namespace
}  // namespace kelvas
