// SPDX-License-Identifier: Apache-2.0
// The client area of a Marsden map window.
#include "ui/map_surface.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "location/add_marsden_square.h"
#include "ui/page_widgets.h"

namespace kelvas::ui {
namespace {

constexpr double kStarPoints = 15;

int ButtonCode(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton:
            return kButtonLeft;
        case Qt::RightButton:
            return kButtonRight;
        case Qt::MiddleButton:
            return kButtonMiddle;
        default:
            return 0;
    }
}

int ShiftState(Qt::KeyboardModifiers modifiers) {
    int state = 0;
    if (modifiers & Qt::ShiftModifier) state += kShiftKey;
    if (modifiers & Qt::ControlModifier) state += kCtrlKey;
    if (modifiers & Qt::AltModifier) state += kAltKey;
    return state;
}

QFont StarFont() {
    return FormFont(kStarPoints, true);
}

}  // namespace

MapSurface::MapSurface(const MarsdenMap& map, QWidget* parent)
    : QWidget(parent),
      map_(map),
      picture_(map, CoastlineChart::ForMap(map), palette().color(QPalette::Window),
               palette().color(QPalette::WindowText)) {
    setMouseTracking(true);
    // The picture covers every pixel; Qt need not clear beneath it.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QPointF MapSurface::ToGrid(const QPointF& pixel) const {
    return {pixel.x() * map_.columns / std::max(1, width()),
            pixel.y() * map_.rows / std::max(1, height())};
}

QPointF MapSurface::ToPixel(const QPointF& grid) const {
    return {grid.x() * width() / map_.columns, grid.y() * height() / map_.rows};
}

QRectF MapSurface::StarRect(const QPointF& grid) const {
    QFontMetricsF metrics(StarFont());
    return QRectF(ToPixel(grid), metrics.size(Qt::TextSingleLine, "*"));
}

void MapSurface::AddStar(const QPointF& grid) {
    const QPointF cell(std::floor(grid.x()) + 0.5, std::floor(grid.y()));
    stars_.push_back(cell);
    update(StarRect(cell).toAlignedRect());
}

void MapSurface::PaintSurface(QPainter& painter, const QRect& region) {
    painter.save();
    // A paint event's painter is clipped already; one handed in may not be.
    if (region != rect()) painter.setClipRect(region, Qt::IntersectClip);
    picture_.Paint(painter, size());
    painter.restore();
    painter.setFont(StarFont());
    painter.setPen(palette().color(QPalette::WindowText));
    for (const QPointF& star : stars_) {
        const QRectF rect = StarRect(star);
        if (rect.intersects(region)) painter.drawText(rect, Qt::AlignLeft | Qt::AlignTop, "*");
    }
    // A regional map draws straight onto the screen and keeps nothing: once
    // a star's place has been painted again, the star is gone.
    if (!map_.ocean) {
        std::erase_if(stars_,
                      [&](const QPointF& star) { return StarRect(star).intersects(region); });
    }
}

void MapSurface::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    PaintSurface(painter, event->rect());
}

void MapSurface::mouseMoveEvent(QMouseEvent* event) {
    const QPointF grid = ToGrid(event->position());
    emit pointerMoved(static_cast<float>(grid.x()), static_cast<float>(grid.y()));
}

void MapSurface::mousePressEvent(QMouseEvent* event) {
    const int button = ButtonCode(event->button());
    if (button == 0) {
        QWidget::mousePressEvent(event);
        return;
    }
    event->accept();
    const QPointF grid = ToGrid(event->position());
    AddStar(grid);
    emit pressed(button, ShiftState(event->modifiers()), static_cast<float>(grid.x()),
                 static_cast<float>(grid.y()));
}

void MapSurface::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double click is no second press of its own: a
    // double click adds its square once.
    event->accept();
}

}  // namespace kelvas::ui
