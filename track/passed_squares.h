// SPDX-License-Identifier: Apache-2.0
#pragma once
// The Marsden squares a track passes, and the ones that fill the form's
// eighteen area slots.
//
// The track is its fixes joined by straight segments in latitude and
// longitude, each segment going the shorter way round (across 180 degrees
// when that is shorter). Every point of it belongs to one 1-degree square by
// the rule of the square codes: a point on a line between squares belongs to
// the square away from the equator or from Greenwich. So a fix on a boundary
// gets the square `kelvas-cli square` gives, a run along a parallel the
// squares on its poleward side, and a segment that cuts a corner of a square
// with no fix in it still passes that square.

#include <cstdint>
#include <string>
#include <vector>

namespace kelvas::track {

// A 1-degree square by its south-west corner: south -90 to 89, west -180 to
// 179 (degrees, north and east positive).
struct DegreeSquare {
    int south = 0;
    int west = 0;
    friend bool operator==(const DegreeSquare&, const DegreeSquare&) = default;
};

// The 1-degree square a position belongs to. The poles belong to the rows
// next to them. As in the square codes, 180 E goes to the 10-degree column
// 170 to 180 W and 180 W to 170 to 180 E: to the 1-degree squares 179 to
// 180 W and 179 to 180 E of those columns.
DegreeSquare SquareOf(double latitude, double longitude);

// The seven-character square code of a 1-degree square ("215;475").
std::string CodeOf(DegreeSquare square);

enum class SquareLevel { OneDegree, FiveDegree, TenDegree };

// What the area slots take.
struct AreaSquares {
    SquareLevel level = SquareLevel::OneDegree;
    // In the order the track first enters each square, in the form's
    // notation: "215;475", "215;4" or "215".
    std::vector<std::string> codes;
    // Ten-degree squares the track passes beyond the eighteen that fit, left
    // out because they hold the shortest stretches of track; 0 otherwise.
    int leftOut = 0;
};

inline constexpr int kMaxAreaSquares = 18;

// Collects the squares of a track fix by fix. Memory is bounded by the
// number of 1-degree squares of the globe, whatever the track's length.
class PassedSquares {
  public:
    PassedSquares();

    // The next fix of the track: the squares of the segment from the
    // previous fix (if any) and of the fix itself.
    void Add(double latitude, double longitude);

    bool Empty() const { return order_.empty(); }

    // Every 1-degree square passed, in order of first entry.
    std::vector<DegreeSquare> InOrder() const;

    // The finest level at which the squares fit into the slots: every
    // 1-degree square if there are at most 18, else every 5-degree square if
    // at most 18, else every 10-degree square if at most 18, else the 18
    // ten-degree squares holding the longest stretches of track.
    AreaSquares ForAreaSlots() const;

  private:
    void Visit(int south, int west);
    // The squares of the segment from the last fix.
    void Segment(double latitude, double longitude);
    double MilesIn(std::int32_t index) const;

    // Per square (index (south + 90) * 360 + west + 180): the rank of its
    // first entry, or -1, and the nautical miles of track inside it.
    std::vector<std::int32_t> rank_;
    std::vector<double> miles_;
    std::vector<std::int32_t> order_;  // square indices in order of first entry
    // The square the track is in, the length of track in it since it was
    // entered last (in degrees of latitude, not yet in miles_) and the
    // cosine of its latitude.
    std::int32_t current_ = -1;
    double length_ = 0;
    double cosine_ = 1;
    bool hasLast_ = false;
    double lastLatitude_ = 0, lastLongitude_ = 0;
    int lastRow_ = 0, lastColumn_ = 0;  // floor of them
    bool lastInside_ = false;           // neither on a whole degree
};

}  // namespace kelvas::track
