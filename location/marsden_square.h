// SPDX-License-Identifier: Apache-2.0
#pragma once
// Marsden square arithmetic: the square code of a position, and a map point
// in grid units turned into the position and code the map read-out shows.

#include <string>
#include <string_view>

namespace kelvas {

// The seven-character square code of a position: the 10-degree square
// ("001" to "936"), ";", the 5-degree digit, then the units digits of the
// whole degrees of latitude and longitude. North and east are positive.
std::string MarsdenSquareCode(double latitude, double longitude);

// What a pointer position on a map stands for.
struct SquarePosition {
    float latitude = 0;           // magnitude, degrees
    std::string latitudeLetter;   // "N" or "S"
    float longitude = 0;          // magnitude, degrees
    std::string longitudeLetter;  // "E" or "W"
    std::string code;             // seven characters
};

// x and y in grid units (5 degrees each) from the map's top-left corner;
// westLongitude (L0) is the longitude at x = 0, baseLatitude (B) the latitude
// at y = rows - 1, rows (R) the number of 5-degree rows. Points off the grid
// are not guarded against: they give positions beyond the map's edges. The
// caller keeps the code as its current square code.
SquarePosition MapPointToSquare(float x, float y, int westLongitude, int baseLatitude, int rows);

// The read-out text of a map: " 43.70N 012.30W  Marsden Square: 146;132",
// with the decimal separator of the user's number format.
std::string FormatSquareReadout(const SquarePosition& position,
                                std::string_view decimalSeparator = ".");

}  // namespace kelvas
