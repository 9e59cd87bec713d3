// SPDX-License-Identifier: Apache-2.0
// Page 3's table: layout, captions and help texts.
#include "pages/observations_page.h"

#include <algorithm>
#include <cmath>

#include "pages/page_layout.h"

namespace kelvas {
namespace {

// Builds the table for page 3 on the first request and returns the same object from then on. The
// column table and the two address functions supply the positions, and the page's one builder adds
// the address fields, then the observation cells, then the labels. A field holds no help text
// itself: it names a label by name and index, and FieldHelpText looks for that pair, so both sides
// must agree. The separator functions at the end stand apart from the table and depend only on a
// window width.
const std::string& ObservationsHelpText() {
    // NOLINTBEGIN(bugprone-suspicious-missing-comma): paragraphs split over lines.
    static const std::string text = JoinParagraphs({
        "OBSERVATIONS",
        "1. RP - This refers to TALVEN Parameter which is the data type code used in the "
        "Cruise Summary report. Click on 'Parameter Codes' to view the full range of RP's. "
        "If you click on an entry, the code is immediately transferred to the form. Try and "
        "order your entries such that only one entry per cruise is made. This can normally "
        "be accommodated by appropriate wording in 'Description'.",
        "2. No. - The default is Number of stations which you need not indicate. Any other "
        "unit should be entered immediately after the number in the same box. Possibilities "
        "include trawl hauls, cores, and nms (nautical miles).",
        "3. ENQ - Enter here the letter A, B, C etc, referring to the letter against the "
        "appropriate address given above. More than one letter can be included against each "
        "observation. Transfer the letter by clicking on the A, B etc labels above. ",
        "4. DESCRIPTION -enter here additional information surrounding the data type, eg "
        "method of analysis, instrument type,  or observations at surface only etc etc. Do "
        "not use Upper case only, and do not repeat any of the parameter descriptions. ",
    });
    // NOLINTEND(bugprone-suspicious-missing-comma)
    return text;
}

// Held by the "labenq" label, which every address field names as its help label.
const std::string& EnquiriesHelpText() {
    static const std::string text = JoinParagraphs({
        "ENQUIRIES: Against A, B etc enter as briefly as possible the names and addresses of "
        "all those responsible for individual data types. When you point to A, B etc and "
        "click, the relevant letter is transferred to the correct field below. Please use "
        "these fields sparingly, and note that using the  names of individuals should be "
        "avoided as that can be very temporary information. Whenever possible, an "
        "appropriate contact point within an institute should be identified",
        "HINT: If you want to enter more than six enquiry addresses, ie those labeled G, H "
        "etc You can enter these after the end if the <F> entry by adding additional "
        "addresses separated by the symbol ^. In these circumstances you will have to enter "
        "G, H etc manually in the Enquiries in the Observation column.",
    });
    return text;
}

// Goes with the "lab2" headers over the right half. No field names "lab2" as its help label, so F1
// in a right-hand cell still leads to the full text under "Lab1".
constexpr const char* kRightHeaderHelp = "Click on Label to left to get information.";

constexpr Length kLine = Twips(kLineHeightTwips);
// The split relies on an even row count. With an odd one, the last row would wrap round to the top
// of the right half and land on the row already there. The address split below has the same
// condition.
constexpr int kRowsPerHalf = kObservationRowCount / 2;
constexpr int kAddressesPerHalf = kEnquiryAddressCount / 2;

// The four columns of a row, left to right: RP, No., Enq, Description. The
// "Description" header starts 0.03 W right of its column.
struct Column {
    const char* caption;
    // A fraction of W counted from the start of the row's half, so the right half adds 0.5.
    double fieldLeft;
    // A Length and not a plain fraction, because RP keeps a fixed 500 twips while the other
    // columns grow with the window.
    Length fieldWidth;
    // Kept apart from fieldLeft so that a caption can be shifted without moving its cells.
    double headerLeft;
    double headerWidth;
};

// The order must match the one in which ObservationRow(r).Columns() gives its fields: cell c of a
// row takes entry c here, and the lookup has no bounds check.
const std::vector<Column>& Columns() {
    static const std::vector<Column> columns = {
        {"RP", 0.01, Twips(500), 0.01, 0.05},
        {"No.", 0.08, FracW(0.06), 0.08, 0.05},
        {"Enq", 0.16, FracW(0.03), 0.16, 0.05},
        {"Description", 0.21, FracW(0.25), 0.24, 0.2},
    };
    return columns;
}

// Address k: A to C on the left at L, D to F on the right at W / 2 + L.
Length AddressLeft(int k) {
    return k < kAddressesPerHalf ? LeftMargin() : FracW(0.5) + LeftMargin();
}
// The remainder restarts the count for the right half, so A and D both stand at 0.03 + 0.04 * 1 =
// 0.07 H, and C and F at 0.15 H.
Length AddressTop(int k) {
    return FracH(0.03 + 0.04 * (k % kAddressesPerHalf + 1));
}

}  // namespace

const PageLayout& ObservationsPageLayout() {
    // The lambda runs once, at the first call. The table is static, so the reference handed out
    // stays valid after the call.
    static const PageLayout layout = [] {
        PageLayout s;
        s.page = 3;
        s.caption = "Cruise Summary Report - Page 3 - Observations";
        // The position in s.fields is only the order of creation; what ties an entry to the form
        // is its index, taken from EnquiryAddress(k).
        for (int k = 0; k < kEnquiryAddressCount; ++k) {
            s.fields.push_back({EnquiryAddress(k).index,
                                {AddressLeft(k), AddressTop(k), FracW(0.4), kLine},
                                0,
                                false,
                                std::string("Enquiry address ") + static_cast<char>('A' + k),
                                "labenq",
                                0,
                                ""});
        }
        for (int r = 0; r < kObservationRowCount; ++r) {
            // Rows run down the left half first, then down the right. n starts again at 1 there,
            // so row 0 and row kRowsPerHalf share the height 0.28 + 0.04 = 0.32 H.
            const double half = r < kRowsPerHalf ? 0 : 0.5;
            const int n = r % kRowsPerHalf + 1;
            const Length top = FracH(0.28 + 0.04 * n);
            const auto fields = ObservationRow(r).Columns();
            for (std::size_t c = 0; c < fields.size(); ++c) {
                // Description, for example, starts at 0.21 W on the left and at 0.5 + 0.21 = 0.71
                // W on the right, ending at 0.96 W.
                const Column& column = Columns()[c];
                // Both halves are explained by the left half's captions: the
                // right half's only point there.
                s.fields.push_back({fields[c].index,
                                    {FracW(half + column.fieldLeft), top, column.fieldWidth, kLine},
                                    0,
                                    false,
                                    CellName(column.caption, r + 1),
                                    "Lab1",
                                    static_cast<int>(c),
                                    ""});
            }
        }

        s.labels.push_back({"labenq",
                            0,
                            {LeftMargin(), FracH(0.005), FitCaption(), FitCaption()},
                            "Enter Names/addresses to whom data enquiries are to be addressed",
                            LabelRole::Help,
                            EnquiriesHelpText(),
                            EnquiryAddress(0).index});
        for (int k = 0; k < kEnquiryAddressCount; ++k) {
            // A to C stand at the window's edge, D to F just left of their fields.
            const Length left =
                k < kAddressesPerHalf ? FracW(0.025) : AddressLeft(k) - FracW(0.025);
            // The top is 50 twips below the field's and the height is 200, so the letter ends
            // level with the 250 twip field. The help text stays empty because a click here
            // transfers the letter instead of showing help.
            s.labels.push_back({"LABA",
                                k,
                                {left, AddressTop(k) + Twips(50), Twips(150), Twips(200)},
                                std::string(1, static_cast<char>('A' + k)),
                                LabelRole::EnquiryLetter,
                                {},
                                EnquiryAddress(k).index});
        }
        // c becomes the label's index, which is the number the cells of column c store as
        // helpLabelIndex.
        for (int c = 0; c < ObservationRowFields::kColumnCount; ++c) {
            const Column& column = Columns()[c];
            const Rect left = {FracW(column.headerLeft), FracH(0.25), FracW(column.headerWidth),
                               Twips(200)};
            // The headers of each half name the cells of its first row.
            s.labels.push_back({"Lab1", c, left, column.caption, LabelRole::Help,
                                ObservationsHelpText(),
                                ObservationRow(0).Columns()[static_cast<std::size_t>(c)].index});
        }
        // A second control array with its own name, so its indexes can start at 0 again without
        // clashing with "Lab1".
        for (int c = 0; c < ObservationRowFields::kColumnCount; ++c) {
            const Column& column = Columns()[c];
            const Rect right = {FracW(0.5 + column.headerLeft), FracH(0.25),
                                FracW(column.headerWidth), Twips(200)};
            s.labels.push_back(
                {"lab2", c, right, column.caption, LabelRole::Help, kRightHeaderHelp,
                 ObservationRow(kRowsPerHalf).Columns()[static_cast<std::size_t>(c)].index});
        }

        // Centred across the window and 0.3 to 0.7 H down, which places it over the observation
        // rows, the first of which is at 0.32 H.
        s.helpBox = {FracW(0.25), FracH(0.3), FracW(0.5), FracH(0.4)};
        // Text typed into page 3's help box stays until the next help click.
        s.helpBoxRestores = false;
        s.pageMenus = {{"Gen", "General", 1}, {"Loc", "Location", 2}, {"pag4", "TimeSeries", 4}};
        return s;
    }();
    return layout;
}

// lround rounds halves away from zero: a width of 10249 gives 102 characters, 10250 gives 103.
int SeparatorCharCount(double windowWidthTwips) {
    return static_cast<int>(std::lround(windowWidthTwips / 100.0));
}

std::string SeparatorText(double windowWidthTwips) {
    // A negative count must be cut to 0 before the cast, since as a size_t it would become a huge
    // length and the string constructor would throw.
    return std::string(static_cast<std::size_t>(std::max(0, SeparatorCharCount(windowWidthTwips))),
                       '_');
}

}  // namespace kelvas
