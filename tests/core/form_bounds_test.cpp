// SPDX-License-Identifier: Apache-2.0
// What Save writes, Open reads: the bounds of a form file, at the bound and
// one past it.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/form_file.h"
#include "core/safe_file.h"
#include "support/temp_dir.h"

namespace kelvas {
namespace {

using testing::TempDir;

TEST(FormFileBounds, AFormThatFitsReadsBackAndOnePastTheBoundIsFound) {
    // 65 536 bytes a line, less the record type and its blank.
    ASSERT_EQ(kMaxFieldFileChars, 65533u);
    struct Case {
        const char* name;
        FieldRef field;
        std::string text;
        std::optional<FieldRef> overflowing;
        std::size_t size;  // of the overflow
    };
    const std::string atBound(65533, 'n');
    // A line break is written as one blank.
    const std::string withBreaks = std::string(65530, 'n') + "\r\n\r\n\n";
    const Case cases[] = {
        {"a narrative at the bound", kNarrative, atBound, std::nullopt, 0},
        {"a narrative one past it", kNarrative, atBound + "n", kNarrative, 65534},
        {"line breaks count as the blank each becomes", kNarrative, withBreaks, std::nullopt, 0},
        {"a description one past it", ObservationRow(25).description, atBound + "d",
         ObservationRow(25).description, 65534},
        // "€" is three bytes inside the program, one in the file.
        {"characters count as the file's bytes", kShipName,
         std::string(65533, 'a') + "\xE2\x82\xAC", kShipName, 65534},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CruiseForm form;
        form.SetText(c.field, c.text);
        std::optional<FormFileOverflow> overflow = FindFormFileOverflow(form);
        ASSERT_EQ(overflow.has_value(), c.overflowing.has_value());
        if (overflow) {
            EXPECT_TRUE(overflow->field == c.overflowing);
            EXPECT_EQ(overflow->size, c.size);
            EXPECT_EQ(overflow->limit, 65533u);
            continue;
        }
        // What fits is read back whole.
        TempDir dir;
        const std::string path = dir.File("TLVAB.OUR");
        ASSERT_FALSE(ReplaceFileAtomically(
            path, [&](std::ostream& out) { return WriteFormFile(out, form); }));
        CruiseForm read;
        ReadResult result = ReadFormFile(path, read);
        EXPECT_EQ(result.error, 0);
        EXPECT_FALSE(result.warning);
        EXPECT_EQ(read.Text(c.field).size(), 65533u);
    }
}

TEST(FormFileBounds, ManyLongFieldsMakeAFileTooLargeAsAWhole) {
    // Every line fits, but sixteen of them nearly fill the 1 MiB a form file
    // may be, and the seventeenth takes it over.
    CruiseForm form;
    for (int i = 1; i <= 16; ++i) form.SetText(p1(i), std::string(65000, 'x'));
    EXPECT_FALSE(FindFormFileOverflow(form).has_value());
    form.SetText(p1(17), std::string(65000, 'x'));
    std::optional<FormFileOverflow> overflow = FindFormFileOverflow(form);
    ASSERT_TRUE(overflow.has_value());
    EXPECT_FALSE(overflow->field.has_value());
    EXPECT_EQ(overflow->limit, 1048576u);
    // 17 lines of 65 000 characters, 209 empty fields, the track chart's
    // "N", and the header, separator and end lines.
    EXPECT_EQ(overflow->size, 17u * (65000 + 5) + 209u * 5 + 6u + 397u);
}

}  // namespace
}  // namespace kelvas
