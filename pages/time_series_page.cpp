// SPDX-License-Identifier: Apache-2.0
// Page 4's table: layout, captions and help text.
#include "pages/time_series_page.h"

#include "pages/page_layout.h"

namespace kelvas {
namespace {

// Builds the table for page 4 once and returns the same object on each call. One column list
// drives both loops: the first makes a field for each column of each row, the second makes the
// header labels. The fields refer to their header by the name "Lab" and the column number, and
// since the headers all carry the same text, F1 gives the same help in every cell.
const std::string& TimeSeriesHelpText() {
    static const std::string text = JoinParagraphs({
        "TIME SERIES",
        "RP, ENQ and DESCRIPTION correspons to the explanations available on page 3. "
        "Latitude and Longitude Fields may be used to provide information on the location of "
        "the time series. Make one entry per location for fixed time series, eg current "
        "meter mooring, or per instrument/device (for example drifting buoy). Remember "
        "TALVEN is primarily a data tracking tool, so the information you should provide "
        "should keep this in mind. ",
        "Enter Latitude as e.g. 5745.3N. Similarly Longitude",
    });
    return text;
}

constexpr Length kLine = Twips(kLineHeightTwips);

// The five columns of a row, left to right. The "Description" header stands
// at 0.5 W although its column starts at 0.4 W; "Longitude" has a fixed size.
struct Column {
    const char* caption;
    double fieldLeft;
    Length fieldWidth;
    double headerLeft;
    // Lengths here, so that a header can be either sized to its caption or fixed in twips.
    Length headerWidth;
    Length headerHeight;
    // The default lets the free-text columns leave this out; only the two position columns set it.
    const char* widestEntry = "";
};

// The order must follow that of TimeSeriesRow(r).Columns(), because both are indexed with the same
// c.
const std::vector<Column>& Columns() {
    static const std::vector<Column> columns = {
        {"RP", 0.01, Twips(500), 0.01, FitCaption(), FitCaption()},
        {"Enq", 0.08, Twips(500), 0.08, FitCaption(), FitCaption()},
        {"Latitude", 0.15, FracW(0.1), 0.15, FitCaption(), FitCaption(), kWidestLatitude},
        {"Longitude", 0.27, FracW(0.1), 0.27, Twips(1215), Twips(495), kWidestLongitude},
        {"Description", 0.4, FracW(0.55), 0.5, FitCaption(), FitCaption()},
    };
    return columns;
}

}  // namespace

const PageLayout& TimeSeriesPageLayout() {
    static const PageLayout layout = [] {
        PageLayout s;
        s.page = 4;
        s.caption = "Cruise Summary Report - Time Series - Page 4";
        const auto& columns = Columns();
        const int columnCount = static_cast<int>(columns.size());
        for (int r = 0; r < kTimeSeriesRowCount; ++r) {
            // The first row stands at 0.08 + 0.04 = 0.12 H, below the headers at 0.03 H, and each
            // further row is 0.04 H lower.
            const Length top = FracH(0.08 + 0.04 * (r + 1));
            const auto fields = TimeSeriesRow(r).Columns();
            for (int c = 0; c < columnCount; ++c) {
                s.fields.push_back(
                    {fields[static_cast<std::size_t>(c)].index,
                     {FracW(columns[c].fieldLeft), top, columns[c].fieldWidth, kLine},
                     0,
                     false,
                     CellName(columns[c].caption, r + 1),
                     "Lab",
                     c,
                     columns[c].widestEntry});
            }
        }
        // The label index c has to equal the helpLabelIndex stored in the fields above, or
        // FieldHelpText finds nothing. Each header is the caption of its column's cell in the
        // first row.
        for (int c = 0; c < columnCount; ++c) {
            const Column& column = columns[c];
            s.labels.push_back(
                {"Lab",
                 c,
                 {FracW(column.headerLeft), FracH(0.03), column.headerWidth, column.headerHeight},
                 column.caption,
                 LabelRole::Help,
                 TimeSeriesHelpText(),
                 TimeSeriesRow(0).Columns()[static_cast<std::size_t>(c)].index});
        }
        // helpBoxRestores keeps its default of true here, unlike on page 3.
        s.helpBox = {FracW(0.25), FracH(0.2), FracW(0.5), FracH(0.3)};
        s.pageMenus = {{"Gen", "General", 1}, {"Loc", "Location", 2}, {"Obs", "Observations", 3}};
        return s;
    }();
    return layout;
}

}  // namespace kelvas
