// SPDX-License-Identifier: Apache-2.0
// The printed report's layout, compared as the plain text it expands to.
#include "core/report.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "core/cruise_form.h"
#include "core/text.h"

namespace kelvas {
namespace {

using Lines = std::vector<std::string>;

// The number must not be negative: the cast would turn it into a huge count, and the string's
// constructor would throw.
std::string Blanks(int n) {
    return std::string(static_cast<std::size_t>(n), ' ');
}

Lines TextOf(const CruiseForm& form) {
    return ReportAsText(BuildReport(form));
}

// The lines from the first one equal to `first` on, `count` of them.
Lines LinesFrom(const Lines& lines, const std::string& first, std::size_t count) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] == first) {
            const auto at = [&](std::size_t k) { return lines.begin() + std::ptrdiff_t(k); };
            // The end is capped at the last line, so a caller can ask for 100 lines to get the
            // whole rest of the report and so also notice lines that should not be there.
            return Lines(at(i), at(std::min(lines.size(), i + count)));
        }
    }
    // Records the failure without ending the test. The empty list then makes the caller's
    // comparison fail too, but nothing is indexed here.
    ADD_FAILURE() << "no line \"" << first << "\"";
    return {};
}

const std::string kSectionB = "B.                           Station/Ship Observations";
const std::string kSectionC = "C.                            Time Series Observations";
const std::string kHeaderB = "    Code Number Enquiry Description";
// "Enquiry" ends at column 16, so "Lat" at 17 follows it without a blank.
const std::string kHeaderC = "    Code EnquiryLat     Long      Description";

// The blanks are what the layout leaves when values are missing. The ship's caption ends at column
// 21 and "Call sign" starts at column 50, hence 28 blanks; the areas print one blank for each of
// the 18 slots. In the dates the blanks between day, month and year stay, giving three on either
// side of "to". A track chart that was never set prints as "N".
TEST(Report, EmptyFormPrintsEveryCaptionTheNAndNoSectionC) {
    CruiseForm form;
    const Lines expected = {
        "                               Cruise Summary Report ",
        "",
        "A.                            General Cruise Information",
        "    ID...............",
        "    Country..........",
        "    Ref Number.......",
        "    Project..........",
        "    Coordinator......",
        "    Ship............." + Blanks(28) + "Call sign: ",
        "    Cruise...........",
        "    Chief Scientist..",
        "    Laboratory.......",
        "    From.............   to   ",
        "    Departure from...   Arrival at: ",
        "",
        "    Track Chart?.....N",
        "    Area of cruise...",
        "    Fixed station.... ",
        "    Marsden Squares.." + Blanks(18),
        "    Enquiry A........",
        "    Enquiry B........",
        "    Enquiry C........",
        "    Enquiry D........",
        "    Enquiry E........",
        "    Enquiry F........",
        "",
        kSectionB,
        "",
        kHeaderB,
        "",
    };
    EXPECT_EQ(TextOf(form), expected);
}

TEST(Report, GeneralValuesStandAfterTheirCaptions) {
    CruiseForm form;
    const std::pair<FieldRef, const char*> values[] = {
        {kFormId, "AB"},
        {kCountry, "Norway"},
        {kShipName, "Polar Star"},
        {kCallSign, "LXAB"},
        {kShipType, "research"},
        {kStartDay, "3"},
        {kStartMonth, "Jan"},
        {kStartYear, "1999"},
        {kEndDay, "15"},
        {kEndMonth, "Feb"},
        {kEndYear, "1999"},
        {kDeparturePort, "Bergen"},
        {kArrivalPort, "Tromsø"},
        {kTrackChart, "Y"},
        {kFixedLatitude, "5745.3N"},
        {kFixedLongitude, "01030.0W"},
        {EnquiryAddress(0), "Dr Hansen"},
        {EnquiryAddress(kEnquiryAddressCount - 1), "Institute"},
    };
    for (const auto& [field, text] : values) form.SetText(field, text);
    const Lines lines = TextOf(form);
    EXPECT_EQ(lines[3], "    ID...............AB");
    EXPECT_EQ(lines[4], "    Country..........Norway");
    // The name has 10 characters, so 18 blanks fill the 28 columns up to "Call sign" at column 50.
    EXPECT_EQ(lines[8], "    Ship.............Polar Star" + Blanks(18) + "Call sign: LXAB");
    EXPECT_EQ(lines[12], "    From.............3 Jan 1999 to 15 Feb 1999");
    EXPECT_EQ(lines[13], "    Departure from...Bergen   Arrival at: Tromsø");
    EXPECT_EQ(lines[15], "    Track Chart?.....Y");
    EXPECT_EQ(lines[17], "    Fixed station....5745.3N 01030.0W");
    EXPECT_EQ(lines[19], "    Enquiry A........Dr Hansen");
    EXPECT_EQ(lines[24], "    Enquiry F........Institute");
    // The type of ship is left out.
    for (const std::string& line : lines) EXPECT_EQ(line.find("research"), std::string::npos);
}

