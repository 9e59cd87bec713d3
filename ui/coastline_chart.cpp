// SPDX-License-Identifier: Apache-2.0
// Coastline charts of the Marsden maps and the pictures drawn from them.
#include "ui/coastline_chart.h"

#include <QDataStream>
#include <QFile>
#include <QLineF>
#include <QPainter>
#include <QPen>
#include <QTransform>
#include <algorithm>
#include <cmath>

namespace kelvas::ui {
namespace {

// Turns the bytes of a chart file into a path of land in unit coordinates, and paints that path
// with a grid and edge ticks at a given pixel size. ForMap reads the resource named after the
// map's key, hands it to Parse and compares the result with the map's area. MapPicture takes that
// chart, or none, and Paint is its way in. Paint gets the scaled land from LandFor, which keeps
// one path and one size between calls. The layers go down in a fixed order, background, land,
// coast, grid and ticks, so that later ones stay visible.
constexpr char kMagic[4] = {'K', 'V', 'C', 'H'};
constexpr quint16 kVersion = 1;
// Far more than any chart holds; a corrupt count must not allocate wildly.
constexpr quint32 kMaxPoints = 4'000'000;

// Accepts a null `error`, so callers need not test it. The callers here ignore the result and
// return nullopt themselves.
bool Fail(QString* error, const QString& reason) {
    if (error) *error = reason;
    return false;
}

}  // namespace

std::optional<CoastlineChart> CoastlineChart::Parse(const QByteArray& bytes, QString* error) {
    QDataStream in(bytes);
    // Both settings must come before the first read: by default the stream is big-endian and takes
    // eight bytes for a float.
    in.setByteOrder(QDataStream::LittleEndian);
    in.setFloatingPointPrecision(QDataStream::SinglePrecision);

    char magic[4] = {};
    if (in.readRawData(magic, 4) != 4 || !std::equal(magic, magic + 4, kMagic)) {
        Fail(error, "not a coastline chart");
        return std::nullopt;
    }
    quint16 version = 0, reserved = 0;
    qint16 west = 0, east = 0, north = 0, south = 0;
    float frameWest = 0, frameEast = 0, frameNorth = 0, frameSouth = 0;
    quint32 ringCount = 0;
    in >> version >> reserved >> west >> east >> north >> south;
    in >> frameWest >> frameEast >> frameNorth >> frameSouth >> ringCount;
    // A read past the end leaves the status failed, so this one test covers the whole header. A
    // header cut short is therefore also reported as an unknown version.
    if (in.status() != QDataStream::Ok || version != kVersion) {
        Fail(error, "unknown chart version");
        return std::nullopt;
    }
    // The float tests are negated so that a NaN edge fails too. Past this point the divisors below
    // are above zero.
    if (east <= west || north <= south || !(frameEast > frameWest) || !(frameNorth > frameSouth)) {
        Fail(error, "chart area is empty");
        return std::nullopt;
    }

    CoastlineChart chart;
    chart.west_ = west;
    chart.east_ = east;
    chart.north_ = north;
    chart.south_ = south;
    // Quantized frame units straight to fractions of the map's area.
    const double scaleX = (frameEast - frameWest) / 65535.0 / (east - west);
    // With west 0, east 10 and a frame from -1 to 11, the offset is -0.1 and x = 65535 lands at
    // 1.1, so the margin falls outside 0 to 1.
    const double offsetX = (frameWest - static_cast<float>(west)) / double(east - west);
    const double scaleY = (frameNorth - frameSouth) / 65535.0 / (north - south);
    // Measured down from the north edge, as y grows downwards on the screen: north 50 with a frame
    // up to 51 gives -0.1.
    const double offsetY = (static_cast<float>(north) - frameNorth) / double(north - south);
    quint32 total = 0;
    for (quint32 r = 0; r < ringCount; ++r) {
        quint32 count = 0;
        in >> count;
        // The sum may wrap on a huge count, which is why the test below looks at `count` by itself
        // as well.
        total += count;
        if (in.status() != QDataStream::Ok || count > kMaxPoints || total > kMaxPoints) {
            Fail(error, "chart is cut short");
            return std::nullopt;
        }
        for (quint32 i = 0; i < count; ++i) {
            quint16 x = 0, y = 0;
            in >> x >> y;
            const QPointF p(offsetX + x * scaleX, offsetY + y * scaleY);
            if (i == 0) {
                chart.unitLand_.moveTo(p);
            } else {
                chart.unitLand_.lineTo(p);
            }
        }
        // Points read past the end come out as zeros; this test throws the chart away before they
        // can be used.
        if (in.status() != QDataStream::Ok) {
            Fail(error, "chart is cut short");
            return std::nullopt;
        }
        // An empty ring is accepted and adds nothing to the path, though it still counts in
        // rings_.
        if (count > 0) chart.unitLand_.closeSubpath();
    }
    // With this rule a ring inside another cuts a hole in it, whichever way the rings run.
    chart.unitLand_.setFillRule(Qt::OddEvenFill);
    chart.rings_ = static_cast<int>(ringCount);
    chart.points_ = static_cast<int>(total);
    return chart;
}

std::optional<CoastlineChart> CoastlineChart::ForMap(const MarsdenMap& map, QString* error) {
    QFile file(QString(":/chart_%1.bin").arg(QString::fromStdString(map.key)));
    if (!file.open(QIODevice::ReadOnly)) {
        Fail(error, "no chart compiled in for " + QString::fromStdString(map.key));
        return std::nullopt;
    }
    std::optional<CoastlineChart> chart = Parse(file.readAll(), error);
    if (!chart) return std::nullopt;
    // Whole degrees are compared exactly; a chart of another area would be stretched over this
    // map's grid and put the coast in the wrong place.
    if (chart->West() != map.westLongitude || chart->East() != map.EastLongitude() ||
        chart->North() != map.NorthLatitude() || chart->South() != map.SouthLatitude()) {
        Fail(error, "chart does not cover the area of " + QString::fromStdString(map.key));
        return std::nullopt;
    }
    return chart;
}

MapPicture::MapPicture(const MarsdenMap& map, std::optional<CoastlineChart> chart,
                       QColor background, QColor ink)
    : map_(map), chart_(std::move(chart)), background_(background), ink_(ink) {}

// The default landSize_ is invalid, so the first call with a real size always builds the path. The
// reference refers to the member, whose contents change at the next call with another size.
const QPainterPath& MapPicture::LandFor(const QSize& size) {
    if (size != landSize_) {
        landSize_ = size;
        land_ = chart_ ? QTransform::fromScale(size.width(), size.height()).map(chart_->UnitLand())
                       : QPainterPath();
    }
    return land_;
}

void MapPicture::Paint(QPainter& painter, const QSize& size) {
    painter.save();
    painter.fillRect(QRect(QPoint(0, 0), size), background_);
    // The land reaches beyond the unit square, so without the clip its margin would be painted
    // outside the map.
    painter.setClipRect(QRect(QPoint(0, 0), size));
    if (chart_) {
        const QPainterPath& land = LandFor(size);
        // The coastline stroke covers the edge of the fill, so only the
        // stroke needs antialiasing; an antialiased fill of every ring costs
        // several frames at each new size.
        painter.fillPath(land, kLandColour);
        painter.setRenderHint(QPainter::Antialiasing, true);
        QPen coast(kCoastColour, 1);
        // Keeps the stroke one pixel wide whatever transform the painter carries.
        coast.setCosmetic(true);
        painter.strokePath(land, coast);
        painter.setRenderHint(QPainter::Antialiasing, false);
    }
    // The regional charts carry their own 5-degree lines; on the ocean maps
    // the window draws its grid over the chart.
    PaintGrid(painter, size, map_.ocean ? ink_ : kChartLineColour);
    PaintTicks(painter, QSizeF(size));
    painter.restore();
}

// Draws one line more than there are columns or rows, to close both sides. A pen of width 0 is one
// pixel wide under any transform.
void MapPicture::PaintGrid(QPainter& painter, const QSize& size, const QColor& colour) const {
    painter.setPen(QPen(colour, 0));
    const double w = size.width(), h = size.height();
    // The last line would fall just outside; keep the frame closed.
    for (int i = 0; i <= map_.columns; ++i) {
        const double x = std::min(i * w / map_.columns, w - 1);
        painter.drawLine(QLineF(x, 0, x, h - 1));
    }
    for (int j = 0; j <= map_.rows; ++j) {
        const double y = std::min(j * h / map_.rows, h - 1);
        painter.drawLine(QLineF(0, y, w - 1, y));
    }
}

// Marks whole degrees on all four sides. Both loops leave out the limits of the area, where the
// frame lines already are.
void MapPicture::PaintTicks(QPainter& painter, const QSizeF& size) const {
    painter.setPen(QPen(kChartLineColour, 0));
    const double w = size.width(), h = size.height();
    const int west = map_.westLongitude, east = map_.EastLongitude();
    const int north = map_.NorthLatitude(), south = map_.SouthLatitude();
    for (int lon = west + 1; lon < east; ++lon) {
        const double x = (lon - west) * w / (east - west);
        // The remainder is zero for negative multiples too: from -20 to -10 on 500 pixels,
        // longitude -15 is at x = 250 with a tick of 7.
        const double length = lon % 5 == 0 ? 7 : 4;
        painter.drawLine(QLineF(x, 0, x, length));
        painter.drawLine(QLineF(x, h - 1 - length, x, h - 1));
    }
    for (int lat = south + 1; lat < north; ++lat) {
        // Counted from the north: between 60 and 50 on 400 pixels, latitude 57 is at y = 120 with
        // a tick of 4.
        const double y = (north - lat) * h / (north - south);
        const double length = lat % 5 == 0 ? 7 : 4;
        painter.drawLine(QLineF(0, y, length, y));
        painter.drawLine(QLineF(w - 1 - length, y, w - 1, y));
    }
}

}  // namespace kelvas::ui
