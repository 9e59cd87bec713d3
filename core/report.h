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

// Builds the report of the record. Reads fields only.
Report BuildReport(const CruiseForm& form);

// The report as plain text lines, one column per character. A tab stop to a
// column the line has already passed continues on a new line.
std::vector<std::string> ReportAsText(const Report& report);

}  // namespace kelvas
