// The exchange record: each line's pieces, conditions and conversions.
#include "convert/exchange_record.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "convert/form_file_builder.h"
#include "core/cp1252.h"

namespace kelvas {
namespace {

using testing::FormFields;

// The record as it goes into the file (Windows-1252), split into its lines.
std::vector<std::string> RecordLines(const FormFields& fields) {
    std::istringstream in(testing::FormFileBytes(fields));
    FormLines formLines;
    EXPECT_EQ(FormReadResult::Compatible, ReadFormLines(in, formLines));
    NormaliseFormLines(formLines);
    std::string record;
    AppendExchangeRecord(formLines, record);
    std::string bytes = Utf8ToCp1252(record);
    EXPECT_TRUE(bytes.ends_with("\r\n"));
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < bytes.size();) {
        std::size_t end = bytes.find("\r\n", start);
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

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
    f.P1(5) = "   ";
    f.P3(9) = "  ";
    EXPECT_EQ(11u, RecordLines(f).size());
}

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
    ASSERT_LT(GetParam().line, lines.size());
    EXPECT_EQ(GetParam().expected, lines[GetParam().line]);
}

// "ÉBCDEFGHIJKLM": 13 characters, 14 bytes in UTF-8, 13 in the file.
const std::string kLongSlot =
    "\xC3\x89"
    "BCDEFGHIJKLM";
const std::string kLongSlotCp =
    "\xC9"
    "BCDEFGHIJKLM";

std::string LongAreaLine() {
    std::string line = "CH^MSQ";
    for (int i = 0; i < 17; ++i) line += "^" + kLongSlotCp;
    return line + "^" + kLongSlotCp.substr(0, 10);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ExchangeRecordLine,
    ::testing::Values(
        LineCase{"Line1ShortensYearCountryAndId",
                 [](FormFields& f) {
                     f.P1(0) = "ABC";
                     f.P1(1) = "Norway";
                     f.P1(13) = "2003";
                     f.P1(16) = "2004";
                 },
                 0, "03^No^0AB^0^0^0^0"},
        LineCase{"Line1KeepsShortPieces",
                 [](FormFields& f) {
                     f.P1(0) = "A";
                     f.P1(1) = "N";
                     f.P1(13) = "7";
                 },
                 0, "7^N^0A^0^0^0^0"},
        LineCase{"ProjectWithBody",
                 [](FormFields& f) {
                     f.P1(3) = "WOCE";
                     f.P1(4) = "IOC";
                 },
                 0, "ng^ng^0ng^0^0^0^0^WOCE^-IOC"},
        LineCase{"ProjectWithoutBody", [](FormFields& f) { f.P1(3) = "WOCE"; }, 0,
                 "ng^ng^0ng^0^0^0^0^WOCE^-ng"},
        LineCase{"BodyWithoutProject", [](FormFields& f) { f.P1(4) = "IOC"; }, 0,
                 "ng^ng^0ng^0^0^0^0"},
        LineCase{"TrackChartLowerCaseY", [](FormFields& f) { f.P2(0) = "y"; }, 2, "CH^MSQ"},
        LineCase{"TrackChartYes", [](FormFields& f) { f.P2(0) = "Yes"; }, 2, "CH^MSQ"},
        LineCase{"TrackChartN", [](FormFields& f) { f.P2(0) = "N"; }, 2, "MSQ"},
        LineCase{"TrackChartLeadingBlank", [](FormFields& f) { f.P2(0) = " Y"; }, 2, "MSQ"},
        LineCase{"AreaSlotRules",
                 [](FormFields& f) {
                     f.P2(4) = "215.43";   // full stop fourth: semicolon
                     f.P2(6) = "21.543";   // elsewhere: kept
                     f.P2(7) = "215;436";  // already right
                     f.P2(8) = "   ";      // blank only: left out
                     f.P2(9) = "215.4.3";  // only the fourth changes
                     f.P2(21) = "IHB 26";
                 },
                 2, "MSQ^215;43^21.543^215;436^215;4.3^IHB 26"},
        LineCase{"FixedPositionAndArea",
                 [](FormFields& f) {
                     f.P2(1) = "Baltic";
                     f.P2(2) = "5745.3N";
                     f.P2(3) = "01000.0E";
                     f.P2(4) = "001";
                 },
                 2, "MSQ^001^5745.3N 01000.0E^Baltic"},
        LineCase{"LatitudeWithoutLongitude", [](FormFields& f) { f.P2(2) = "5745.3N"; }, 2,
                 "MSQ^5745.3N ng"},
        LineCase{"LongitudeWithoutLatitude", [](FormFields& f) { f.P2(3) = "01000.0E"; }, 2, "MSQ"},
        LineCase{"AreaLineCutTo255Characters",
                 [](FormFields& f) {
                     f.P2(0) = "Y";
                     f.P2(1) = "North Sea";
                     f.P2(2) = "5745.3N";
                     f.P2(3) = "01000.0E";
                     for (int slot = 4; slot <= 21; ++slot) f.P2(slot) = kLongSlot;
                 },
                 2, LongAreaLine()},
        LineCase{"DatesAndBothPorts",
                 [](FormFields& f) {
                     f.P1(11) = "4";
                     f.P1(12) = "Apr";
                     f.P1(14) = "12";
                     f.P1(15) = "May";
                     f.P1(17) = "Kiel";
                     f.P1(18) = "Hull";
                 },
                 4, "4^Apr^12^May^(Kiel to Hull)"},
        LineCase{"OnlyArrivalPort", [](FormFields& f) { f.P1(18) = "Hull"; }, 4,
                 "ng^ng^ng^ng^(ng to Hull)"},
        LineCase{"CruiseNarrativeAndReference",
                 [](FormFields& f) {
                     f.P1(2) = "R/96";
                     f.P1(19) = "Survey";
                 },
                 5, "CR ng Survey - ref R/96"},
        LineCase{"ReferenceWithoutNarrative",
                 [](FormFields& f) {
                     f.P1(8) = "OS-1";
                     f.P1(2) = "R/96";
                 },
                 5, "CR OS-1 - ref R/96"},
        LineCase{"ShipTypeWithoutCallSign",
                 [](FormFields& f) {
                     f.P1(5) = "Meteor";
                     f.P1(7) = "RV";
                 },
                 6, "Meteor^RV"},
        LineCase{"BlankOnlyShipIsNg", [](FormFields& f) { f.P1(5) = "   "; }, 6, "ng"},
        LineCase{"LeadingAndTrailingBlanksStay", [](FormFields& f) { f.P1(5) = "  Meteor "; }, 6,
                 "  Meteor "},
        LineCase{"EnquiryAddressesSkipGaps",
                 [](FormFields& f) {
                     f.P3(2) = "C addr";
                     f.P3(5) = "F addr^G addr";
                 },
                 8, "ng^C addr^F addr^G addr"},
        LineCase{"EnquiryAddressesTwice", [](FormFields& f) { f.P3(0) = "A addr"; }, 9, "A addr"},
        LineCase{"ObservationRowConversions",
                 [](FormFields& f) {
                     f.P3(6) = "h10,b02";
                     f.P3(7) = "  35 stations ";
                     f.P3(8) = "AbC";
                     f.P3(9) = " CTD^casts ";
                 },
                 10, "H10,B02^35 stations^abc^abc^ng^ CTD^casts "},
        LineCase{"ObservationRowOnlyDescription", [](FormFields& f) { f.P3(9) = "nets"; }, 10,
                 "NG^ng^ng^ng^ng^nets"},
        LineCase{"ObservationRowOnlyNumber", [](FormFields& f) { f.P3(11) = " 5 "; }, 10,
                 "NG^5^ng^ng^ng"},
        LineCase{"ObservationRowEnqTypedNG", [](FormFields& f) { f.P3(12) = "NG"; }, 10,
                 "NG^ng^ng^ng^ng"},
        LineCase{"TimeSeriesRowConversions",
                 [](FormFields& f) {
                     f.P4(5) = "h17";
                     f.P4(6) = "Ab";
                     f.P4(7) = "2900.0N";
                     f.P4(8) = "01500.0W";
                     f.P4(9) = "mooring";
                 },
                 10, "H17T^1^Ab^Ab^2900.0N^01500.0W^mooring"},
        LineCase{"TimeSeriesRowOnlyEnq", [](FormFields& f) { f.P4(1) = "B"; }, 10,
                 "NGT^1^B^B^ng^ng"},
        LineCase{"Windows1252BytesGoOutUnchanged",
                 [](FormFields& f) {
                     f.P1(9) =
                         "M\xC3\xBCller \xE2\x82\xAC \xC2\x81";  // Müller € and undefined 0x81
                     f.P3(6) =
                         "\xC3\xA9"
                         "1";  // é1
                 },
                 7, "M\xFCller \x80 \x81"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ExchangeRecord, AreaLineCutCountsCharacters) {
    FormFields f;
    f.P2(0) = "Y";
    for (int slot = 4; slot <= 21; ++slot) f.P2(slot) = kLongSlot;
    EXPECT_EQ(255u, RecordLines(f)[2].size());
}

TEST(ExchangeRecord, RowsGoOutInOrderAfterTheAddresses) {
    FormFields f;
    f.P3(6 + 4 * 25) = "H71";  // last observation row
    f.P3(6 + 4 * 3) = "B02";
    f.P4(5 * 14) = "H17";  // last time-series row
    f.P4(0) = "H16";
    f.P3(9 + 4 * 7) = "ng";  // typed "ng": not a row in use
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
    f.P3(6) =
        "\xC3\xA9"
        "1";  // é1
    EXPECT_EQ(
        "\xC9"
        "1^ng^ng^ng^ng",
        RecordLines(f)[10]);
}

TEST(ExchangeRecord, FullRecordHasAtMost52Lines) {
    FormFields f;
    for (std::string& t : f.text) t = "x";
    EXPECT_EQ(52u, RecordLines(f).size());
}

}  // namespace
}  // namespace kelvas
