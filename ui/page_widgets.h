// SPDX-License-Identifier: Apache-2.0
#pragma once
// Small widgets the windows share: a label that answers clicks, a surface
// that reports clicks on its bare area, and the program's fonts and colours.

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPixmap>
#include <QWidget>

#include "core/platform.h"

class QPlainTextEdit;
class QTextEdit;

namespace kelvas::ui {

// A caption label that answers a click; it carries the pointer that marks it.
class ClickLabel : public QLabel {
    Q_OBJECT
  public:
    ClickLabel(const QString& text, QWidget* parent, Qt::CursorShape cursor);
    ClickLabel(const QString& text, QWidget* parent, const QCursor& cursor);

  signals:
    void clicked();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
};

// The client area of a window: a click on its bare surface (not on a field,
// label or other control) is reported.
class Surface : public QWidget {
    Q_OBJECT
  public:
    explicit Surface(QWidget* parent = nullptr) : QWidget(parent) {}

  signals:
    void bareClicked();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
};

// How much larger than the standard 9 points the desktop's default font is,
// never less than 1. The windows' fonts and fixed sizes grow by it, so the
// form keeps its designed proportion to the desktop's text; at the standard
// size, or below, every window is exactly as designed.
double FontScale();
// The nearest sans-serif stand-in for the form's 8.25 point bold font,
// grown by FontScale.
QFont FormFont();
// The same family at another designed size, for larger titles.
QFont FormFont(double pointSize, bool bold);
// The program's logo, for the main window and the windows' icon.
QPixmap LogoPixmap();
// Fields are filled light grey.
inline const QColor kFieldColour{192, 192, 192};
// Help and guidance texts are red.
inline const QColor kHelpColour{255, 0, 0};

// Where a window stands: a fraction of the screen in each direction, centred,
// in twips, with the conversion to the screen's pixels for its controls.
// Computed once, at creation, for the screen as it is then.
class ScreenPlacement {
  public:
    ScreenPlacement(const ScreenInfo& screen, double fraction);

    double W = 0, H = 0;       // outer width and height
    double left = 0, top = 0;  // on the screen

    // Positions and sizes that are fractions of the screen.
    int PxX(double twips) const;
    int PxY(double twips) const;
    // A designed size in twips, grown with the font by FontScale.
    int FixedPxX(double twips) const;
    int FixedPxY(double twips) const;
    double FontScale() const { return fontScale_; }
    // Sizes and moves `window` there; `fixed` also keeps the user from
    // resizing it.
    void Apply(QWidget& window, bool fixed = false) const;

  private:
    ScreenInfo screen_;
    double fontScale_ = 1;
};

// The height `box` needs to show its whole text at `width`, in its font.
int TextHeightFor(const QTextEdit& box, int width);
int TextHeightFor(const QPlainTextEdit& box, int width);

// Window flags for a window with a title bar but no close box and no
// minimise or maximise button, as far as the window manager allows.
Qt::WindowFlags TitleOnlyWindowFlags();

}  // namespace kelvas::ui
