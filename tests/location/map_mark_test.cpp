// SPDX-License-Identifier: Apache-2.0
// The keyboard's mark on a map: where the arrows take it, where it stops,
// and the square its point gives.
#include "location/map_mark.h"

#include <gtest/gtest.h>

#include "location/marsden_square.h"

namespace kelvas {
namespace {

const MarsdenMap& Map(const char* key) {
    return *FindMarsdenMap(key);
}

TEST(MapMark, MovesByDegreesAndStopsAtTheEdges) {
    struct Case {
        const char* map;
        MapMark from;
        int dx, dy;
        MapMark to;
    };
    const Case cases[] = {
        {"msa", {}, kDegreesPerCell, 0, {7, 2}},
        {"msa", {}, 1, -1, {3, 1}},
        {"msa", {}, -100, -100, {0, 0}},
        {"msa", {118, 98}, 5, 5, {119, 99}},  // 24 x 20 cells
        {"msh", {}, 100, 100, {19, 19}},      // the Baltic's 4 x 4
        {"msg", {}, 100, 100, {24, 19}},      // the North Sea's 5 x 4
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.map << " " << c.dx << "," << c.dy);
        EXPECT_EQ(MoveMapMark(Map(c.map), c.from, c.dx, c.dy), c.to);
    }
}

TEST(MapMark, ItsPointGivesTheSquareThePointerWouldThere) {
    const MarsdenMap& northAtlantic = Map("msa");
    // 57.5 N 15.5 E lies 75.5 degrees east of 60 W and 27.5 south of 85 N.
    const MapMark mark = MoveMapMark(northAtlantic, {}, 73, 25);
    EXPECT_EQ(mark, (MapMark{75, 27}));
    const GridPoint point = MapMarkPoint(mark);
    const SquarePosition position = MapPointToSquare(
        static_cast<float>(point.x), static_cast<float>(point.y), northAtlantic.westLongitude,
        northAtlantic.baseLatitude, northAtlantic.rows);
    EXPECT_EQ(position.code, "215;475");
    // The pointer anywhere in that 1-degree square marks it.
    EXPECT_EQ(MapMarkAt(northAtlantic, 15.01, 5.41), mark);
    EXPECT_EQ(MapMarkAt(northAtlantic, 15.19, 5.59), mark);
    EXPECT_EQ(MapMarkAt(northAtlantic, 30, -1), (MapMark{119, 0}));
}

}  // namespace
}  // namespace kelvas
