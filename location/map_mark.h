// SPDX-License-Identifier: Apache-2.0
#pragma once
// The square a keyboard user has marked on a Marsden map, in place of the
// pointer: a 1-degree square that the arrows move a 5-degree cell at a time,
// or a degree at a time, and that never leaves the map.

#include "location/map_table.h"

namespace kelvas {

// Degrees from the map's west and north edges: column 0 to 5 × columns − 1,
// row 0 to 5 × rows − 1.
struct MapMark {
    int column = 2;  // the middle of the top left cell
    int row = 2;

    bool operator==(const MapMark&) const = default;
};

// Degrees in a 5-degree cell, the arrows' step.
inline constexpr int kDegreesPerCell = 5;

// The mark moved by `dx`, `dy` degrees, stopping at the map's edges.
MapMark MoveMapMark(const MarsdenMap& map, MapMark mark, int dx, int dy);

// The mark under a point of the map in grid units (5-degree cells).
MapMark MapMarkAt(const MarsdenMap& map, double x, double y);

// The middle of the marked 1-degree square, in grid units: where the
// pointer would stand to give that square.
struct GridPoint {
    double x = 0;
    double y = 0;
};
GridPoint MapMarkPoint(MapMark mark);

}  // namespace kelvas
