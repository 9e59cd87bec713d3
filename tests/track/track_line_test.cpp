// SPDX-License-Identifier: Apache-2.0
// The line of a track: thinned, simplified and cut at 180 degrees.
#include "track/track_line.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace kelvas::track {
namespace {

using Points = std::vector<LinePoint>;

TEST(SimplifyLine, KeepsThePointsFurtherThanTheToleranceFromTheLine) {
    // A zigzag with one big corner (0.5 off the line between the ends) and
    // two small ones (0.05): at 0.1 the big corner stays, and with it the
    // points 0.33 off the lines to it, but neither small corner.
    const Points zigzag = {{0, 0}, {0.05, 1}, {0, 2}, {0.5, 3}, {0, 4}, {-0.05, 5}, {0, 6}};
    EXPECT_EQ(SimplifyLine(zigzag, 0.1), (Points{{0, 0}, {0, 2}, {0.5, 3}, {0, 4}, {0, 6}}));
    EXPECT_EQ(SimplifyLine(zigzag, 0.01), zigzag);
    EXPECT_EQ(SimplifyLine(zigzag, 1), (Points{{0, 0}, {0, 6}}));
    // A loop back to its start: the far corner (1.41 from the ends) stays
    // though both ends meet; the near ones (0.71 off the lines to it) go.
    const Points loop = {{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}};
    EXPECT_EQ(SimplifyLine(loop, 0.8), (Points{{0, 0}, {1, 1}, {0, 0}}));
}

TEST(SplitAt180, CutsWhereTheLineCrosses) {
    struct Case {
        const char* name;
        Points line;  // unwrapped
        std::vector<Points> pieces;
    };
    const Case cases[] = {
        {"nowhere near", {{10, 10}, {11, 12}}, {{{10, 10}, {11, 12}}}},
        {"east across, half way between latitudes 10 and 12",
         {{10, 179}, {12, 181}},
         {{{10, 179}, {11, 180}}, {{11, -180}, {12, -179}}}},
        {"west across from -179",
         {{0, -179}, {0, -181}, {2, -182}},
         {{{0, -179}, {0, -180}}, {{0, 180}, {0, 179}, {2, 178}}}},
        {"across and back",
         {{0, 170}, {0, 190}, {0, 170}},
         {{{0, 170}, {0, 180}}, {{0, -180}, {0, -170}, {0, -180}}, {{0, 180}, {0, 170}}}},
        {"a point on 180 itself",
         {{5, 179}, {5, 180}, {5, 181}},
         {{{5, 179}, {5, 180}}, {{5, -180}, {5, -179}}}},
        {"once round the globe to the east",
         {{0, 0}, {0, 120}, {0, 240}, {0, 360}},
         {{{0, 0}, {0, 120}, {0, 180}}, {{0, -180}, {0, -120}, {0, 0}}}},
    };
    for (const Case& c : cases) EXPECT_EQ(SplitAt180(c.line), c.pieces) << c.name;
}

TEST(SimplifyForRecord, AtMostTheGivenNumberOfPositions) {
    // A spiral of 50 000 points over 400 degrees of longitude: no tolerance
    // below a kilometre makes it short.
    Points spiral;
    for (int i = 0; i < 50000; ++i) {
        const double a = i * 0.01;
        spiral.push_back({10 * std::sin(a) * (1 + i / 50000.0), i * 0.008 + 3 * std::cos(a)});
    }
    const RecordLine line = SimplifyForRecord(spiral, 1000);
    std::size_t count = 0;
    for (const Points& piece : line.pieces) {
        count += piece.size();
        for (const LinePoint& p : piece) {
            EXPECT_LE(std::abs(p.longitude), 180.0);
        }
    }
    EXPECT_LE(count, 1000U);
    EXPECT_GT(count, 500U);  // not simplified further than needed
    EXPECT_GT(line.pieces.size(), 1U);
    EXPECT_GT(line.tolerance, kLineTolerance);
    // A short line is left as it is.
    const RecordLine shortLine = SimplifyForRecord({{0, 0}, {1, 1}}, 1000);
    EXPECT_EQ(shortLine.pieces, (std::vector<Points>{{{0, 0}, {1, 1}}}));
    EXPECT_EQ(shortLine.tolerance, kLineTolerance);
}

TEST(TrackLine, ThinsAsFixesComeInAndUnwrapsAcross180) {
    TrackLine line;
    // 300 fixes 0.0004 degrees apart: every third is as far as the
    // tolerance from the one kept before it. Then a fix across 180 degrees.
    for (int i = 0; i < 300; ++i) line.Add(0, 179.0 + i * 0.0004);
    line.Add(0, -179.9);
    const Points points = line.Points();
    ASSERT_EQ(points.size(), 101U);
    EXPECT_EQ(points.front(), (LinePoint{0, 179.0}));
    EXPECT_NEAR(points[1].longitude, 179.0012, 1e-9);
    EXPECT_NEAR(points.back().longitude, 180.1, 1e-9);
    // The last fix stays though it is close to the one kept before it.
    line.Add(0, -179.89995);
    EXPECT_NEAR(line.Points().back().longitude, 180.10005, 1e-9);
}

TEST(TrackLine, AnEndlessLineIsThinnedToBoundedMemoryKeepingItsEnds) {
    // Half a million fixes, each further from the last than the tolerance
    // (a survey of many short lines), zigzagging so no two are in a line.
    TrackLine line;
    const int count = 500000;
    for (int i = 0; i < count; ++i) line.Add(10 + (i % 2 ? 0.003 : 0), -30 + i * 0.0015 / 360);
    const Points points = line.Points();
    EXPECT_LE(points.size(), 50001U);
    EXPECT_GE(points.size(), 100U);
    EXPECT_EQ(points.front(), (LinePoint{10, -30}));
    EXPECT_NEAR(points.back().longitude, -30 + (count - 1) * 0.0015 / 360, 1e-12);
}

}  // namespace
}  // namespace kelvas::track