TEST(Report, ShipNameReachingColumn50PushesCallSignToTheNextLine) {
    struct Case {
        int shipLength;
        Lines shipLines;
    };
    // The ship's name starts at column 22; 28 characters end at column 49.
    const Case cases[] = {
        {28, {"    Ship............." + std::string(28, 'S') + "Call sign: C6"}},
        {29, {"    Ship............." + std::string(29, 'S'), Blanks(49) + "Call sign: C6"}},
        {60, {"    Ship............." + std::string(60, 'S'), Blanks(49) + "Call sign: C6"}},
    };
    for (const Case& c : cases) {
        CruiseForm form;
        form.SetText(kShipName, std::string(static_cast<std::size_t>(c.shipLength), 'S'));
        form.SetText(kCallSign, "C6");
        const Lines lines = TextOf(form);
        const Lines got(lines.begin() + 8, lines.begin() + 8 + std::ptrdiff_t(c.shipLines.size()));
        EXPECT_EQ(got, c.shipLines) << c.shipLength;
        EXPECT_EQ(lines[8 + c.shipLines.size()], "    Cruise...........") << c.shipLength;
    }
}

// A narrative of n characters cycling through the digits and letters, so that
// every piece is told apart by where it starts.
std::string Narrative(std::size_t n) {
    // The length of 36 matters: pieces of 70 then start two characters earlier in the alphabet
    // each time, at 0, 34, 32 and so on down to 8 for the fifteenth. No two of the fifteen begin
    // alike, so a piece repeated or out of order is noticed.
    const std::string alphabet = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string text;
    for (std::size_t i = 0; i < n; ++i) text += alphabet[i % alphabet.size()];
    return text;
}

TEST(Report, NarrativeIsPrintedInPiecesOf70UpTo15) {
    struct Case {
        std::string narrative;
        std::size_t lineCount;
    };
    // The lengths lie on both sides of the limits: 70 fills one piece and 71 needs a second of one
    // character; 1050 is 15 times 70, and whatever lies beyond it is not printed.
    const Case cases[] = {
        {Narrative(1), 1},     {Narrative(70), 1},    {Narrative(71), 2},
        {Narrative(1050), 15}, {Narrative(1051), 15}, {Narrative(2000), 15},
    };
    for (const Case& c : cases) {
        CruiseForm form;
        form.SetText(kNarrative, c.narrative);
        const Lines lines = TextOf(form);
        Lines pieces(lines.begin() + 14, lines.begin() + 14 + std::ptrdiff_t(c.lineCount));
        for (std::size_t k = 0; k < c.lineCount; ++k) {
            EXPECT_EQ(pieces[k], "    " + c.narrative.substr(70 * k, 70))
                << CharCount(c.narrative) << " piece " << k;
        }
        // The empty line directly after the expected pieces shows that there is no further one,
        // such as a sixteenth for 1051 characters.
        EXPECT_EQ(lines[14 + c.lineCount], "") << CharCount(c.narrative);
        EXPECT_EQ(lines[15 + c.lineCount], "    Track Chart?.....N") << CharCount(c.narrative);
    }
}

