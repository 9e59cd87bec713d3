// SPDX-License-Identifier: Apache-2.0
// The keyboard's mark on a Marsden map.
#include "location/map_mark.h"

#include <algorithm>
#include <cmath>

namespace kelvas {
namespace {

// Keeps a map mark within the map's whole degrees: 24 columns allow 0 to 119, and anything beyond
// stops at the nearer edge.
int Clamp(int value, int cells) {
    return std::clamp(value, 0, cells * kDegreesPerCell - 1);
}

}  // namespace

MapMark MoveMapMark(const MarsdenMap& map, MapMark mark, int dx, int dy) {
    return {Clamp(mark.column + dx, map.columns), Clamp(mark.row + dy, map.rows)};
}

MapMark MapMarkAt(const MarsdenMap& map, double x, double y) {
    return {Clamp(static_cast<int>(std::floor(x * kDegreesPerCell)), map.columns),
            Clamp(static_cast<int>(std::floor(y * kDegreesPerCell)), map.rows)};
}

GridPoint MapMarkPoint(MapMark mark) {
    // The half degree lets MapMarkAt find the same mark again: column 2 gives 0.5, which goes back
    // through 2.5 to 2.
    return {(mark.column + 0.5) / kDegreesPerCell, (mark.row + 0.5) / kDegreesPerCell};
}

}  // namespace kelvas
