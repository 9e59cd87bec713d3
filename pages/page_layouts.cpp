// SPDX-License-Identifier: Apache-2.0
// Lookup of the page tables and the help-text joiner they share.
#include <stdexcept>

#include "pages/page_layout.h"

namespace kelvas {

// Turns a page number into its table and a field into its help text, and supplies the cell names
// and joined paragraphs used in building those tables.
const PageLayout& PageLayoutFor(int page) {
    switch (page) {
        case 1:
            return GeneralPageLayout();
        case 2:
            return LocationPageLayout();
        case 3:
            return ObservationsPageLayout();
        case 4:
            return TimeSeriesPageLayout();
    }
    // Reached for any number outside 1 to 4.
    throw std::out_of_range("page");
}

const std::string& FieldHelpText(const PageLayout& layout, const FieldLayout& field) {
    // Static, so the reference returned when nothing matches outlives the call.
    static const std::string kNone;
    for (const LabelLayout& label : layout.labels) {
        // The name alone is not enough: page 3 has several labels called "Lab1", told apart by
        // index.
        if (label.role == LabelRole::Help && label.name == field.helpLabel &&
            label.index == field.helpLabelIndex) {
            return label.helpText;
        }
    }
    return kNone;
}

std::string CellName(const std::string& column, int row) {
    return column + ", row " + std::to_string(row);
}

std::string JoinParagraphs(const std::vector<std::string>& paragraphs) {
    std::string text;
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        if (i > 0) text += "\r\n\r\n";
        text += paragraphs[i];
    }
    return text;
}

}  // namespace kelvas
