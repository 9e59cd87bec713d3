// Lookup of the page tables and the help-text joiner they share.
#include <stdexcept>

#include "pages/page_layout.h"

namespace kelvas {

// Selects a page's table by its number, and joins paragraphs with two CR LF between neighbours and
// none at either end.
const PageSpec& PageSpecFor(int page) {
    switch (page) {
        case 1:
            return GeneralPageSpec();
        case 2:
            return LocationPageSpec();
        case 3:
            return ObservationsPageSpec();
        case 4:
            return TimeSeriesPageSpec();
    }
    // A number outside 1 to 4 throws; there is no default page.
    throw std::out_of_range("page");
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
