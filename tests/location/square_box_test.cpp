// SPDX-License-Identifier: Apache-2.0
// Square codes back to their boxes: every size and quarter, the numbers that
// are no squares, and the box over many squares.
#include "location/square_box.h"

#include <gtest/gtest.h>

#include "location/marsden_square.h"

namespace kelvas {
namespace {

// Checks the way from a square's text to its box in degrees, with west and south negative.
// ReadSquareEntry gives nothing for a text that is no square, or else an entry with the box and a
// flag for finer digits that were dropped. Tables fix single results, and a sweep over the globe
// feeds codes from MarsdenSquareCode back in, so both directions must agree. BoundingBox and
// SquareWithSemicolon have tables of their own.
struct BoxCase {
    const char* slot;
    double west, east, south, north;
};

TEST(SquareBox, TenFiveAndOneDegreeSquaresInEveryQuarterOfTheGlobe) {
    // Digits count away from the equator and Greenwich. In "215;236" the 215 gives 10 to 20 E and
    // 50 to 60 N, the 2 picks 15 to 20 E and 50 to 55 N, and 3 and 6 give 53 to 54 N and 16 to 17
    // E. In "146;132" the last 2 means 12 to 13 W, so the west edge is -13.
    const BoxCase cases[] = {
        {"146", -20, -10, 40, 50}, {"146;1", -15, -10, 40, 45}, {"146;132", -13, -12, 43, 44},
        {"215", 10, 20, 50, 60},   {"215;2", 15, 20, 50, 55},   {"215;236", 16, 17, 53, 54},
        {"936;455", 5, 6, 85, 86}, {"901", -10, 0, 80, 90},     {"478;132", 12, 13, -44, -43},
        {"300", -10, 0, -10, 0},   {"623", 0, 10, -90, -80},    {"001", -10, 0, 0, 10},
        {"036", 0, 10, 0, 10},     {"018", -180, -170, 0, 10},  {"019", 170, 180, 0, 10},
        {" 215 ", 10, 20, 50, 60}, {"215.2", 15, 20, 50, 55},   {"146.132", -13, -12, 43, 44},
    };
    for (const BoxCase& c : cases) {
        std::optional<SquareEntry> e = ReadSquareEntry(c.slot);
        ASSERT_TRUE(e) << c.slot;
        EXPECT_FALSE(e->finerDigitsIgnored) << c.slot;
        EXPECT_EQ(e->box.west, c.west) << c.slot;
        EXPECT_EQ(e->box.east, c.east) << c.slot;
        EXPECT_EQ(e->box.south, c.south) << c.slot;
        EXPECT_EQ(e->box.north, c.north) << c.slot;
    }
}

TEST(SquareBox, NoSquareNumbersAndOtherTextsAreNoSquares) {
    // 299 and 900 stand just before 300 and 901, and 624 and 937 just after 623 and 936, which the
    // table above accepts.
    for (const char* slot : {"000", "289", "299", "624", "900", "937", "21", "IHB01a", "", "abc",
                             "2155", "215:4", ".215"}) {
        EXPECT_FALSE(ReadSquareEntry(slot)) << slot;
    }
}

TEST(SquareBox, DigitsThatDisagreeFallBackToTheTenDegreeSquare) {
    // In "215;436" quarter 4 is the upper half both ways, but a latitude digit of 3 lies in the
    // lower half. Quarters run from 1 to 4, so 0 and 5 fail too.
    for (const char* slot : {"215;436", "147;21", "215;5", "215;2x6", "215;0", "215.43"}) {
        std::optional<SquareEntry> e = ReadSquareEntry(slot);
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
        // The steps end in .25 or .75, so no position falls on the edge between two squares.
        const double lat = -89.75 + 2.5 * row;
        for (int column = 0; column < 144; ++column) {
            const double lon = -179.75 + 2.5 * column;
            const std::string code = MarsdenSquareCode(lat, lon);
            // The first 3, 5 and 7 characters of a code name its ten, five and one degree squares.
            for (std::size_t length : {3u, 5u, 7u}) {
                std::optional<SquareEntry> e = ReadSquareEntry(code.substr(0, length));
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
        std::vector<GeoBox> boxes;
        GeoBox expected;
    };
    // A west edge greater than the east edge means that the box crosses the antimeridian. In the
    // last case both ways round are 190 degrees wide, and the box that does not cross wins.
    const Case cases[] = {
        {{{10, 20, 50, 60}}, {10, 20, 50, 60}},
        {{{10, 20, 50, 60}, {-20, -10, 40, 50}}, {-20, 20, 40, 60}},
        {{{170, 180, 0, 10}, {-180, -170, -10, 0}}, {170, -170, -10, 10}},
        {{{160, 170, 0, 10}, {-170, -160, 0, 10}, {-180, -170, 0, 10}}, {160, -160, 0, 10}},
        {{{0, 10, 0, 10}, {-180, -170, 0, 10}}, {-180, 10, 0, 10}},
    };
    for (const Case& c : cases) {
        GeoBox b = BoundingBox(c.boxes);
        EXPECT_EQ(b.west, c.expected.west);
        EXPECT_EQ(b.east, c.expected.east);
        EXPECT_EQ(b.south, c.expected.south);
        EXPECT_EQ(b.north, c.expected.north);
    }
}

TEST(SquareWithSemicolon, AFullStopInTheFourthPlaceIsTheSemicolon) {
    struct Case {
        const char* slot;
        const char* read;
    };
    // Only the fourth character counts: in " 215.4" the leading blank moves the full stop to fifth
    // place, so the text stays as it is.
    const Case cases[] = {
        {"215.43", "215;43"}, {"215.4", "215;4"}, {"215;4", "215;4"},   {"21.5", "21.5"},
        {"215", "215"},       {"", ""},           {" 215.4", " 215.4"},
    };
    for (const Case& c : cases) EXPECT_EQ(SquareWithSemicolon(c.slot), c.read) << c.slot;
}

}  // namespace
}  // namespace kelvas