TEST(Report, PiecesAreCutByCharactersNotBytes) {
    CruiseForm form;
    std::string narrative;
    // In UTF-8 this letter takes two bytes, so the 71 characters are 142 bytes. Cutting after 70
    // bytes would put only 35 letters on the first line.
    for (int i = 0; i < 71; ++i) narrative += "ø";
    form.SetText(kNarrative, narrative);
    const Lines lines = TextOf(form);
    // Four blanks of indent and 70 letters; the 71st letter stands alone on the next line.
    EXPECT_EQ(CharCount(lines[14]), 74u);
    EXPECT_EQ(lines[15], "    ø");
}

TEST(Report, LineBreakInsidePrintedTextIsOneBlank) {
    CruiseForm form;
    form.SetText(kNarrative, "Leg one\r\nLeg two\nLeg three");
    form.SetText(EnquiryAddress(0), "Dr Hansen\r\nBergen");
    const Lines lines = TextOf(form);
    // The CR LF pair becomes one blank and not two, just as the single LF does.
    EXPECT_EQ(lines[14], "    Leg one Leg two Leg three");
    EXPECT_EQ(lines[15], "");
    EXPECT_EQ(lines[20], "    Enquiry A........Dr Hansen Bergen");
}

TEST(Report, AreasStandInSlotOrderEachFollowedByOneBlank) {
    CruiseForm form;
    form.SetText(AreaSlot(0), "001");
    form.SetText(AreaSlot(1), "002;1");
    form.SetText(AreaSlot(2), "IHB12");
    // Each area's own blank, then fifteen for the empty slots.
    EXPECT_EQ(TextOf(form)[18], "    Marsden Squares..001 002;1 IHB12 " + Blanks(15));

    // An empty slot between filled ones still adds its blank.
    CruiseForm gaps;
    gaps.SetText(AreaSlot(1), "145");
    gaps.SetText(AreaSlot(kAreaSlotCount - 1), "146;2");
    // Slot 0 is empty and gives the blank before "145". Behind it come its own blank and those of
    // the 15 empty slots 2 to 16, which makes 16, and the last slot ends with a blank as well.
    EXPECT_EQ(TextOf(gaps)[18], "    Marsden Squares.. 145" + Blanks(16) + "146;2 ");
}

TEST(Report, Page3RowsPrintOnlyWithAParameterCode) {
    CruiseForm form;
    form.SetText(ObservationRow(0).description,
                 "description of a row without code");  // row 0: no RP
    form.SetText(ObservationRow(3).number, "25");       // row 3: no RP either
    form.SetText(ObservationRow(5).rp, "H10");
    form.SetText(ObservationRow(5).number, "25");
    form.SetText(ObservationRow(5).enquiry, "A");
    form.SetText(ObservationRow(5).description, "CTD casts");
    // The last row, no other values.
    form.SetText(ObservationRow(kObservationRowCount - 1).rp, "B02");
    // The code starts at column 5, the number at 10 and the enquiry letter at 20, so "25", ending
    // at column 11, is followed by 8 blanks. The last row has only its code, which ends at column
    // 7; 12 blanks lead to column 20, and its empty description adds no line.
    const Lines expected = {
        kSectionB,
        "",
        kHeaderB,
        "",
        "    H10  25        A",
        "    CTD casts",
        "    B02" + Blanks(12),
    };
    const Lines lines = TextOf(form);
    // Compared to the end of the report, so a line printed for row 0 or row 3, or a section C,
    // would make the lists differ.
    EXPECT_EQ(LinesFrom(lines, kSectionB, 100), expected);
}

TEST(Report, Page3NumberPastColumn20PutsEnquiryOnTheNextLine) {
    CruiseForm form;
    form.SetText(ObservationRow(0).rp, "H10");
    form.SetText(ObservationRow(0).number, "1200 stations");  // columns 10 to 22
    form.SetText(ObservationRow(0).enquiry, "AB");
    const Lines lines = LinesFrom(TextOf(form), "    H10  1200 stations", 2);
    // The number ends at column 22, past the enquiry's column 20. The letters keep their column
    // and move down a line, behind 19 blanks.
    EXPECT_EQ(lines, (Lines{"    H10  1200 stations", Blanks(19) + "AB"}));
}

