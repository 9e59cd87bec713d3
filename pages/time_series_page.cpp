// Page 4's table: layout, captions and help texts.
#include "pages/page_layout.h"

namespace kelvas {

const PageSpec& TimeSeriesPageSpec() {
    static const PageSpec spec = [] {
        PageSpec s;
        s.page = 4;
        for (int i = 0; i < kPageFieldCount[4]; ++i) {
            s.fields.push_back({i, {FracW(0.01), Twips(300.0 * i), FracW(0.1), Twips(kLineHeightTwips)}});
        }
        return s;
    }();
    return spec;
}

}  // namespace kelvas
