// SPDX-License-Identifier: Apache-2.0
#pragma once
// The client area of a Marsden map window: grid coordinates over the whole
// surface, the picture under them, the pointer and the stars of clicks.

#include <QPointF>
#include <QWidget>
#include <functional>
#include <vector>

#include "location/map_mark.h"
#include "location/map_table.h"
#include "ui/coastline_chart.h"

namespace kelvas::ui {

class MapSurface : public QWidget {
    Q_OBJECT
  public:
    MapSurface(const MarsdenMap& map, QWidget* parent = nullptr);

    // Grid units: x from 0 at the left edge to the column count at the right,
    // y from 0 at the top to the row count at the bottom.
    QPointF ToGrid(const QPointF& pixel) const;
    QPointF ToPixel(const QPointF& grid) const;

    // Marks the cell under a grid point with a star: half a cell right of its
    // west edge, at its top edge. The ocean maps keep their stars on
    // repaint; on the regional maps a star goes with the next repaint of its
    // place.
    void AddStar(const QPointF& grid);
    // Stars a repaint draws, in grid units.
    const std::vector<QPointF>& Stars() const { return stars_; }

    MapPicture& Picture() { return picture_; }

    // The square the keyboard has marked; shown while the keyboard uses it.
    MapMark Mark() const { return mark_; }
    bool MarkShown() const { return markShown_; }

    // What a paint draws over the picture and beneath the stars, for a
    // surface of the size given; nothing when unset.
    using Overlay = std::function<void(QPainter& painter, const QSize& size)>;
    void SetOverlay(Overlay overlay) { overlay_ = std::move(overlay); }
    // Paints the surface as a paint event of `region` does.
    void PaintSurface(QPainter& painter, const QRect& region);

  signals:
    void pointerMoved(float x, float y);
    // Buttons 1 left, 2 right, 4 middle; shift state the sum of 1 Shift,
    // 2 Ctrl and 4 Alt.
    void pressed(int button, int shiftState, float x, float y);
    // The arrows moved the mark to (x, y), as the pointer would have.
    void markMoved(float x, float y);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // The arrows move the mark, Enter or Space press on it.
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    QRectF StarRect(const QPointF& grid) const;
    // The marked 1-degree square and its 5-degree cell, in pixels.
    QRectF MarkRect(int degrees) const;
    void DrawMark(QPainter& painter);
    void ShowMark(bool shown);

    const MarsdenMap& map_;
    MapPicture picture_;
    Overlay overlay_;
    std::vector<QPointF> stars_;
    MapMark mark_;
    bool markShown_ = false;
};

}  // namespace kelvas::ui
