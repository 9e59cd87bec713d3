// SPDX-License-Identifier: Apache-2.0
// The 1-degree square of a position: the same as the square code's wherever
// the code names one, and a square next to the pole or to 180 degrees
// where it does not.
#include "track/passed_squares.h"

#include <gtest/gtest.h>

#include <string>

#include "location/marsden_square.h"

namespace kelvas::track {
namespace {

TEST(SquareOf, OnTheLinesAsTheSquareCodes) {
    struct Case {
        double latitude, longitude;
        const char* code;
    };
    const Case cases[] = {
        {0, 0, "001;100"},
        {10, 10, "071;100"},
        {10, -10, "038;100"},
        {-10, -10, "337;100"},
        {-20, 0, "372;100"},
        {5, 0, "001;350"},
        {0, 5, "036;205"},
        {81, -1, "901;111"},
        {-81, 1, "623;111"},
        {85, -60, "907;350"},
        {57.5, 15.5, "215;475"},
        // The code itself gives 163;350 and 162;350: its 5-degree digit and
        // the digit 0 of 180 name 45-46 N 170-171 E and W, ten degrees off.
        {45, -180, "163;459"},
        {45, 180, "162;459"},
        // Beyond the numbering: the poles go to the rows beside them.
        {90, 0, "901;390"},
        {-90, 0, "588;390"},
        {90, 10.5, "935;390"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CodeOf(SquareOf(c.latitude, c.longitude)), c.code)
            << c.latitude << " " << c.longitude;
    }
}

TEST(SquareOf, AgreesWithTheSquareCodeOnEveryLineOfTheGlobe) {
    // Every half and whole degree, so that every square line is met, and
    // the points between them.
    for (int i = -179; i <= 179; ++i) {
        for (int j = -359; j <= 359; ++j) {
            const double latitude = i * 0.5, longitude = j * 0.5;
            ASSERT_EQ(CodeOf(SquareOf(latitude, longitude)), MarsdenSquareCode(latitude, longitude))
                << latitude << " " << longitude;
        }
    }
}

}  // namespace
}  // namespace kelvas::track
