// SPDX-License-Identifier: Apache-2.0
// The reading loop: which files are compatible, and what lands where.
#include "convert/form_lines.h"

#include <gtest/gtest.h>

#include <functional>

#include "convert/form_file_builder.h"

namespace kelvas {
namespace {

using testing::FormFields;
using testing::FormFileLines;
using testing::JoinLines;
using testing::RecordTypeText;

// The text of a field carries its own record position, so one read back from the wrong line gives
// itself away: position 42 holds "field 42".
FormFields NumberedFields() {
    FormFields f;
    for (int n = 0; n < kRecordFieldCount; ++n) f.text[n] = "field " + std::to_string(n);
    return f;
}

FormReadResult Read(const std::string& bytes, FormLines& lines) {
    return ReadFormLinesFromBytes(bytes, lines);
}

// Index in FormFileLines of the data line of record position `position`.
std::size_t LineOfPosition(const std::vector<std::string>& lines, int position) {
    // Starts below zero so that the first data line counts as 0. In an unedited form the three
    // headers and the separator are passed over, which puts position 0 at index 4 and position 19,
    // the narrative, at index 23.
    int n = -1;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].starts_with(" 0") || lines[i].starts_with("99")) continue;
        if (++n == position) return i;
    }
    return lines.size();
}

// One edit to the lines of a good form and the verdict it must lead to. The edit runs before the
// lines are encoded and joined, so it works without line ends.
struct LinesCase {
    const char* name;
    std::function<void(std::vector<std::string>&)> edit;
    FormReadResult expected;
    friend void PrintTo(const LinesCase& c, std::ostream* os) { *os << c.name; }
};

class FormLinesCompatibility : public ::testing::TestWithParam<LinesCase> {};

TEST_P(FormLinesCompatibility, DecidesByTheEndLineInItsPlace) {
    std::vector<std::string> lines = FormFileLines(NumberedFields());
    GetParam().edit(lines);
    FormLines formLines;
    EXPECT_EQ(GetParam().expected, Read(JoinLines(lines), formLines));
}

