// SPDX-License-Identifier: Apache-2.0
// Thinning, Douglas-Peucker and the cut at 180 degrees.
#include "track/track_line.h"

#include <cmath>
#include <utility>

namespace kelvas::track {
namespace {

// The thinned line holds at most this many points (under a megabyte); past
// it, it is thinned to half of it at a tolerance that then applies to what
// follows. A month at sea, a fix a second, comes to some hundred thousand
// points 110 m apart: thinned once or twice, it is still far finer than a
// map shows it or a record keeps it.
constexpr std::size_t kMaxLinePoints = 50000;

double Squared(double x) {
    return x * x;
}

// The squared distance of p from the segment a-b.
double SquaredDistanceToSegment(const LinePoint& p, const LinePoint& a, const LinePoint& b) {
    const double dx = b.longitude - a.longitude, dy = b.latitude - a.latitude;
    const double length = dx * dx + dy * dy;
    double t = 0;
    if (length > 0) {
        t = ((p.longitude - a.longitude) * dx + (p.latitude - a.latitude) * dy) / length;
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
    }
    return Squared(p.longitude - a.longitude - t * dx) + Squared(p.latitude - a.latitude - t * dy);
}

}  // namespace

void TrackLine::Add(double latitude, double longitude) {
    LinePoint point{latitude, longitude};
    if (!points_.empty()) {
        double delta = longitude - lastLongitude_;
        if (delta > 180) delta -= 360;
        if (delta < -180) delta += 360;
        point.longitude = last_.longitude + delta;
    }
    lastLongitude_ = longitude;
    last_ = point;
    if (!points_.empty() && Squared(point.latitude - points_.back().latitude) +
                                    Squared(point.longitude - points_.back().longitude) <
                                Squared(tolerance_)) {
        lastKept_ = false;
        return;
    }
    points_.push_back(point);
    lastKept_ = true;
    if (points_.size() > kMaxLinePoints) Thin();
}

void TrackLine::Thin() {
    // The same thinning as for the fixes coming in, at a doubled tolerance
    // until half the room is free: one pass over the line each time, where
    // Douglas-Peucker could take a pass for every point it keeps.
    std::vector<LinePoint> fewer;
    do {
        tolerance_ *= 2;
        fewer.clear();
        for (const LinePoint& p : points_) {
            if (fewer.empty() || Squared(p.latitude - fewer.back().latitude) +
                                         Squared(p.longitude - fewer.back().longitude) >=
                                     Squared(tolerance_)) {
                fewer.push_back(p);
            }
        }
        if (!(fewer.back() == points_.back())) fewer.push_back(points_.back());
    } while (fewer.size() > kMaxLinePoints / 2);
    points_ = std::move(fewer);
}

std::vector<LinePoint> TrackLine::Points() const {
    std::vector<LinePoint> points = points_;
    if (!lastKept_) points.push_back(last_);
    return points;
}

std::vector<LinePoint> SimplifyLine(const std::vector<LinePoint>& points, double tolerance) {
    std::vector<LinePoint> kept;
    SimplifyLineWithin(points, tolerance, points.size(), kept);
    return kept;
}

bool SimplifyLineWithin(const std::vector<LinePoint>& points, double tolerance, std::size_t maxKept,
                        std::vector<LinePoint>& kept) {
    kept.clear();
    if (points.size() < 3) {
        kept = points;
        return points.size() <= maxKept;
    }
    std::vector<bool> keep(points.size(), false);
    keep.front() = keep.back() = true;
    std::size_t count = 2;
    const double limit = Squared(tolerance);
    // An explicit stack: a line of many thousand points would overflow the
    // call stack on a spiral.
    std::vector<std::pair<std::size_t, std::size_t>> stack{{0, points.size() - 1}};
    while (!stack.empty()) {
        const auto [first, last] = stack.back();
        stack.pop_back();
        double farthest = -1;
        std::size_t index = first;
        for (std::size_t i = first + 1; i < last; ++i) {
            const double d = SquaredDistanceToSegment(points[i], points[first], points[last]);
            if (d > farthest) {
                farthest = d;
                index = i;
            }
        }
        if (farthest > limit) {
            keep[index] = true;
            if (++count > maxKept) return false;
            stack.emplace_back(first, index);
            stack.emplace_back(index, last);
        }
    }
    kept.reserve(count);
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (keep[i]) kept.push_back(points[i]);
    }
    return true;
}

std::vector<std::vector<LinePoint>> SplitAt180(const std::vector<LinePoint>& points) {
    std::vector<std::vector<LinePoint>> pieces;
    if (points.empty()) return pieces;
    pieces.emplace_back();
    auto emit = [&pieces](double latitude, double longitude) {
        std::vector<LinePoint>& piece = pieces.back();
        const LinePoint point{latitude, longitude};
        if (piece.empty() || !(piece.back() == point)) piece.push_back(point);
    };
    // The sheet of 360 degrees the current piece lies on: longitudes from
    // 360 sheet - 180 to 360 sheet + 180.
    double sheet = std::floor((points.front().longitude + 180) / 360);
    emit(points.front().latitude, points.front().longitude - 360 * sheet);
    for (std::size_t i = 1; i < points.size(); ++i) {
        const LinePoint& a = points[i - 1];
        const LinePoint& b = points[i];
        auto crossing = [&](double boundary) {
            const double t = (boundary - a.longitude) / (b.longitude - a.longitude);
            return a.latitude + t * (b.latitude - a.latitude);
        };
        while (b.longitude > 360 * sheet + 180) {
            const double latitude = crossing(360 * sheet + 180);
            emit(latitude, 180);
            pieces.emplace_back();
            sheet += 1;
            emit(latitude, -180);
        }
        while (b.longitude < 360 * sheet - 180) {
            const double latitude = crossing(360 * sheet - 180);
            emit(latitude, -180);
            pieces.emplace_back();
            sheet -= 1;
            emit(latitude, 180);
        }
        emit(b.latitude, b.longitude - 360 * sheet);
    }
    std::vector<std::vector<LinePoint>> kept;
    for (std::vector<LinePoint>& piece : pieces) {
        if (piece.size() >= 2) kept.push_back(std::move(piece));
    }
    return kept;
}

RecordLine SimplifyForRecord(const std::vector<LinePoint>& points, std::size_t maxPositions) {
    RecordLine line;
    line.tolerance = kLineTolerance;
    std::vector<LinePoint> simplified;
    for (;;) {
        if (!SimplifyLineWithin(points, line.tolerance, maxPositions, simplified)) {
            line.tolerance *= 2;
            continue;
        }
        line.pieces = SplitAt180(simplified);
        std::size_t count = 0;
        for (const auto& piece : line.pieces) count += piece.size();
        // Two points are as simple as a line gets.
        if (count <= maxPositions || simplified.size() <= 2) return line;
        line.tolerance *= 2;
    }
}

}  // namespace kelvas::track
