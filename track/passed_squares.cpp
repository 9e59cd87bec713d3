// SPDX-License-Identifier: Apache-2.0
// The squares a track passes: a walk along each segment from one square
// line to the next.
#include "track/passed_squares.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numeric>
#include <unordered_map>

#include "location/marsden_square.h"

namespace kelvas::track {
namespace {

constexpr int kRows = 180;
constexpr int kColumns = 360;
constexpr double kMilesPerDegree = 60;
constexpr double kPi = 3.14159265358979323846;

// floor and ceil of degrees, which always fit an int; without SSE 4.1 the
// library's own are calls, and this runs for every fix of a track.
int Floor(double x) {
    const int t = static_cast<int>(x);
    return t - (x < t ? 1 : 0);
}

int Ceil(double x) {
    const int t = static_cast<int>(x);
    return t + (x > t ? 1 : 0);
}

// The row of a latitude and the column of a longitude. A value on a line
// between squares goes away from the equator (latitude 0 to the north) and
// away from Greenwich (longitude 0 to the west); elsewhere both are floor.
int RowOf(double latitude) {
    const int row = latitude >= 0 ? Floor(latitude) : Ceil(latitude) - 1;
    return std::clamp(row, -90, 89);
}

int WrapColumn(int west) {
    return ((west + 180) % kColumns + kColumns) % kColumns - 180;
}

int ColumnOf(double longitude) {
    // Longitudes off the -180 to 180 range, as the walk across 180 degrees
    // makes them, are brought back first.
    while (longitude > 180) longitude -= 360;
    while (longitude < -180) longitude += 360;
    const int column = longitude > 0 ? Floor(longitude) : Ceil(longitude) - 1;
    return WrapColumn(column);
}

// cos of each row's middle latitude, for the miles of a stretch of track.
const std::array<double, kRows>& RowCosines() {
    static const std::array<double, kRows> table = [] {
        std::array<double, kRows> t{};
        for (int row = 0; row < kRows; ++row) {
            t[static_cast<std::size_t>(row)] = std::cos((row - 90 + 0.5) * kPi / 180);
        }
        return t;
    }();
    return table;
}

// The length of a segment, in degrees of latitude.
double SegmentLength(double fromLatitude, double deltaLatitude, double deltaLongitude) {
    const double middle = fromLatitude + deltaLatitude / 2;
    const int row = RowOf(middle) + 90;
    const double x = deltaLongitude * RowCosines()[static_cast<std::size_t>(row)];
    return std::sqrt(deltaLatitude * deltaLatitude + x * x);
}

// The squares one axis of a segment passes: the row (or column) of the
// stretch just after the start, and each whole degree crossed before the end.
class AxisWalk {
  public:
    AxisWalk(double start, double delta, int still) : start_(start), delta_(delta) {
        if (delta > 0) {
            step_ = 1;
            index_ = Floor(start);
            next_ = index_ + 1;
        } else if (delta < 0) {
            step_ = -1;
            index_ = Ceil(start) - 1;
            next_ = index_;
        } else {
            index_ = still;  // the whole segment lies on the start's row
        }
    }

    int Index() const { return index_; }
    int Boundary() const { return next_; }

    // The fraction of the segment at which the next line is crossed; past 1
    // when the end comes first.
    double NextT() const {
        if (step_ == 0) return std::numeric_limits<double>::infinity();
        const double end = start_ + delta_;
        if ((step_ > 0 && next_ >= end) || (step_ < 0 && next_ <= end)) {
            return std::numeric_limits<double>::infinity();
        }
        return (next_ - start_) / delta_;
    }

    void Cross() {
        index_ += step_;
        next_ += step_;
    }

