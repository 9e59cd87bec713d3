// SPDX-License-Identifier: Apache-2.0
#pragma once
// The inverse of the square arithmetic: the area a Marsden square code
// covers, the square numbers that exist, and the box over many squares.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvas {

// A geographic box in degrees, north and east positive. west > east means it
// crosses the antimeridian.
struct GeoBox {
    double west = 0, east = 0, south = 0, north = 0;
};

// 1 to 288 (north of the equator up to 80N), 300 to 623 (south of it) and
// 901 to 936 (80N to 90N): the 10-degree squares MarsdenSquareCode gives.
bool IsTenDegreeSquare(int number);

// A square typed with a full stop in the fourth place ("215.43") as the
// semicolon it stands for ("215;43"), the way the exchange format and the
// CSR records read it; any other text as it is.
std::string SquareWithSemicolon(std::string_view slot);

// An area slot holding a Marsden square: "215", "215;4" or "215;236" (the
// 10-degree square, then its 5-degree digit and the two 1-degree digits),
// or the same with a full stop for the semicolon. Blanks around it are
// ignored.
struct SquareEntry {
    int tenDegree = 0;  // IsTenDegreeSquare
    GeoBox box;         // of the finest square the entry names
    // The digits after ";" are no 5-degree digit and two 1-degree digits
    // inside this square that agree with each other; the box is then the
    // 10-degree square's.
    bool finerDigitsIgnored = false;
};
std::optional<SquareEntry> ReadSquareEntry(std::string_view slot);

// The smallest box over all boxes (none crossing the antimeridian), which
// crosses it when that is smaller. Needs at least one box.
GeoBox BoundingBox(const std::vector<GeoBox>& boxes);

}  // namespace kelvas
