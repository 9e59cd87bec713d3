// SPDX-License-Identifier: Apache-2.0
#pragma once
// The printed cruise summary report as a layout: lines made of text pieces
// and tab stops, independent of the device it ends up on.

#include <string>
#include <vector>

#include "core/cruise_form.h"

namespace kelvas {

// One item of a report line: a tab stop to column `tab` (1-based) when tab > 0,
// otherwise a piece of text.
struct ReportItem {
    int tab = 0;
    std::string text;
};

struct ReportLine {
    std::vector<ReportItem> items;
};

using Report = std::vector<ReportLine>;

// Builds the report of the record. Reads fields only. A line break inside a
// field's text is printed as one blank, so every report line stays one line.
Report BuildReport(const CruiseForm& form);

// A piece of text placed at a column (1-based) of one output line. `text` may
// be empty where a tab stop is followed by nothing.
struct PlacedText {
    int column = 1;
    std::string text;
};

struct PlacedLine {
    std::vector<PlacedText> runs;
};

// Resolves the tab stops, counting one column per character: a tab stop to a
// column the line has already passed continues on a new output line. The
// text between two tab stops stays one run. The plain text and the printer
// both lay out the report through this, so they break lines alike.
std::vector<PlacedLine> PlaceReport(const Report& report);

// The report as plain text lines (without line ends), tab stops expanded to
// blanks, one column per character.
std::vector<std::string> ReportAsText(const Report& report);

}  // namespace kelvas