  private:
    double start_, delta_;
    int step_ = 0;
    int index_ = 0;
    int next_ = 0;
};

}  // namespace

DegreeSquare SquareOf(double latitude, double longitude) {
    return {RowOf(latitude), ColumnOf(longitude)};
}

std::string CodeOf(DegreeSquare square) {
    return MarsdenSquareCode(square.south + 0.5, square.west + 0.5);
}

PassedSquares::PassedSquares()
    : rank_(static_cast<std::size_t>(kRows) * kColumns, -1),
      miles_(static_cast<std::size_t>(kRows) * kColumns, 0.0) {}

void PassedSquares::Visit(int south, int west) {
    const int row = std::clamp(south, -90, 89) + 90;
    const std::int32_t index = row * kColumns + WrapColumn(west) + 180;
    if (index == current_) return;
    if (current_ >= 0) miles_[static_cast<std::size_t>(current_)] += kMilesPerDegree * length_;
    length_ = 0;
    current_ = index;
    cosine_ = RowCosines()[static_cast<std::size_t>(row)];
    std::int32_t& rank = rank_[static_cast<std::size_t>(index)];
    if (rank < 0) {
        rank = static_cast<std::int32_t>(order_.size());
        order_.push_back(index);
    }
}

void PassedSquares::Add(double latitude, double longitude) {
    const int row = Floor(latitude), column = Floor(longitude);
    const bool inside = latitude != row && longitude != column;
    if (hasLast_ && inside && lastInside_ && row == lastRow_ && column == lastColumn_) {
        // Most fixes lie inside the square of the fix before them, the one
        // the track is in.
        const double dLat = latitude - lastLatitude_;
        const double dLon = (longitude - lastLongitude_) * cosine_;
        length_ += std::sqrt(dLat * dLat + dLon * dLon);
    } else {
        if (hasLast_) Segment(latitude, longitude);
        const DegreeSquare square = SquareOf(latitude, longitude);
        Visit(square.south, square.west);
    }
    hasLast_ = true;
    lastLatitude_ = latitude;
    lastLongitude_ = longitude;
    lastRow_ = row;
    lastColumn_ = column;
    lastInside_ = inside;
}

void PassedSquares::Segment(double latitude, double longitude) {
    const double a = lastLatitude_, b = lastLongitude_;
    const double dLat = latitude - a;
    double dLon = longitude - b;
    if (dLon > 180) dLon -= 360;
    if (dLon < -180) dLon += 360;
    const double length = SegmentLength(a, dLat, dLon);

    AxisWalk rows(a, dLat, RowOf(a));
    AxisWalk columns(b, dLon, ColumnOf(b));
    Visit(rows.Index(), columns.Index());
    double t = 0;
    for (;;) {
        const double tRow = rows.NextT(), tColumn = columns.NextT();
        const double next = std::min(tRow, tColumn);
        if (!(next < 1)) break;
        length_ += (next - t) * length;
        t = next;
        if (tRow == tColumn) {
            // Through a corner: the corner point itself belongs to one of
            // the four squares, which may be neither the one left nor the
            // one entered.
            const int cornerRow = RowOf(rows.Boundary());
            const int cornerColumn = ColumnOf(columns.Boundary());
            rows.Cross();
            columns.Cross();
            Visit(cornerRow, cornerColumn);
        } else if (tRow < tColumn) {
            rows.Cross();
        } else {
            columns.Cross();
        }
        Visit(rows.Index(), columns.Index());
    }
    length_ += (1 - t) * length;
}

double PassedSquares::MilesIn(std::int32_t index) const {
    const double miles = miles_[static_cast<std::size_t>(index)];
    return index == current_ ? miles + kMilesPerDegree * length_ : miles;
}

std::vector<DegreeSquare> PassedSquares::InOrder() const {
    std::vector<DegreeSquare> squares;
    squares.reserve(order_.size());
    for (std::int32_t index : order_) {
        squares.push_back({index / kColumns - 90, index % kColumns - 180});
    }
    return squares;
}

AreaSquares PassedSquares::ForAreaSlots() const {
    AreaSquares result;
    std::vector<std::string> oneDegree;
    oneDegree.reserve(order_.size());
    for (const DegreeSquare& square : InOrder()) oneDegree.push_back(CodeOf(square));
    if (oneDegree.size() <= kMaxAreaSquares) {
        result.codes = std::move(oneDegree);
        return result;
    }

    // The coarser squares in order of first entry, with their miles.
    auto coarser = [&](std::size_t length, std::vector<double>* miles) {
        std::vector<std::string> codes;
        std::unordered_map<std::string, std::size_t> seen;
        for (std::size_t i = 0; i < oneDegree.size(); ++i) {
            std::string code = oneDegree[i].substr(0, length);
            auto [it, added] = seen.emplace(code, codes.size());
            if (added) {
                codes.push_back(std::move(code));
                if (miles) miles->push_back(0);
            }
            if (miles) (*miles)[it->second] += MilesIn(order_[i]);
        }
        return codes;
    };
    std::vector<std::string> fiveDegree = coarser(5, nullptr);
    if (fiveDegree.size() <= kMaxAreaSquares) {
        result.level = SquareLevel::FiveDegree;
        result.codes = std::move(fiveDegree);
        return result;
    }
    std::vector<double> miles;
    std::vector<std::string> tenDegree = coarser(3, &miles);
    result.level = SquareLevel::TenDegree;
    if (tenDegree.size() <= kMaxAreaSquares) {
        result.codes = std::move(tenDegree);
        return result;
    }
    // The longest stretches win; of equal ones, the square entered first.
    std::vector<std::size_t> byMiles(tenDegree.size());
    std::iota(byMiles.begin(), byMiles.end(), 0);
    std::stable_sort(byMiles.begin(), byMiles.end(),
                     [&](std::size_t x, std::size_t y) { return miles[x] > miles[y]; });
    byMiles.resize(kMaxAreaSquares);
    std::sort(byMiles.begin(), byMiles.end());
    for (std::size_t i : byMiles) result.codes.push_back(tenDegree[i]);
    result.leftOut = static_cast<int>(tenDegree.size()) - kMaxAreaSquares;
    return result;
}

}  // namespace kelvas::track
