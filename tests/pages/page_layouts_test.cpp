// SPDX-License-Identifier: Apache-2.0
// What holds for every page table: each field names the help label that
// explains it, and that label exists on its page and answers with help.
#include <gtest/gtest.h>

#include "pages/page_layout.h"

namespace kelvas {
namespace {

TEST(PageLayouts, EveryFieldNamesAHelpLabelOfItsPage) {
    for (int page = 1; page <= kPageCount; ++page) {
        const PageLayout& layout = PageLayoutFor(page);
        EXPECT_EQ(static_cast<int>(layout.fields.size()), kPageFieldCount[page]) << page;
        for (const FieldLayout& field : layout.fields) {
            SCOPED_TRACE(::testing::Message() << "p" << page << "(" << field.index << ")");
            int found = 0;
            for (const LabelLayout& label : layout.labels) {
                if (label.name == field.helpLabel && label.index == field.helpLabelIndex) {
                    ++found;
                    EXPECT_EQ(label.role, LabelRole::Help);
                    EXPECT_FALSE(label.helpText.empty());
                }
            }
            EXPECT_EQ(found, 1) << field.helpLabel << "(" << field.helpLabelIndex << ")";
        }
    }
}

}  // namespace
}  // namespace kelvas
