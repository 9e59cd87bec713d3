// Small widgets the windows share.
#include "ui/page_widgets.h"

#include <QMouseEvent>
#include <cmath>

namespace kelvas::ui {

ClickLabel::ClickLabel(const QString& text, QWidget* parent, Qt::CursorShape cursor)
    : ClickLabel(text, parent, QCursor(cursor)) {}

ClickLabel::ClickLabel(const QString& text, QWidget* parent, const QCursor& cursor)
    : QLabel(text, parent) {
    setCursor(cursor);
    setAutoFillBackground(false);
}

void ClickLabel::mousePressEvent(QMouseEvent* event) {
    // Any press on a label is the label's: passed on, it would reach the
    // window's surface and count as a click on the bare window.
    event->accept();
    if (event->button() == Qt::LeftButton) emit clicked();
}

void Surface::mousePressEvent(QMouseEvent* event) {
    event->accept();
    emit bareClicked();
}

QFont FormFont(double pointSize, bool bold) {
    QFont font;
    font.setFamilies({"MS Sans Serif", "Microsoft Sans Serif", "Liberation Sans", "Arial",
                      "DejaVu Sans", "Sans Serif"});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

QFont FormFont() {
    return FormFont(8.25, true);
}

ScreenPlacement::ScreenPlacement(const ScreenInfo& screen, double fraction) : screen_(screen) {
    const double SW = screen.WidthTwips(), SH = screen.HeightTwips();
    W = fraction * SW;
    H = fraction * SH;
    left = (SW - W) / 2;
    top = (SH - H) / 2;
}

int ScreenPlacement::PxX(double twips) const {
    return static_cast<int>(std::lround(screen_.TwipsToPxX(twips)));
}

int ScreenPlacement::PxY(double twips) const {
    return static_cast<int>(std::lround(screen_.TwipsToPxY(twips)));
}

void ScreenPlacement::Apply(QWidget& window, bool fixed) const {
    if (fixed) {
        window.setFixedSize(PxX(W), PxY(H));
    } else {
        window.resize(PxX(W), PxY(H));
    }
    window.move(PxX(left), PxY(top));
}

Qt::WindowFlags TitleOnlyWindowFlags() {
    return Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
}

}  // namespace kelvas::ui
