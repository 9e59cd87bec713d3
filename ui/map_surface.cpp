// SPDX-License-Identifier: Apache-2.0
// The client area of a Marsden map window.
#include "ui/map_surface.h"

#include <QKeyEvent>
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
    // The keyboard's way to pick squares (keyPressEvent).
    setFocusPolicy(Qt::StrongFocus);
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
    if (overlay_) overlay_(painter, size());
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
    if (markShown_) DrawMark(painter);
}

QRectF MapSurface::MarkRect(int degrees) const {
    const double column = std::floor(static_cast<double>(mark_.column) / degrees) * degrees;
    const double row = std::floor(static_cast<double>(mark_.row) / degrees) * degrees;
    return QRectF(
        ToPixel({column / kDegreesPerCell, row / kDegreesPerCell}),
        ToPixel({(column + degrees) / kDegreesPerCell, (row + degrees) / kDegreesPerCell}));
}

void MapSurface::DrawMark(QPainter& painter) {
    // The cell whose 5-degree square Enter adds, and within it the degree
    // whose square Shift+Enter adds.
    const QColor colour = palette().color(QPalette::Highlight);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(colour, 2, Qt::DashLine));
    painter.drawRect(MarkRect(kDegreesPerCell).adjusted(1, 1, -1, -1));
    painter.setPen(QPen(colour, 2));
    painter.drawRect(MarkRect(1).adjusted(1, 1, -1, -1));
}

void MapSurface::ShowMark(bool shown) {
    if (shown == markShown_) return;
    markShown_ = shown;
    update(MarkRect(kDegreesPerCell).toAlignedRect().adjusted(-2, -2, 2, 2));
}

void MapSurface::keyPressEvent(QKeyEvent* event) {
    // Ctrl moves by one degree, to reach each 1-degree square.
    const int step = event->modifiers() & Qt::ControlModifier ? 1 : kDegreesPerCell;
    int dx = 0, dy = 0;
    int button = 0;
    switch (event->key()) {
        case Qt::Key_Left:
            dx = -step;
            break;
        case Qt::Key_Right:
            dx = step;
            break;
        case Qt::Key_Up:
            dy = -step;
            break;
        case Qt::Key_Down:
            dy = step;
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            button = kButtonLeft;
            break;
        case Qt::Key_Menu:
            button = kButtonRight;
            break;
        case Qt::Key_F10:
            if (event->modifiers() & Qt::ShiftModifier) button = kButtonRight;
            break;
        default:
            break;
    }
    if (dx == 0 && dy == 0 && button == 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    ShowMark(false);
    if (button == 0) mark_ = MoveMapMark(map_, mark_, dx, dy);
    ShowMark(true);
    const GridPoint point = MapMarkPoint(mark_);
    const auto x = static_cast<float>(point.x), y = static_cast<float>(point.y);
    // The mark's square is the one the next press adds, as the pointer's is.
    emit markMoved(x, y);
    if (button == 0) return;
    // A press from the keyboard as a click there: the menu key is the right
    // button; Shift (and Shift+F10 for the menu key) as for the mouse.
    const Qt::KeyboardModifiers held =
        event->key() == Qt::Key_F10 ? event->modifiers() & ~Qt::ShiftModifier : event->modifiers();
    AddStar({x, y});
    emit pressed(button, ShiftState(held), x, y);
}

void MapSurface::focusOutEvent(QFocusEvent* event) {
    ShowMark(false);
    QWidget::focusOutEvent(event);
}

void MapSurface::mouseMoveEvent(QMouseEvent* event) {
    const QPointF grid = ToGrid(event->position());
    // The keyboard goes on from where the pointer was.
    const bool shown = markShown_;
    ShowMark(false);
    mark_ = MapMarkAt(map_, grid.x(), grid.y());
    if (shown) ShowMark(true);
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
