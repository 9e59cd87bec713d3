// SPDX-License-Identifier: Apache-2.0
#pragma once
// The coastline chart of a Marsden map (land from Natural Earth, compiled in
// as assets/chart_<key>.bin by tools/make_coastlines.js) and the map's
// picture drawn from it: land, coastline, edge ticks and grid, scaled to the
// grid area so that chart and grid coincide at any size.

#include <QByteArray>
#include <QColor>
#include <QPainterPath>
#include <QSize>
#include <QString>
#include <optional>

#include "location/map_table.h"

class QPainter;

namespace kelvas::ui {

class CoastlineChart {
  public:
    // Reads a chart file; nothing, and the reason, when it is malformed.
    static std::optional<CoastlineChart> Parse(const QByteArray& bytes, QString* error = nullptr);
    // The chart compiled in for `map`, when it is there and covers the
    // map's area.
    static std::optional<CoastlineChart> ForMap(const MarsdenMap& map, QString* error = nullptr);

    // The area the chart was made for, in whole degrees.
    int West() const { return west_; }
    int East() const { return east_; }
    int North() const { return north_; }
    int South() const { return south_; }
    int RingCount() const { return rings_; }
    int PointCount() const { return points_; }

    // The land rings with (0, 0) at the area's top-left corner and (1, 1) at
    // its bottom-right; land reaches a little beyond, cut at the chart's
    // margin. Odd-even fill.
    const QPainterPath& UnitLand() const { return unitLand_; }

  private:
    int west_ = 0, east_ = 0, north_ = 0, south_ = 0;
    int rings_ = 0, points_ = 0;
    QPainterPath unitLand_;
};

// Everything of a map window's surface except the stars, drawn straight
// onto the window's backing store at every paint. Only the land projected
// for the current size is kept: a picture of the whole surface would cost
// as much memory as the window itself, and a new window would fill it once
// more before its first frame.
class MapPicture {
  public:
    MapPicture(const MarsdenMap& map, std::optional<CoastlineChart> chart, QColor background,
               QColor ink);

    bool HasChart() const { return chart_.has_value(); }

    // Draws the picture for a surface of `size` pixels onto `painter`, as
    // far as the painter's clip reaches.
    void Paint(QPainter& painter, const QSize& size);

  private:
    const QPainterPath& LandFor(const QSize& size);
    void PaintTicks(QPainter& painter, const QSizeF& size) const;
    void PaintGrid(QPainter& painter, const QSize& size, const QColor& colour) const;

    const MarsdenMap& map_;
    std::optional<CoastlineChart> chart_;
    QColor background_;
    QColor ink_;
    QSize landSize_;
    QPainterPath land_;
};

// Colours of the chart.
inline const QColor kLandColour{234, 226, 198};
inline const QColor kCoastColour{112, 96, 66};
inline const QColor kChartLineColour{96, 96, 96};

}  // namespace kelvas::ui