// The verdict hangs on the 228th data line, the one after the 227 fields: its type must be 41.
// Headers and separators do not count, so adding or dropping only those changes nothing, while one
// data line too many pushes the end line to place 229. The two short-line cases replace the line
// at index 40, an area slot, and leave the number of lines alone; they are refused because a data
// line needs at least the two characters of its type.
INSTANTIATE_TEST_SUITE_P(
    Files, FormLinesCompatibility,
    ::testing::Values(
        LinesCase{"AsSaved", [](auto&) {}, FormReadResult::Compatible},
        LinesCase{"NoHeadersOrSeparators",
                  [](auto& l) {
                      std::erase_if(
                          l, [](const std::string& s) { return s.starts_with(" 0") || s == "99"; });
                  },
                  FormReadResult::Compatible},
        LinesCase{"ExtraSeparatorsAndHeaders",
                  [](auto& l) {
                      l.insert(l.begin() + 30, "99 stray");
                      l.insert(l.begin() + 100, " 0 another header");
                  },
                  FormReadResult::Compatible},
        LinesCase{"TextAfterTheEndLine", [](auto& l) { l.push_back("not a form line"); },
                  FormReadResult::Compatible},
        LinesCase{"DataLineCutToItsType",
                  [](auto& l) {
                      l[LineOfPosition(l, RecordPositionOf(kCallSign))] =
                          RecordTypeText(RecordTypeOf(kCallSign));
                  },
                  FormReadResult::Compatible},
        LinesCase{"HeaderWithZeroFirstIsData",
                  [](auto& l) { l.insert(l.begin() + 4, "0  typed header"); },
                  FormReadResult::Incompatible},
        LinesCase{"OneDataLineTooMany", [](auto& l) { l.insert(l.begin() + 50, "25 extra"); },
                  FormReadResult::Incompatible},
        LinesCase{"LineBreakInsideTheNarrative",
                  [](auto& l) {
                      // The inserted line counts as data and takes position 20, the track chart's.
                      // The later fields move down by one, and the 228th data line is then the
                      // last time series description, not the end line.
                      l.insert(l.begin() + LineOfPosition(l, RecordPositionOf(kNarrative)) + 1,
                               "second line");
                  },
                  FormReadResult::Incompatible},
        LinesCase{"ContinuationThatLooksLikeASeparator",
                  [](auto& l) {
                      // Starts with 99 and is skipped like a separator, so the end line is still
                      // the 228th data line.
                      l.insert(l.begin() + LineOfPosition(l, RecordPositionOf(kNarrative)) + 1,
                               "99 red balloons");
                  },
                  FormReadResult::Compatible},
        LinesCase{"EndLineMissing", [](auto& l) { l.pop_back(); }, FormReadResult::Incompatible},
        LinesCase{"EndLineWithOtherType", [](auto& l) { l.back() = "42 End of Form"; },
                  FormReadResult::Incompatible},
        LinesCase{"EmptyDataLine", [](auto& l) { l[40] = ""; }, FormReadResult::Incompatible},
        LinesCase{"OneCharacterDataLine", [](auto& l) { l[40] = "7"; },
                  FormReadResult::Incompatible}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FormLines, TwoHundredDataLinesEndingWith41AreIncompatible) {
    std::vector<std::string> lines = FormFileLines(NumberedFields());
    // Keeps positions 0 to 199, which makes 200 data lines; the last of them then becomes the end
    // line. Type 41 is not enough when it stands in place 200.
    lines.resize(LineOfPosition(lines, 199) + 1);
    lines.back() = "41 End of Form";
    FormLines formLines;
    EXPECT_EQ(FormReadResult::Incompatible, Read(JoinLines(lines), formLines));
}

TEST(FormLines, PlacesFieldsByPositionAndKeepsTheEndLineWhole) {
    FormFields f = NumberedFields();
    // Only the type and one blank come off the front of a line; blanks that belong to the text
    // stay on both sides.
    f[kGeographicArea] = "  North Sea  ";
    std::vector<std::string> lines = FormFileLines(f);
    // An editor dropped the trailing blank.
    lines[LineOfPosition(lines, RecordPositionOf(kShipName))] =
        RecordTypeText(RecordTypeOf(kShipName));
    FormLines formLines;
    ASSERT_EQ(FormReadResult::Compatible, Read(JoinLines(lines), formLines));
    const FormFileReader& read = formLines.form;
    EXPECT_EQ("field 0", read.Field(kFormId));
    EXPECT_EQ("", read.Field(kShipName));
    EXPECT_EQ("  North Sea  ", read.Field(kGeographicArea));
    EXPECT_EQ("field 42", read.Field(EnquiryAddress(0)));
    EXPECT_EQ("field 226", read.Field(TimeSeriesRow(kTimeSeriesRowCount - 1).description));
    EXPECT_EQ("41 End of Form", read.LastLine());
}

// A lone line feed is text, not a line end; in the exchange file it would
// end a line without its carriage return, so it becomes a blank, as Save
// writes it.
TEST(FormLines, LoneLineFeedIsTextAndBecomesABlank) {
    FormFields f = NumberedFields();
    // The second line feed stands directly before the line's own CR LF, and still only that pair
    // ends the line. If a lone one did, the track chart after the narrative would no longer be
    // found at position 20.
    f[kNarrative] = "one\ntwo\n";
    f[kCountry] = "\n";
    FormLines formLines;
    ASSERT_EQ(FormReadResult::Compatible, Read(testing::FormFileBytes(f), formLines));
    EXPECT_EQ("one two ", formLines.form.Field(kNarrative));
    EXPECT_EQ(" ", formLines.form.Field(kCountry));
    EXPECT_EQ("field 20", formLines.form.Field(kTrackChart)) << "the line ends are kept";
}

TEST(FormLines, KeepsTheWindows1252Bytes) {
    FormFields f = NumberedFields();
    f[kChiefScientist] = "M\xC3\xBCller \xE2\x82\xAC";  // Müller €
    FormLines formLines;
    ASSERT_EQ(FormReadResult::Compatible, Read(testing::FormFileBytes(f), formLines));
    // Fields hold the bytes of the file, not UTF-8: ü is the single byte FC and the euro sign 80.
    EXPECT_EQ("M\xFCller \x80", formLines.form.Field(kChiefScientist));
}

// Beyond the bounds a file is no form, at once and without holding it.
TEST(FormLines, AFileOrLineBeyondTheBoundsIsIncompatible) {
    std::vector<std::string> lines = FormFileLines(NumberedFields());
    FormLines formLines;
    std::string& narrative = lines[LineOfPosition(lines, RecordPositionOf(kNarrative))];
    const std::string prefix = RecordTypeText(RecordTypeOf(kNarrative)) + " ";
    // Fills the line to exactly the limit, counting the three characters of the prefix but not the
    // CR LF; one more byte tips it over.
    narrative = prefix + std::string(kMaxFormLineBytes - prefix.size(), 'n');
    EXPECT_EQ(FormReadResult::Compatible, Read(JoinLines(lines), formLines));
    narrative += "n";
    EXPECT_EQ(FormReadResult::Incompatible, Read(JoinLines(lines), formLines));
    // The same object held a full form from the read before, so a refused read must also clear
    // what was there.
    EXPECT_EQ(0, formLines.form.FieldCount());
    // Beyond the 228th data line nothing is read, so nothing there counts.
    narrative = prefix + "short";
    // Growing the vector may move its strings, so the narrative reference must not be used from
    // here on.
    lines.push_back(std::string(kMaxFormLineBytes + 1, 'x'));
    EXPECT_EQ(FormReadResult::Compatible, Read(JoinLines(lines), formLines));
    EXPECT_EQ(FormReadResult::Incompatible,
              Read(std::string(kMaxInputFileBytes + 1, '\r'), formLines));
}

}  // namespace
}  // namespace kelvas
