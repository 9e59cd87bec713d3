// SPDX-License-Identifier: Apache-2.0
// The exchange record: each line's pieces, conditions and conversions.
#include "convert/exchange_record.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "convert/form_file_builder.h"
#include "convert/form_lines.h"
#include "core/cp1252.h"

namespace kelvas {
namespace {

using testing::FormFields;

// The record as it goes into the file (Windows-1252), split into its lines.
std::vector<std::string> RecordLines(const FormFields& fields) {
    // The fields go through the bytes of a form file and the real reader instead of straight into
    // a form, so the record is built from what reading delivers, including the change from UTF-8
    // test text to Windows-1252.
    FormLines formLines;
    // Non-fatal, because the ASSERT macros return without a value and cannot be used in a function
    // that returns a vector.
    EXPECT_EQ(FormReadResult::Compatible,
              ReadFormLinesFromBytes(testing::FormFileBytes(fields), formLines));
    std::string bytes;
    AppendExchangeRecord(formLines.form, bytes);
    EXPECT_TRUE(bytes.ends_with("\r\n"));
    std::vector<std::string> lines;
    // Relies on each line being ended by CR LF. For "ng\r\n*\r\n" it takes 0 to 2, then 4 to 5,
    // and stops with start at 7, the size, so the last line end gives no extra empty line.
    for (std::size_t start = 0; start < bytes.size();) {
        std::size_t end = bytes.find("\r\n", start);
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// These eleven lines are the fixed part of a record. Rows in use are inserted before the closing
// "*", so the first one lands at index 10, the line number used for rows further down.
TEST(ExchangeRecord, EmptyFormGivesElevenLines) {
    std::vector<std::string> expected = {"ng^ng^0ng^0^0^0^0",
                                         "ng",
                                         "MSQ",
                                         "ng",
                                         "ng^ng^ng^ng",
                                         "CR ng",
                                         "ng",
                                         "ng",
                                         "ng",
                                         "ng",
                                         "*"};
    EXPECT_EQ(expected, RecordLines(FormFields{}));
}

TEST(ExchangeRecord, FieldsHoldingNgOrBlanksCountAsEmpty) {
    FormFields f;
    for (std::string& t : f.text) t = "ng";
    // Set after the loop, which would otherwise overwrite the blanks with "ng".
    f[kShipName] = "   ";
    f[ObservationRow(0).description] = "  ";
    EXPECT_EQ(11u, RecordLines(f).size());
}

// One expected line of a record. The name becomes part of the test's name, so it may hold only
// letters, digits and underscores and must be unique. PrintTo makes a failure show the name
// instead of a dump of the object's bytes.
struct LineCase {
    const char* name;
    std::function<void(FormFields&)> fill;
    std::size_t line;  // 0-based line of the record
    std::string expected;
    friend void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }
};

class ExchangeRecordLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(ExchangeRecordLine, IsBuiltFromItsFields) {
    FormFields f;
    GetParam().fill(f);
    std::vector<std::string> lines = RecordLines(f);
    // Guards the index. If a row is left out by mistake, index 10 still exists and holds "*", so
    // that shows up in the comparison below and not here.
    ASSERT_LT(GetParam().line, lines.size());
    EXPECT_EQ(GetParam().expected, lines[GetParam().line]);
}

// "ÉBCDEFGHIJKLM": 13 characters, 14 bytes in UTF-8, 13 in the file.
const std::string kLongSlot =
    "\xC3\x89"
    "BCDEFGHIJKLM";
// The literal is split because a hex escape takes every hex digit that follows: unsplit, the B, C,
// D, E and F after \xC9 would belong to the escape.
const std::string kLongSlotCp =
    "\xC9"
    "BCDEFGHIJKLM";

// Builds the expected text from its parts: "CH^MSQ" is 6 characters, 17 whole slots with their
// carets add 14 each and make 244, then a caret and 10 characters reach 255. The 10 fits this
// number of slots and has to be worked out again if kAreaSlotCount changes.
std::string LongAreaLine() {
    std::string line = "CH^MSQ";
    // Every slot but the last whole; the last is cut at the line's limit.
    for (int j = 0; j < kAreaSlotCount - 1; ++j) line += "^" + kLongSlotCp;
    return line + "^" + kLongSlotCp.substr(0, 10);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ExchangeRecordLine,
    ::testing::Values(
        LineCase{"Line1ShortensYearCountryAndId",
                 [](FormFields& f) {
                     // The years keep their last two characters and the country and id their first
                     // two: 2003 gives 03, Norway gives No, ABC gives AB behind the fixed 0. The
                     // end year is filled to show that it does not get into this line.
                     f[kFormId] = "ABC";
                     f[kCountry] = "Norway";
                     f[kStartYear] = "2003";
                     f[kEndYear] = "2004";
                 },
                 0, "03^No^0AB^0^0^0^0"},
        LineCase{"Line1KeepsShortPieces",
                 [](FormFields& f) {
                     // Pieces shorter than two characters are neither padded nor replaced.
                     f[kFormId] = "A";
                     f[kCountry] = "N";
                     f[kStartYear] = "7";
                 },
                 0, "7^N^0A^0^0^0^0"},
        LineCase{"ProjectWithBody",
                 [](FormFields& f) {
                     // A project adds two pieces, the second with a hyphen before the body. As the
                     // next two cases show, a missing body becomes "-ng", while a body without a
                     // project adds nothing.
                     f[kProjectName] = "WOCE";
                     f[kCoordinatingBody] = "IOC";
                 },
                 0, "ng^ng^0ng^0^0^0^0^WOCE^-IOC"},
        LineCase{"ProjectWithoutBody", [](FormFields& f) { f[kProjectName] = "WOCE"; }, 0,
                 "ng^ng^0ng^0^0^0^0^WOCE^-ng"},
        LineCase{"BodyWithoutProject", [](FormFields& f) { f[kCoordinatingBody] = "IOC"; }, 0,
                 "ng^ng^0ng^0^0^0^0"},
        LineCase{"TrackChartLowerCaseY", [](FormFields& f) { f[kTrackChart] = "y"; }, 2, "CH^MSQ"},
        LineCase{"TrackChartYes", [](FormFields& f) { f[kTrackChart] = "Yes"; }, 2, "CH^MSQ"},
        LineCase{"TrackChartN", [](FormFields& f) { f[kTrackChart] = "N"; }, 2, "MSQ"},
        LineCase{"TrackChartLeadingBlank", [](FormFields& f) { f[kTrackChart] = " Y"; }, 2, "MSQ"},
        LineCase{"AreaSlotRules",
                 [](FormFields& f) {
                     // Slot 1 is not filled. Neither it nor the blank slot 4 leaves an empty
                     // piece, so a slot's number cannot be told from its place in the line.
                     f[AreaSlot(0)] = "215.43";   // full stop fourth: semicolon
                     f[AreaSlot(2)] = "21.543";   // elsewhere: kept
                     f[AreaSlot(3)] = "215;436";  // already right
                     f[AreaSlot(4)] = "   ";      // blank only: left out
                     f[AreaSlot(5)] = "215.4.3";  // only the fourth changes
                     f[AreaSlot(kAreaSlotCount - 1)] = "IHB 26";
                 },
                 2, "MSQ^215;43^21.543^215;436^215;4.3^IHB 26"},
        LineCase{"FixedPositionAndArea",
                 [](FormFields& f) {
                     // Filled in another order than the line has: the slots come first, then
                     // latitude and longitude joined by a blank, then the area name. A latitude
                     // alone gets "ng" as its partner; a longitude alone is left out.
                     f[kGeographicArea] = "Baltic";
                     f[kFixedLatitude] = "5745.3N";
                     f[kFixedLongitude] = "01000.0E";
                     f[AreaSlot(0)] = "001";
                 },
                 2, "MSQ^001^5745.3N 01000.0E^Baltic"},
        LineCase{"LatitudeWithoutLongitude", [](FormFields& f) { f[kFixedLatitude] = "5745.3N"; },
                 2, "MSQ^5745.3N ng"},
        LineCase{"LongitudeWithoutLatitude", [](FormFields& f) { f[kFixedLongitude] = "01000.0E"; },
                 2, "MSQ"},
        LineCase{"AreaLineCutTo255Characters",
                 [](FormFields& f) {
                     // Everything that can go into this line is filled. The slots alone reach the
                     // limit, so the fixed position and the area name, which come after them, drop
                     // out entirely.
                     f[kTrackChart] = "Y";
                     f[kGeographicArea] = "North Sea";
                     f[kFixedLatitude] = "5745.3N";
                     f[kFixedLongitude] = "01000.0E";
                     for (int j = 0; j < kAreaSlotCount; ++j) f[AreaSlot(j)] = kLongSlot;
                 },
                 2, LongAreaLine()},
        LineCase{"DatesAndBothPorts",
                 [](FormFields& f) {
                     // The ports form one piece in brackets, present as soon as one of them is
                     // given; the missing one is then "ng".
                     f[kStartDay] = "4";
                     f[kStartMonth] = "Apr";
                     f[kEndDay] = "12";
                     f[kEndMonth] = "May";
                     f[kDeparturePort] = "Kiel";
                     f[kArrivalPort] = "Hull";
                 },
                 4, "4^Apr^12^May^(Kiel to Hull)"},
        LineCase{"OnlyArrivalPort", [](FormFields& f) { f[kArrivalPort] = "Hull"; }, 4,
                 "ng^ng^ng^ng^(ng to Hull)"},
        LineCase{"CruiseNarrativeAndReference",
                 [](FormFields& f) {
                     // The cruise name is empty and still holds its place as "ng" before the
                     // narrative. The reference comes last, after " - ref ", with or without a
                     // narrative.
                     f[kOriginatorsRef] = "R/96";
                     f[kNarrative] = "Survey";
                 },
                 5, "CR ng Survey - ref R/96"},
        LineCase{"ReferenceWithoutNarrative",
                 [](FormFields& f) {
                     f[kCruiseName] = "OS-1";
                     f[kOriginatorsRef] = "R/96";
                 },
                 5, "CR OS-1 - ref R/96"},
        LineCase{"ShipTypeWithoutCallSign",
                 [](FormFields& f) {
                     // The missing call sign leaves no "ng" between name and type, unlike the
                     // empty pieces of the first line.
                     f[kShipName] = "Meteor";
                     f[kShipType] = "RV";
                 },
                 6, "Meteor^RV"},
        LineCase{"BlankOnlyShipIsNg", [](FormFields& f) { f[kShipName] = "   "; }, 6, "ng"},
        LineCase{"LeadingAndTrailingBlanksStay", [](FormFields& f) { f[kShipName] = "  Meteor "; },
                 6, "  Meteor "},
        LineCase{"EnquiryAddressesSkipGaps",
                 [](FormFields& f) {
                     // The first address keeps its place as "ng", later empty ones are skipped. A
                     // caret inside an address goes out as it is, so the last field reads as two
                     // pieces.
                     f[EnquiryAddress(2)] = "C addr";
                     f[EnquiryAddress(kEnquiryAddressCount - 1)] = "F addr^G addr";
                 },
                 8, "ng^C addr^F addr^G addr"},
        LineCase{"EnquiryAddressesTwice", [](FormFields& f) { f[EnquiryAddress(0)] = "A addr"; }, 9,
                 "A addr"},
        LineCase{"ObservationRowConversions",
                 [](FormFields& f) {
                     // Each column has its own treatment: RP in capitals, the number without outer
                     // blanks, the enquiry letters in small letters and written twice, the
                     // description unchanged with its blanks and caret. Without a description the
                     // row ends after the fifth piece.
                     f[ObservationRow(0).rp] = "h10,b02";
                     f[ObservationRow(0).number] = "  35 stations ";
                     f[ObservationRow(0).enquiry] = "AbC";
                     f[ObservationRow(0).description] = " CTD^casts ";
                 },
                 10, "H10,B02^35 stations^abc^abc^ng^ CTD^casts "},
        LineCase{"ObservationRowOnlyDescription",
                 [](FormFields& f) { f[ObservationRow(0).description] = "nets"; }, 10,
                 "NG^ng^ng^ng^ng^nets"},
        LineCase{"ObservationRowOnlyNumber",
                 [](FormFields& f) { f[ObservationRow(1).number] = " 5 "; }, 10, "NG^5^ng^ng^ng"},
        LineCase{"ObservationRowEnqTypedNG",
                 [](FormFields& f) { f[ObservationRow(1).enquiry] = "NG"; }, 10, "NG^ng^ng^ng^ng"},
        LineCase{"TimeSeriesRowConversions",
                 [](FormFields& f) {
                     // Differs from an observation row: a T follows the RP code, the second piece
                     // is 1, and the enquiry letters keep their case. Without an RP code the row
                     // starts with "NGT". Row 0 is empty here and writes nothing, so row 1 is at
                     // index 10.
                     f[TimeSeriesRow(1).rp] = "h17";
                     f[TimeSeriesRow(1).enquiry] = "Ab";
                     f[TimeSeriesRow(1).latitude] = "2900.0N";
                     f[TimeSeriesRow(1).longitude] = "01500.0W";
                     f[TimeSeriesRow(1).description] = "mooring";
                 },
                 10, "H17T^1^Ab^Ab^2900.0N^01500.0W^mooring"},
        LineCase{"TimeSeriesRowOnlyEnq", [](FormFields& f) { f[TimeSeriesRow(0).enquiry] = "B"; },
                 10, "NGT^1^B^B^ng^ng"},
        LineCase{"Windows1252BytesGoOutUnchanged",
                 [](FormFields& f) {
                     f[kChiefScientist] =
                         "M\xC3\xBCller \xE2\x82\xAC \xC2\x81";  // Müller € and undefined 0x81
                     // Split for the same reason as the long slot: the 1 would otherwise be read
                     // as part of \xA9. This row is only filled here; the case compares the chief
                     // scientist's line.
                     f[ObservationRow(0).rp] =
                         "\xC3\xA9"
                         "1";  // é1
                 },
                 7, "M\xFCller \x80 \x81"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ExchangeRecord, AreaLineCutCountsCharacters) {
    FormFields f;
    f[kTrackChart] = "Y";
    for (int j = 0; j < kAreaSlotCount; ++j) f[AreaSlot(j)] = kLongSlot;
    // In the file one byte is one character, so size() counts characters. In UTF-8 the same line
    // has 18 two-byte letters and 273 bytes; a cut at 255 bytes before the conversion would leave
    // it shorter.
    EXPECT_EQ(255u, RecordLines(f)[2].size());
}

// A foreign form file may hold a lone line feed inside a field; the exchange
// file gets the blank Save would have written, never a line without CR.
TEST(ExchangeRecord, LoneLineFeedsGoOutAsBlanks) {
    FormFields f;
    f[kNarrative] = "Seasonal\nsurvey";
    f[kCountry] = "\n";
    f[ObservationRow(0).number] = "\n20\n";
    std::vector<std::string> lines = RecordLines(f);
    // The eleven fixed lines and one observation row. Its number "\n20\n" turns into blanks round
    // 20, which are then trimmed like typed ones.
    ASSERT_EQ(12u, lines.size());
    EXPECT_EQ("ng", lines[1]) << "only a blank: not given";
    EXPECT_EQ("CR ng Seasonal survey", lines[5]);
    EXPECT_EQ("NG^20^ng^ng^ng", lines[10]);
}

TEST(ExchangeRecord, RowsGoOutInOrderAfterTheAddresses) {
    FormFields f;
    // Filled from the last row to the first within each table, so the order of the output can only
    // come from the row numbers. Four rows in use and eleven fixed lines make 15.
    f[ObservationRow(kObservationRowCount - 1).rp] = "H71";
    f[ObservationRow(3).rp] = "B02";
    f[TimeSeriesRow(kTimeSeriesRowCount - 1).rp] = "H17";
    f[TimeSeriesRow(0).rp] = "H16";
    f[ObservationRow(7).description] = "ng";  // typed "ng": not a row in use
    std::vector<std::string> lines = RecordLines(f);
    ASSERT_EQ(15u, lines.size());
    EXPECT_EQ("B02^ng^ng^ng^ng", lines[10]);
    EXPECT_EQ("H71^ng^ng^ng^ng", lines[11]);
    EXPECT_EQ("H16T^1^ng^ng^ng^ng", lines[12]);
    EXPECT_EQ("H17T^1^ng^ng^ng^ng", lines[13]);
    EXPECT_EQ("*", lines[14]);
}

TEST(ExchangeRecord, RpIsUpperCasedBeyondAsciiToo) {
    FormFields f;
    // é is E9 in Windows-1252 and É is C9; capitals made for ASCII letters alone would leave E9 in
    // the file.
    f[ObservationRow(0).rp] =
        "\xC3\xA9"
        "1";  // é1
    EXPECT_EQ(
        "\xC9"
        "1^ng^ng^ng^ng",
        RecordLines(f)[10]);
}

TEST(ExchangeRecord, EveryFieldFilledGivesTheFull52Lines) {
    FormFields f;
    for (std::string& t : f.text) t = "x";
    // Eleven fixed lines and one for each row of both tables, so the two row counts together are
    // 41. The number has to follow if either table changes its size.
    EXPECT_EQ(52u, RecordLines(f).size());
}

}  // namespace
}  // namespace kelvas
