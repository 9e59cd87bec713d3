// SPDX-License-Identifier: Apache-2.0
// Reading the form's texts as dates, positions, counts and squares.
#include "csr/field_values.h"

#include <gtest/gtest.h>

#include "location/marsden_square.h"

namespace kelvas::csr {
namespace {

struct SquareCase {
    const char* slot;
    double west, east, south, north;
};

TEST(SquareBox, TenFiveAndOneDegreeSquaresInEveryQuarterOfTheGlobe) {
    const SquareCase cases[] = {
        {"146", -20, -10, 40, 50}, {"146;1", -15, -10, 40, 45}, {"146;132", -13, -12, 43, 44},
        {"215", 10, 20, 50, 60},   {"215;2", 15, 20, 50, 55},   {"215;236", 16, 17, 53, 54},
        {"936;455", 5, 6, 85, 86}, {"901", -10, 0, 80, 90},     {"478;132", 12, 13, -44, -43},
        {"300", -10, 0, -10, 0},   {"623", 0, 10, -90, -80},    {"001", -10, 0, 0, 10},
        {"036", 0, 10, 0, 10},     {"018", -180, -170, 0, 10},  {"019", 170, 180, 0, 10},
        {" 215 ", 10, 20, 50, 60},
    };
    for (const SquareCase& c : cases) {
        std::optional<SquareEntry> e = ReadSquare(c.slot);
        ASSERT_TRUE(e) << c.slot;
        EXPECT_FALSE(e->finerDigitsIgnored) << c.slot;
        EXPECT_EQ(e->box.west, c.west) << c.slot;
        EXPECT_EQ(e->box.east, c.east) << c.slot;
        EXPECT_EQ(e->box.south, c.south) << c.slot;
        EXPECT_EQ(e->box.north, c.north) << c.slot;
    }
}

TEST(SquareBox, NoSquareNumbersAndOtherTextsAreNoSquares) {
    for (const char* slot :
         {"000", "289", "299", "624", "900", "937", "215.43", "21", "IHB01a", "", "abc", "2155"}) {
        EXPECT_FALSE(ReadSquare(slot)) << slot;
    }
}

TEST(SquareBox, DigitsThatDisagreeFallBackToTheTenDegreeSquare) {
    for (const char* slot : {"215;436", "147;21", "215;5", "215;2x6", "215;0"}) {
        std::optional<SquareEntry> e = ReadSquare(slot);
        ASSERT_TRUE(e) << slot;
        EXPECT_TRUE(e->finerDigitsIgnored) << slot;
        EXPECT_EQ(e->box.north - e->box.south, 10) << slot;
    }
}

// The box of the square code the program gives a position holds that
// position: the inverse agrees with the square arithmetic everywhere.
TEST(SquareBox, HoldsThePositionItsCodeWasMadeFrom) {
    // Every 2.5 degrees from the centre of the first quarter square.
    for (int row = 0; row < 72; ++row) {
        const double lat = -89.75 + 2.5 * row;
        for (int column = 0; column < 144; ++column) {
            const double lon = -179.75 + 2.5 * column;
            const std::string code = MarsdenSquareCode(lat, lon);
            for (std::size_t length : {3u, 5u, 7u}) {
                std::optional<SquareEntry> e = ReadSquare(code.substr(0, length));
                ASSERT_TRUE(e) << code;
                ASSERT_FALSE(e->finerDigitsIgnored) << code;
                EXPECT_TRUE(e->box.south <= lat && lat <= e->box.north) << code << " " << lat;
                EXPECT_TRUE(e->box.west <= lon && lon <= e->box.east) << code << " " << lon;
            }
        }
    }
}

TEST(BoundingBoxOverSquares, SmallestBoxCrossingTheAntimeridianWhenThatIsSmaller) {
    struct Case {
        std::vector<Box> boxes;
        Box expected;
    };
    const Case cases[] = {
        {{{10, 20, 50, 60}}, {10, 20, 50, 60}},
        {{{10, 20, 50, 60}, {-20, -10, 40, 50}}, {-20, 20, 40, 60}},
        {{{170, 180, 0, 10}, {-180, -170, -10, 0}}, {170, -170, -10, 10}},
        {{{160, 170, 0, 10}, {-170, -160, 0, 10}, {-180, -170, 0, 10}}, {160, -160, 0, 10}},
        {{{0, 10, 0, 10}, {-180, -170, 0, 10}}, {-180, 10, 0, 10}},
    };
    for (const Case& c : cases) {
        Box b = BoundingBox(c.boxes);
        EXPECT_EQ(b.west, c.expected.west);
        EXPECT_EQ(b.east, c.expected.east);
        EXPECT_EQ(b.south, c.expected.south);
        EXPECT_EQ(b.north, c.expected.north);
    }
}

TEST(Coordinates, FormsTheFormsUseAndWhatIsNoPosition) {
    struct Case {
        const char* text;
        Axis axis;
        std::optional<double> degrees;
    };
    const Case cases[] = {
        {"5745.3N", Axis::Latitude, 57.755},
        {"5745.3S", Axis::Latitude, -57.755},
        {"845N", Axis::Latitude, 8.75},
        {"57 45.3N", Axis::Latitude, 57.755},
        {"57.5N", Axis::Latitude, 57.5},
        {"-12.5", Axis::Longitude, -12.5},
        {"01230W", Axis::Longitude, -12.5},
        {"1230E", Axis::Longitude, 12.5},
        {"123W", Axis::Longitude, -123},
        {" 43.7 ", Axis::Latitude, 43.7},
        {"5765N", Axis::Latitude, std::nullopt},
        {"9100N", Axis::Latitude, std::nullopt},
        {"5745.3E", Axis::Latitude, std::nullopt},
        {"12E", Axis::Latitude, std::nullopt},
        {"18100W", Axis::Longitude, std::nullopt},
        {"N", Axis::Latitude, std::nullopt},
        {"", Axis::Latitude, std::nullopt},
        {"57,5N", Axis::Latitude, std::nullopt},
        {"1234567N", Axis::Latitude, std::nullopt},
    };
    for (const Case& c : cases) {
        std::optional<double> d = ReadCoordinate(c.text, c.axis);
        ASSERT_EQ(d.has_value(), c.degrees.has_value()) << c.text;
        if (d) {
            EXPECT_NEAR(*d, *c.degrees, 1e-9) << c.text;
        }
    }
}

TEST(Dates, DayMonthAndYearAsTheFormHoldsThemAndNoGuesses) {
    struct Case {
        FormDate date;
        std::optional<CalendarDate> expected;
        const char* problem;
    };
    const Case cases[] = {
        {{"6", "May", "1996"}, CalendarDate{1996, 5, 6}, ""},
        {{" 06 ", "MAY", "1996"}, CalendarDate{1996, 5, 6}, ""},
        {{"30", "june", "1996"}, CalendarDate{1996, 6, 30}, ""},
        {{"1", "12", "2001"}, CalendarDate{2001, 12, 1}, ""},
        {{"29", "Feb", "1996"}, CalendarDate{1996, 2, 29}, ""},
        {{"", "May", "1996"}, CalendarDate{1996, 5, 0}, ""},
        {{" ", "05", "1996"}, CalendarDate{1996, 5, 0}, ""},
        {{"29", "Feb", "1900"}, std::nullopt, "\"29\" is no day of 1900-02"},
        {{"29", "Feb", "1997"}, std::nullopt, "\"29\" is no day of 1997-02"},
        {{"31", "Apr", "1996"}, std::nullopt, "\"31\" is no day of 1996-04"},
        {{"0", "May", "1996"}, std::nullopt, "\"0\" is no day of 1996-05"},
        {{"6th", "May", "1996"}, std::nullopt, "\"6th\" is no day of 1996-05"},
        {{"6", "Mai", "1996"},
         std::nullopt,
         "\"Mai\" is no month (its English name, the name's first three letters or its number)"},
        {{"6", "Sept", "1996"},
         std::nullopt,
         "\"Sept\" is no month (its English name, the name's first three letters or its number)"},
        {{"6", "13", "1996"},
         std::nullopt,
         "\"13\" is no month (its English name, the name's first three letters or its number)"},
        {{"6", "May", "96"}, std::nullopt, "the year needs four digits"},
        {{"6", "May", ""}, std::nullopt, "the year needs four digits"},
        {{"6", "", "1996"}, std::nullopt, "the month is missing"},
        {{"", "", ""}, std::nullopt, "it is empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date.day + " " + c.date.month + " " + c.date.year);
        const DateReading read = ReadDate(c.date);
        EXPECT_EQ(read.date, c.expected);
        EXPECT_EQ(read.problem, c.problem);
    }
    EXPECT_EQ(IsoDate({1996, 5, 6}), "1996-05-06");
    EXPECT_EQ(IsoDate({1996, 5, 0}), "1996-05");
    EXPECT_EQ(CompactDate({987, 12, 31}), "09871231");
    EXPECT_EQ(LastDay({1996, 2, 0}), (CalendarDate{1996, 2, 29}));
    EXPECT_EQ(FirstDay({1996, 2, 0}), (CalendarDate{1996, 2, 1}));
}

TEST(Counts, TheNumberAndTheUnitItsLastWordNames) {
    struct Case {
        const char* text;
        bool readable;
        const char* quantity;
        const char* unit;
    };
    const Case cases[] = {
        {" 20 ", true, "20", "CSRU001"},
        {"20 stations", true, "20", "CSRU001"},
        {"12 CTD Stations", true, "12", "CSRU001"},
        {"5 days", true, "5", "CSRU002"},
        {"2.5 hours", true, "2.5", "CSRU003"},
        {"40 samples.", true, "40", "CSRU006"},
        {"3 cores", true, "3", "CSRU008"},
        {"7 deployments", true, "7", "CSRU025"},
        {"120 km", true, "120", ""},
        {"many", false, "", ""},
        {"", false, "", ""},
        {"1.2.3", false, "", ""},
    };
    for (const Case& c : cases) {
        std::optional<Count> count = ReadCount(c.text);
        ASSERT_EQ(count.has_value(), c.readable) << c.text;
        if (!count) continue;
        EXPECT_EQ(count->quantity, c.quantity) << c.text;
        EXPECT_EQ(count->unitCode, c.unit) << c.text;
    }
}

TEST(Codes, SplitAtCommasAndBlanks) {
    EXPECT_EQ(SplitCodes("H09,H10"), (std::vector<std::string>{"H09", "H10"}));
    EXPECT_EQ(SplitCodes(" h09 , H10;B28/D01 "),
              (std::vector<std::string>{"H09", "H10", "B28", "D01"}));
    EXPECT_TRUE(SplitCodes(" , ").empty());
}

}  // namespace
}  // namespace kelvas::csr