TEST(Report, SectionCOnlyWithAPage4RowInUse) {
    CruiseForm described;
    described.SetText(TimeSeriesRow(0).description, "description without code");
    described.SetText(TimeSeriesRow(0).enquiry, "A");
    for (const std::string& line : TextOf(described)) {
        // The blank after "C." is needed: the caption "Enquiry C........" is in the report too and
        // has a dot there.
        EXPECT_EQ(line.find("C. "), std::string::npos) << line;
        // Lower case matters here, as the heading of section B contains "Description" with a
        // capital and is printed in any case.
        EXPECT_EQ(line.find("description"), std::string::npos) << line;
    }

    CruiseForm last;
    last.SetText(TimeSeriesRow(kTimeSeriesRowCount - 1).rp, "H71");
    last.SetText(TimeSeriesRow(kTimeSeriesRowCount - 1).enquiry, "B");
    last.SetText(TimeSeriesRow(kTimeSeriesRowCount - 1).latitude, "5745.3N");
    last.SetText(TimeSeriesRow(kTimeSeriesRowCount - 1).longitude, "01030.0W");
    last.SetText(TimeSeriesRow(kTimeSeriesRowCount - 1).description, Narrative(75));
    // Section B has no rows, so its heading is followed by its own empty line and then the one
    // that parts the sections. In the row the enquiry stands at column 12, the latitude at 17 and
    // the longitude at 25. The description of 75 characters is cut like the narrative, into 70 and
    // 5.
    const Lines expected = {
        kHeaderB,
        "",
        "",
        kSectionC,
        "",
        kHeaderC,
        "    H71    B    5745.3N 01030.0W",
        "    " + Narrative(70),
        "    " + Narrative(75).substr(70),
    };
    const Lines lines = TextOf(last);
    EXPECT_EQ(LinesFrom(lines, kHeaderB, 100), expected);
}

TEST(Report, Page4RowsInOrderUnderOneHeading) {
    CruiseForm form;
    form.SetText(TimeSeriesRow(2).rp, "H09");
    form.SetText(TimeSeriesRow(7).rp, "H10");
    form.SetText(TimeSeriesRow(7).latitude, "5745.3N");
    // The unused rows between the two leave no gap and the heading is not repeated. Without a
    // position, 17 blanks follow the code, up to column 24, just before the longitude. With a
    // latitude, 9 blanks lead to column 17, and the blank before the missing longitude stays.
    const Lines expected = {
        kSectionC, "", kHeaderC, "    H09" + Blanks(17), "    H10" + Blanks(9) + "5745.3N ",
    };
    EXPECT_EQ(LinesFrom(TextOf(form), kSectionC, 100), expected);
}

// A piece with a column is a tab and a piece with column 0 is text that goes on where the last one
// ended. Columns count from 1. In the third line "ab" and "cd" fill columns 1 to 4, so the tab to
// 3 is already passed and "y" goes to a new line at column 3.
TEST(PlaceReport, TabStaysAtItsColumnOrMovesToTheNextLineOncePassed) {
    const Report report = {
        ReportLine{{{5, ""}, {0, "abcd"}, {9, ""}, {0, "x"}}},   // ends at 8: Tab 9 stays
        ReportLine{{{5, ""}, {0, "abcde"}, {9, ""}, {0, "x"}}},  // at 10: Tab 9 wraps
        ReportLine{{{0, "ab"}, {0, "cd"}, {3, ""}, {0, "y"}}},   // runs of text join
        ReportLine{},
    };
    const Lines expected = {"    abcdx", "    abcde", "        x", "abcd", "  y", ""};
    EXPECT_EQ(ReportAsText(report), expected);

    const std::vector<PlacedLine> placed = PlaceReport(report);
    // The four report lines become 1 + 2 + 2 + 1 placed ones, the empty line keeping its place.
    // The test must stop here if the number is wrong, since the lines below are taken by index.
    ASSERT_EQ(placed.size(), 6u);
    ASSERT_EQ(placed[3].runs.size(), 1u);
    // The two texts were placed as one run because no tab stood between them.
    EXPECT_EQ(placed[3].runs[0].text, "abcd");
    EXPECT_EQ(placed[4].runs[0].column, 3);
}

}  // namespace
}  // namespace kelvas
