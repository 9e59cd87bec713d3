// SPDX-License-Identifier: Apache-2.0
#pragma once
// The line of a track for drawing and for the CSR record: thinned as the
// fixes stream in, so that its memory is bounded whatever the file's length,
// then simplified (Douglas-Peucker) and cut where it crosses 180 degrees.

#include <cstddef>
#include <vector>

namespace kelvas::track {

// A point of the line. The longitude is unwrapped: it runs on continuously
// across 180 degrees (181 is 179 W), so that every segment of the line is
// the short way between its ends.
struct LinePoint {
    double latitude = 0;
    double longitude = 0;
    friend bool operator==(const LinePoint&, const LinePoint&) = default;
};

// Tolerance (degrees of latitude and longitude) of the thinning as fixes
// come in, and the first tolerance tried by SimplifyForRecord: about 110 m,
// well under a pixel on the largest map and what a ship's GPS still shows.
inline constexpr double kLineTolerance = 0.001;

class TrackLine {
  public:
    // The next kept fix, its longitude between -180 and 180.
    void Add(double latitude, double longitude);

    // The line so far: its first and last fix and every fix more than the
    // tolerance from the one kept before it.
    std::vector<LinePoint> Points() const;

    // The longitude of the last fix added, unwrapped as on the line.
    double LastLongitude() const { return last_.longitude; }

  private:
    void Thin();

    std::vector<LinePoint> points_;
    LinePoint last_;
    bool lastKept_ = true;
    double lastLongitude_ = 0;  // as given, for the unwrapping
    double tolerance_ = kLineTolerance;
};

// Douglas-Peucker: the fewest of `points` (the first and the last always)
// such that no point left out lies further than `tolerance` from the line
// through those kept.
std::vector<LinePoint> SimplifyLine(const std::vector<LinePoint>& points, double tolerance);

// SimplifyLine that gives up, returning false, as soon as it would keep more
// than `maxKept` points: a line that zigzags by more than the tolerance at
// every point costs Douglas-Peucker a pass over the line for every point it
// keeps.
bool SimplifyLineWithin(const std::vector<LinePoint>& points, double tolerance, std::size_t maxKept,
                        std::vector<LinePoint>& kept);

// The line cut into pieces at each crossing of 180 degrees, longitudes from
// -180 to 180: a piece ends on 180 and the next begins on -180 (or the other
// way round) at the latitude where the line crosses. Pieces of fewer than two
// points are left out.
std::vector<std::vector<LinePoint>> SplitAt180(const std::vector<LinePoint>& points);

struct RecordLine {
    std::vector<std::vector<LinePoint>> pieces;
    double tolerance = 0;  // what SimplifyLine was given
};

// The line simplified for a record, at kLineTolerance doubled until its
// pieces hold at most `maxPositions` points in all.
RecordLine SimplifyForRecord(const std::vector<LinePoint>& points, std::size_t maxPositions = 1000);

}  // namespace kelvas::track
