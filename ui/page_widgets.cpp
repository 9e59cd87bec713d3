// SPDX-License-Identifier: Apache-2.0
// Small widgets the windows share.
#include "ui/page_widgets.h"

#include <QApplication>
#include <QEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImageReader>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextEdit>
#include <cmath>
#include <map>
#include <memory>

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

namespace {

// What desktops give their text when the user chose no size, and Qt too.
constexpr double kStandardFontPoints = 9;

}  // namespace

double FontScale() {
    // A font set in pixels has its size in points only as it comes out.
    const QFont font = QApplication::font();
    const double points = font.pointSizeF() > 0 ? font.pointSizeF() : QFontInfo(font).pointSizeF();
    // A size that only rounding puts above the standard is the standard.
    return points > kStandardFontPoints + 0.05 ? points / kStandardFontPoints : 1.0;
}

QFont FormFont(double pointSize, bool bold) {
    QFont font;
    font.setFamilies({"MS Sans Serif", "Microsoft Sans Serif", "Liberation Sans", "Arial",
                      "DejaVu Sans", "Sans Serif"});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize * FontScale());
    font.setBold(bold);
    return font;
}

QFont FormFont() {
    return FormFont(8.25, true);
}

QPixmap LogoPixmap() {
    // Read as the PNG it is: left to find out the format, the reader would
    // load every image plugin of the system (one with an SVG library) to ask
    // each whether the file is theirs, a millisecond and more of start-up.
    static const QImage logo = [] {
        QImageReader reader(":/logo.png", "png");
        reader.setAutoDetectImageFormat(false);
        return reader.read();
    }();
    return QPixmap::fromImage(logo);
}

ScreenPlacement::ScreenPlacement(const ScreenInfo& screen, double fraction)
    : screen_(screen), fontScale_(ui::FontScale()) {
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

int ScreenPlacement::FixedPxX(double twips) const {
    return PxX(twips * fontScale_);
}

int ScreenPlacement::FixedPxY(double twips) const {
    return PxY(twips * fontScale_);
}

namespace {

void SetSize(QWidget& window, QSize size, bool fixed) {
    if (fixed) {
        window.setFixedSize(size);
    } else {
        window.resize(size);
    }
}

// The frame the window manager last put around a window of these flags.
// Windows of one kind get the same frame, so a window sized for it is
// painted once, at its final size, instead of once before the frame is
// known and again after.
std::map<Qt::WindowFlags::Int, QSize>& KnownFrames() {
    static std::map<Qt::WindowFlags::Int, QSize> frames;
    return frames;
}

QSize KnownFrame(Qt::WindowFlags flags) {
    const auto it = KnownFrames().find(flags.toInt());
    return it == KnownFrames().end() ? QSize(0, 0) : it->second;
}

// The window's size is its outer size, frame and title bar included, but a
// window manager adds its frame around what Qt sizes, and tells how wide it
// is only once the window is on screen. So, once, when the frame is first
// known, the window gives the frame its share, unless it was sized for that
// frame already. The controls stay where they were placed: only the client
// area is smaller, as the layout rule means.
class FrameFitter : public QObject {
  public:
    FrameFitter(QWidget& window, QRect outer, bool fixed, QSize assumedFrame)
        : QObject(&window),
          window_(window),
          outer_(outer),
          fixed_(fixed),
          assumedFrame_(assumedFrame) {
        window.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ &&
            (event->type() == QEvent::Move || event->type() == QEvent::Resize) &&
            window_.isVisible()) {
            const QSize frame = window_.frameGeometry().size() - window_.geometry().size();
            if (frame.width() > 0 || frame.height() > 0) {
                window_.removeEventFilter(this);
                KnownFrames()[window_.windowFlags().toInt()] = frame;
                if (frame != assumedFrame_) {
                    SetSize(window_, outer_.size() - frame, fixed_);
                    window_.move(outer_.topLeft());
                }
                deleteLater();
            }
        }
        return false;
    }

  private:
    QWidget& window_;
    QRect outer_;
    bool fixed_;
    QSize assumedFrame_;
};

}  // namespace

void ScreenPlacement::Apply(QWidget& window, bool fixed) const {
    const QRect outer(PxX(left), PxY(top), PxX(W), PxY(H));
    const QSize frame = KnownFrame(window.windowFlags());
    SetSize(window, outer.size() - frame, fixed);
    window.move(outer.topLeft());
    new FrameFitter(window, outer, fixed, frame);
}

namespace {

int DocumentHeight(QTextDocument& document, const QFont& font, int width, int frame) {
    document.setDefaultFont(font);
    document.setTextWidth(width - 2 * frame);
    return static_cast<int>(std::ceil(document.size().height())) + 2 * frame;
}

}  // namespace

int TextHeightFor(const QTextEdit& box, int width) {
    std::unique_ptr<QTextDocument> document(box.document()->clone());
    return DocumentHeight(*document, box.font(), width, box.frameWidth());
}

int TextHeightFor(const QPlainTextEdit& box, int width) {
    QTextDocument document;
    document.setDocumentMargin(box.document()->documentMargin());
    document.setPlainText(box.toPlainText());
    // The box scrolls by whole lines and wants room for one more before it
    // does without its scroll bar.
    return DocumentHeight(document, box.font(), width, box.frameWidth()) +
           QFontMetrics(box.font()).lineSpacing();
}

Qt::WindowFlags TitleOnlyWindowFlags() {
    return Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
}

}  // namespace kelvas::ui
