// SPDX-License-Identifier: Apache-2.0
// Square codes, map points and the read-out text.
#include "location/marsden_square.h"

#include <gtest/gtest.h>

#include <string>

#include "location/map_table.h"

namespace kelvas {
namespace {

struct SquareCase {
    double latitude;   // north positive
    double longitude;  // east positive
    const char* latitudeLetter;
    const char* longitudeLetter;
    const char* code;
};

// Points on the equator, on Greenwich, on 10- and 5-degree lines, near the
// poles and on both sides of the date line.
const SquareCase kSquareCases[] = {
    {0, 0, "N", "E", "001;100"},        {43.7, -12.3, "N", "W", "146;132"},
    {-43.7, 12.3, "S", "E", "478;132"}, {10, 10, "N", "E", "071;100"},
    {10, -10, "N", "W", "038;100"},     {-10, -10, "S", "W", "337;100"},
    {-20, 0, "S", "E", "372;100"},      {5, 0, "N", "E", "001;350"},
    {0, 5, "N", "E", "036;205"},        {57.5, 15.5, "N", "E", "215;475"},
    {53.5, 16.5, "N", "E", "215;236"},  {81, -1, "N", "W", "901;111"},
    {-81, 1, "S", "E", "623;111"},      {85, -60, "N", "W", "907;350"},
    {-0.5, 179.5, "S", "E", "318;209"}, {0.5, -179.5, "N", "W", "018;209"},
    {45, -180, "N", "W", "163;350"},
};

TEST(MarsdenSquareCode, OfPositions) {
    for (const SquareCase& c : kSquareCases) {
        EXPECT_EQ(MarsdenSquareCode(c.latitude, c.longitude), c.code)
            << c.latitude << " " << c.longitude;
    }
}

// A calibration in which lon = 5 x and lat = -5 y, so that any position is a
// grid point of single-precision x and y.
TEST(MapPointToSquare, GivesLettersMagnitudesAndCode) {
    for (const SquareCase& c : kSquareCases) {
        const float x = static_cast<float>(c.longitude / 5);
        const float y = static_cast<float>(-c.latitude / 5);
        const SquarePosition p = MapPointToSquare(x, y, 0, 0, 1);
        const std::string where = std::to_string(c.latitude) + " " + std::to_string(c.longitude);
        EXPECT_EQ(p.latitudeLetter, c.latitudeLetter) << where;
        EXPECT_EQ(p.longitudeLetter, c.longitudeLetter) << where;
        EXPECT_EQ(p.code, c.code) << where;
        EXPECT_NEAR(p.latitude, std::abs(c.latitude), 1e-4) << where;
        EXPECT_NEAR(p.longitude, std::abs(c.longitude), 1e-4) << where;
        EXPECT_GE(p.latitude, 0);
        EXPECT_GE(p.longitude, 0);
    }
}

TEST(MapPointToSquare, TopLeftCornersOfMapsReadOut) {
    struct Case {
        const char* map;
        const char* readout;
    };
    const Case cases[] = {
        {"msa", " 85.00N 060.00W  Marsden Square: 907;350"},
        {"msg", " 65.00N 010.00W  Marsden Square: 218;350"},
        {"msh", " 70.00N 010.00E  Marsden Square: 287;100"},
    };
    for (const Case& c : cases) {
        const MarsdenMap* map = FindMarsdenMap(c.map);
        ASSERT_NE(map, nullptr) << c.map;
        const SquarePosition p =
            MapPointToSquare(0, 0, map->westLongitude, map->baseLatitude, map->rows);
        EXPECT_EQ(FormatSquareReadout(p), c.readout) << c.map;
    }
}

TEST(FormatSquareReadout, PadsAndUsesTheUsersDecimalSeparator) {
    SquarePosition p{5.0f, "S", 7.25f, "E", "372;100"};
    EXPECT_EQ(FormatSquareReadout(p), " 05.00S 007.25E  Marsden Square: 372;100");
    EXPECT_EQ(FormatSquareReadout(p, ","), " 05,00S 007,25E  Marsden Square: 372;100");
    p.latitude = 43.7f;
    p.longitude = 12.3f;
    p.latitudeLetter = "N";
    p.longitudeLetter = "W";
    p.code = "146;132";
    EXPECT_EQ(FormatSquareReadout(p), " 43.70N 012.30W  Marsden Square: 146;132");
    // Rounding reaches the next whole degree without losing a digit.
    p.latitude = 9.999f;
    p.longitude = 99.996f;
    EXPECT_EQ(FormatSquareReadout(p), " 10.00N 100.00W  Marsden Square: 146;132");
}

}  // namespace
}  // namespace kelvas
