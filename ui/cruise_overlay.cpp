// SPDX-License-Identifier: Apache-2.0
// The cruise over a map's chart.
#include "ui/cruise_overlay.h"

#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

#include "location/square_box.h"

namespace kelvas::ui {
namespace {

// Draws the cruise over a chart in degrees turned into pixels by one MapProjection, built from the
// map and the surface size. The area squares go down first and the track line second, so the track
// stays visible where they overlap. Both ask Turns how many whole turns to add to their
// longitudes, and are drawn once for each shift it returns, or not at all when off the map.
constexpr double kCellDegrees = 5;

// Degrees to the surface's pixels: the map's grid spans the whole surface.
class MapProjection {
  public:
    // Both scales are pixels per degree: 20 columns on a surface 1000 pixels wide give 1000 / (5 *
    // 20) = 10. The map needs at least one column and one row, since both are divisors.
    MapProjection(const MarsdenMap& map, const QSize& size)
        : west_(map.westLongitude),
          east_(map.EastLongitude()),
          top_(map.NorthLatitude()),
          xScale_(size.width() / (kCellDegrees * map.columns)),
          yScale_(size.height() / (kCellDegrees * map.rows)) {}

    QPointF ToPixel(double latitude, double longitude) const {
        // Latitude is taken from the top edge because pixel rows count downwards.
        return {(longitude - west_) * xScale_, (top_ - latitude) * yScale_};
    }

    // The shifts by whole turns of the globe that bring longitudes from
    // `from` to `to` over the map, where any do.
    std::vector<double> Turns(double from, double to) const {
        std::vector<double> shifts;
        // With a map from 120 to 290 and a box from -80 to -70, first is 0 and last is 2; only k =
        // 1 passes the test below, as 280 to 290 lies on the map, so the result is {360}.
        const auto first = static_cast<int>(std::floor((west_ - to) / 360));
        const auto last = static_cast<int>(std::ceil((east_ - from) / 360));
        for (int k = first; k <= last; ++k) {
            const double shift = 360.0 * k;
            if (to + shift >= west_ && from + shift <= east_) shifts.push_back(shift);
        }
        return shifts;
    }

  private:
    double west_, east_, top_;
    double xScale_, yScale_;
};

}  // namespace

void PaintCruiseOverlay(QPainter& painter, const QSize& size, const MarsdenMap& map,
                        const std::vector<std::string>& areaEntries, const track::Track& track) {
    const MapProjection projection(map, size);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);

    painter.setPen(QPen(kSlotSquareEdgeColour, 1));
    painter.setBrush(kSlotSquareColour);
    for (const std::string& entry : areaEntries) {
        const std::optional<SquareEntry> square = ReadSquareEntry(entry);
        if (!square) continue;
        const GeoBox& box = square->box;
        for (double shift : projection.Turns(box.west, box.east)) {
            painter.drawRect(QRectF(projection.ToPixel(box.north, box.west + shift),
                                    projection.ToPixel(box.south, box.east + shift)));
        }
    }

    if (!track.line.empty()) {
        // The ends of the line need not be its extremes, so all points are searched; the iterators
        // may be dereferenced only because the line isn't empty.
        const auto [low, high] =
            std::minmax_element(track.line.begin(), track.line.end(),
                                [](const track::LinePoint& a, const track::LinePoint& b) {
                                    return a.longitude < b.longitude;
                                });
        QPen pen(kTrackColour, 2);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        for (double shift : projection.Turns(low->longitude, high->longitude)) {
            QPolygonF polyline;
            polyline.reserve(static_cast<qsizetype>(track.line.size()));
            for (const track::LinePoint& p : track.line) {
                polyline.append(projection.ToPixel(p.latitude, p.longitude + shift));
            }
            // A track of one fix is a dot.
            if (polyline.size() == 1) polyline.append(polyline.front());
            painter.drawPolyline(polyline);
        }
    }
    painter.restore();
}

}  // namespace kelvas::ui
