// SPDX-License-Identifier: Apache-2.0
// A page window built from its table.
#include "ui/page_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QFont>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextDocument>
#include <algorithm>
#include <cmath>

#include "ui/announcer.h"
#include "ui/command_guard.h"
#include "ui/fixed_colours.h"
#include "ui/menu_keys.h"
#include "ui/page_widgets.h"
#include "ui/qt_platform.h"

namespace kelvas::ui {
namespace {

// Multi-line fields show CR LF as one break; typing Enter gives CR LF.
QString FormToWidget(const std::string& text, bool multiLine) {
    return multiLine ? ToDisplay(text) : QString::fromStdString(text);
}

std::string WidgetToForm(const QString& text, bool multiLine) {
    if (!multiLine) return FromQt(text);
    QString s = text;
    s.replace('\n', "\r\n");
    return FromQt(s);
}

// A multi-line field's text as typed. toPlainText would also turn no-break
// spaces into blanks, changing characters the user never touched.
QString PlainTextOf(const QPlainTextEdit* edit) {
    QString text = edit->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, '\n');
    text.replace(QChar::LineSeparator, '\n');
    return text;
}

// What a single-line field needs to show `text` whole in its font: the text,
// the line's own margins and the caret, as Qt sizes a line edit.
int LineWidthFor(const QLineEdit& line, const QString& text) {
    constexpr int kLineMargin = 2;  // Qt's inner margin on each side
    const QMargins margins = line.textMargins();
    QStyleOptionFrame option;
    option.initFrom(&line);
    option.lineWidth = line.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &line);
    const QSize content(QFontMetrics(line.font()).horizontalAdvance(text) + 2 * kLineMargin +
                            margins.left() + margins.right() + 1,
                        line.height());
    return line.style()->sizeFromContents(QStyle::CT_LineEdit, &option, content, &line).width();
}

// Space kept between controls that grew.
constexpr int kFieldGapPx = 2;
// No field's text gets smaller than this to show whole.
constexpr double kLeastPoints = 5;

// A caption over its field, or left of it in its row, stays clear of it
// where a larger font or a smaller screen would have them meet; against the
// window's top edge its box keeps only the height its text needs.
QRect ClearOf(QRect caption, const QRect& field, int textHeight) {
    const int middle = caption.center().y();
    if (middle < field.top()) {
        if (caption.bottom() + kFieldGapPx >= field.top()) {
            const int bottom = field.top() - kFieldGapPx - 1;
            caption.setHeight(std::max(textHeight, std::min(caption.height(), bottom + 1)));
            caption.moveBottom(bottom);
        }
    } else if (middle <= field.bottom() && caption.left() < field.left()) {
        if (caption.right() + kFieldGapPx >= field.left()) {
            caption.moveRight(field.left() - kFieldGapPx - 1);
        }
    }
    caption.moveTo(std::max(caption.left(), 0), std::max(caption.top(), 0));
    return caption;
}

// The box's own limit, and where a field's limit of our own is kept.
constexpr int kNoLimit = 32767;
constexpr const char* kMaxLengthProperty = "kelvasMaxLength";

// A maximum length binds typing only: a longer text written by code is shown
// whole, and the limit follows it down as the user shortens it.
void FitLimit(QLineEdit* line, int length) {
    const int limit = std::max(line->property(kMaxLengthProperty).toInt(), length);
    if (line->maxLength() == limit) return;
    // Setting a limit puts the caret at the end; the user goes on typing
    // where the caret was.
    const int caret = line->cursorPosition();
    line->setMaxLength(limit);
    line->setCursorPosition(caret);
}

void FillGrey(QWidget* w) {
    FixBoxColours(w, kFieldColour);
}

}  // namespace

PageWindow::PageWindow(AppContext& context, const PageLayout& layout, QWidget* parent)
    : QMainWindow(parent, TitleOnlyWindowFlags()), context_(context), layout_(layout) {
    setObjectName(QString("Page%1").arg(layout.page));
    setWindowTitle(QString::fromStdString(layout.caption));
    setFont(FormFont());

    // Size and place once, for the screen as it is now; nothing is re-laid
    // out when the window is resized later.
    ScreenInfo screen = context_.platform.Screen();
    dpiX_ = screen.dpiX;
    dpiY_ = screen.dpiY;
    const ScreenPlacement place(screen, kPageWindowScreenFraction);
    place.Apply(*this);
    W_ = place.W;
    H_ = place.H;
    L_ = place.left;
    fontScale_ = place.FontScale();

    surface_ = new Surface(this);
    surface_->setObjectName("surface");
    surface_->setAutoFillBackground(true);
    if (layout.whiteBackground) FixWindowColours(surface_, Qt::white);
    setCentralWidget(surface_);
    connect(surface_, &Surface::bareClicked, this,
            Guarded(context_.platform, [this] { BareSurfaceAction(); }));

    BuildFields();
    BuildLabels();
    BuildHelpBox();
    BuildPageMenus();
    // Also for the menus a page adds after these.
    GiveAccessKeys(menuBar());
    context_.form.AddView(this);
}

PageWindow::~PageWindow() {
    context_.form.RemoveView(this);
}

QRect PageWindow::ToPixels(const Rect& rect, const QString& caption) const {
    auto px = [](double twips, double dpi) {
        return static_cast<int>(std::lround(twips * dpi / 1440.0));
    };
    auto resolve = [this](const Length& length) { return length.Resolve(W_, H_, L_, fontScale_); };
    int left = px(resolve(rect.left), dpiX_);
    int top = px(resolve(rect.top), dpiY_);
    QFontMetrics fm(font());
    QSize fit = fm.size(Qt::TextSingleLine, caption) + QSize(4, 2);
    int width = rect.width.fit ? fit.width() : px(resolve(rect.width), dpiX_);
    int height = rect.height.fit ? fit.height() : px(resolve(rect.height), dpiY_);
    if (!caption.isEmpty()) {
        // A caption shows whole, also where a larger font or a smaller
        // screen leaves its designed box too small for it.
        width = std::max(width, fm.horizontalAdvance(caption));
        height = std::max(height, fm.height());
    }
    return {left, top, width, height};
}

void PageWindow::BuildFields() {
    fields_.assign(kPageFieldCount[layout_.page], nullptr);
    for (const FieldLayout& f : layout_.fields) {
        QWidget* widget = nullptr;
        const int index = f.index;
        if (f.multiLine) {
            auto* edit = new QPlainTextEdit(surface_);
            edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            edit->setTabChangesFocus(true);
            // A narrative is one paragraph once saved (its line breaks become
            // blanks), and every key lays the whole paragraph out again: without
            // shaping, which Latin text does not need, that takes half the time.
            // Only the strategy is set here; the rest follows the window's font.
            QFont unshaped;
            unshaped.setStyleStrategy(QFont::PreferNoShaping);
            edit->setFont(unshaped);
            connect(edit, &QPlainTextEdit::textChanged, this,
                    Guarded(context_.platform, [this, index] {
                        if (!showing_) UserEdited(index);
                    }));
            widget = edit;
        } else {
            auto* edit = new QLineEdit(surface_);
            edit->setProperty(kMaxLengthProperty, f.maxLength > 0 ? f.maxLength : kNoLimit);
            edit->setMaxLength(f.maxLength > 0 ? f.maxLength : kNoLimit);
            edit->setTextMargins(1, 0, 1, 0);
            // textEdited comes from the user only, never from setText.
            connect(edit, &QLineEdit::textEdited, this,
                    Guarded(context_.platform, [this, index] { UserEdited(index); }));
            widget = edit;
        }
        widget->setObjectName(QString("p%1_%2").arg(layout_.page).arg(index));
        widget->setAccessibleName(QString::fromStdString(f.accessibleName));
        // What the caption's help says, for a screen reader to tell with the
        // name.
        widget->setAccessibleDescription(ToDisplay(FieldHelpText(layout_, f)));
        widget->setGeometry(ToPixels(f.rect));
        FillGrey(widget);
        widget->installEventFilter(this);
        fields_[index] = widget;
        ShowWidgetText(index);
    }
    for (const FieldLayout& f : layout_.fields) {
        if (!f.widestEntry.empty()) FitWidestEntry(f.index, QString::fromStdString(f.widestEntry));
    }
}

void PageWindow::FitWidestEntry(int index, const QString& entry) {
    auto* line = qobject_cast<QLineEdit*>(fields_.at(index));
    if (!line || LineWidthFor(*line, entry) <= line->width()) return;
    // Wider, as far as the next field to its right in the row allows...
    QRect at = line->geometry();
    int room = static_cast<int>(std::lround(W_ * dpiX_ / 1440.0)) - at.left();
    for (const QWidget* other : fields_) {
        if (!other || other == line) continue;
        const QRect o = other->geometry();
        if (o.left() > at.left() && o.top() <= at.bottom() && o.bottom() >= at.top()) {
            room = std::min(room, o.left() - at.left() - kFieldGapPx);
        }
    }
    at.setWidth(std::max(at.width(), std::min(LineWidthFor(*line, entry), room)));
    line->setGeometry(at);
    // ...and what room is still missing comes off its font.
    QFont font = line->font();
    while (LineWidthFor(*line, entry) > at.width() && font.pointSizeF() > kLeastPoints) {
        font.setPointSizeF(font.pointSizeF() - 0.25);
        line->setFont(font);
    }
}

void PageWindow::BuildLabels() {
    for (const LabelLayout& l : layout_.labels) {
        QString caption = QString::fromStdString(l.caption);
        bool letter = l.role == LabelRole::EnquiryLetter;
        auto* label =
            new ClickLabel(caption, surface_, letter ? Qt::PointingHandCursor : Qt::UpArrowCursor);
        label->setObjectName(QString::fromStdString(l.name) + "_" + QString::number(l.index));
        QRect at = ToPixels(l.rect, caption);
        if (l.buddy >= 0) {
            label->setBuddy(fields_.at(l.buddy));
            at = ClearOf(at, fields_.at(l.buddy)->geometry(), QFontMetrics(font()).height());
        }
        label->setGeometry(at);
        const std::string help = l.helpText;
        const int index = l.index;
        connect(label, &ClickLabel::clicked, this,
                Guarded(context_.platform, [this, letter, help, index] {
                    if (letter) {
                        EnquiryLetterClicked(index);
                    } else {
                        ShowHelp(help);
                    }
                }));
        labels_[{l.name, l.index}] = label;
    }
}

void PageWindow::BuildHelpBox() {
    helpBox_ = new QPlainTextEdit(surface_);
    helpBox_->setObjectName("inf");
    helpBox_->setAccessibleName("Help");
    helpBox_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    helpBox_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    FixBoxColours(helpBox_, Qt::white, kHelpColour);
    helpBox_->setGeometry(ToPixels(layout_.helpBox));
    // Read with the mouse, never a stop of Tab: else Tab would walk into it
    // from the last field and stay there.
    helpBox_->setFocusPolicy(Qt::ClickFocus);
    helpBox_->setTabChangesFocus(true);
    helpBox_->hide();
    if (layout_.helpBoxRestores) {
        // An edit by the user is undone at once; writing back the text the
        // box already holds changes nothing.
        connect(helpBox_, &QPlainTextEdit::textChanged, this, Guarded(context_.platform, [this] {
                    QString wanted = ToDisplay(helpText_);
                    if (helpBox_->toPlainText() != wanted) helpBox_->setPlainText(wanted);
                }));
    }
}

void PageWindow::BuildPageMenus() {
    for (const PageMenuEntry& entry : layout_.pageMenus) {
        const int target = entry.targetPage;
        connect(AddMenuAction(entry.name, entry.caption), &QAction::triggered, this,
                Guarded(context_.platform, [this, target] {
                    if (!LeaveCurrentField()) return;
                    context_.windows.ShowPage(target);
                    hide();
                }));
    }
}

void PageWindow::BareSurfaceAction() {
    HideBox(helpBox_);
    SurfaceClicked();
}

int PageWindow::CurrentField() const {
    QWidget* focus = focusWidget();
    if (const int index = FieldIndexOf(focus); index >= 0) return index;
    if (focus && focus == menuWidget()) return fieldBeforeMenu_;
    return -1;
}

bool PageWindow::LeaveCurrentField() {
    const int index = CurrentField();
    return index < 0 || LeaveField(index);
}

void PageWindow::HideBox(QWidget* box) {
    QWidget* focus = focusWidget();
    if (focus && (focus == box || box->isAncestorOf(focus))) ReturnToField();
    box->hide();
}

int PageWindow::FirstFieldIndex() const {
    // The field Tab reaches first: the first of the page's table.
    return layout_.fields.empty() ? -1 : layout_.fields.front().index;
}

void PageWindow::ReturnToField() {
    const int index = lastField_ >= 0 ? lastField_ : FirstFieldIndex();
    if (index < 0) return;
    QWidget* w = fields_.at(index);
    returning_ = true;
    w->setFocus(Qt::OtherFocusReason);
    returning_ = false;
    if (auto* line = qobject_cast<QLineEdit*>(w)) {
        line->deselect();
        line->setCursorPosition(std::min(lastCaret_, static_cast<int>(line->text().length())));
    }
}

QAction* PageWindow::AddMenuAction(const std::string& name, const std::string& caption) {
    QAction* action = menuBar()->addAction(QString::fromStdString(caption));
    action->setObjectName(QString::fromStdString(name));
    return action;
}

QWidget* PageWindow::FieldWidget(int index) const {
    return fields_.at(index);
}

QString PageWindow::FieldWidgetText(int index) const {
    QWidget* w = fields_.at(index);
    if (auto* line = qobject_cast<QLineEdit*>(w)) return line->text();
    return PlainTextOf(static_cast<QPlainTextEdit*>(w));
}

void PageWindow::FocusField(int index) {
    QWidget* w = fields_.at(index);
    QWidget* left = focusWidget();
    // A window that is not active gets no focus events: the field left
    // behind would never hear that it lost the focus.
    const bool lossReported = left && left->hasFocus();
    selectOnFocus_ = true;
    w->setFocus(Qt::OtherFocusReason);
    if (left == w || lossReported) return;
    if (const int leftIndex = FieldIndexOf(left); leftIndex >= 0) FieldFocusedOut(leftIndex);
}

int PageWindow::FieldIndexOf(const QObject* widget) const {
    if (!widget) return -1;
    const auto it = std::find(fields_.begin(), fields_.end(), widget);
    return it == fields_.end() ? -1 : static_cast<int>(it - fields_.begin());
}

ClickLabel* PageWindow::Label(const std::string& name, int index) const {
    auto it = labels_.find({name, index});
    return it == labels_.end() ? nullptr : it->second;
}

void PageWindow::ShowFocusedFieldHelp() {
    const int index = FieldIndexOf(focusWidget());
    if (index < 0) return;
    const auto field = std::find_if(layout_.fields.begin(), layout_.fields.end(),
                                    [index](const FieldLayout& f) { return f.index == index; });
    if (field == layout_.fields.end()) return;
    if (const std::string& help = FieldHelpText(layout_, *field); !help.empty()) ShowHelp(help);
}

void PageWindow::ShowHelp(const std::string& text) {
    helpBox_->show();
    helpBox_->raise();
    helpText_ = text;
    helpBox_->setPlainText(ToDisplay(text));
    // The box does not take the focus, so a screen reader would not read it.
    Announce(this, helpBox_->toPlainText());
}

void PageWindow::UserEdited(int index) {
    auto* line = qobject_cast<QLineEdit*>(fields_[index]);
    if (line) FitLimit(line, static_cast<int>(line->text().length()));
    const bool multiLine = !line;
    context_.form.SetText({layout_.page, index}, WidgetToForm(FieldWidgetText(index), multiLine));
}

void PageWindow::FieldChanged(FieldRef field) {
    if (field.page == layout_.page) ShowWidgetText(field.index);
}

void PageWindow::ShowWidgetText(int index) {
    QWidget* w = fields_[index];
    if (!w) return;
    const std::string& text = context_.form.Text({layout_.page, index});
    if (auto* line = qobject_cast<QLineEdit*>(w)) {
        QString shown = FormToWidget(text, false);
        if (line->text() != shown) {
            FitLimit(line, static_cast<int>(shown.length()));
            showing_ = true;
            line->setText(shown);
            // A narrow field written by code shows the start of its text.
            if (!line->hasFocus()) line->setCursorPosition(0);
            showing_ = false;
        }
        return;
    }
    auto* edit = static_cast<QPlainTextEdit*>(w);
    // The widget cannot tell a lone CR from CR LF; only write it when the
    // texts really differ, so the caret stays where the user typed.
    const QString shown = PlainTextOf(edit);
    if (WidgetToForm(shown, true) == text || shown == FormToWidget(text, true)) {
        return;
    }
    showing_ = true;
    edit->setPlainText(FormToWidget(text, true));
    edit->moveCursor(QTextCursor::End);
    showing_ = false;
}

void PageWindow::FieldLostFocus(int) {}

void PageWindow::FieldFocusedIn(int index, Qt::FocusReason reason) {
    lastField_ = index;
    fieldBeforeMenu_ = -1;
    // Coming back from the menu bar or from a box is no new start in the
    // field: the user goes on where the caret was.
    const bool select =
        !returning_ && reason != Qt::MenuBarFocusReason &&
        (reason == Qt::OtherFocusReason || (selectOnFocus_ && reason != Qt::MouseFocusReason));
    selectOnFocus_ = false;
    // Tab selects on its own; a click puts the caret where it was made.
    if (auto* line = qobject_cast<QLineEdit*>(fields_[index]); line && select) line->selectAll();
}

void PageWindow::FieldFocusedOut(int index) {
    // Left alone, a narrow field would go on showing the end of its text.
    if (auto* line = qobject_cast<QLineEdit*>(fields_[index])) {
        if (index == lastField_) lastCaret_ = line->cursorPosition();
        line->setCursorPosition(0);
    }
    FieldLostFocus(index);
}

bool PageWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut || event->type() == QEvent::FocusIn) {
        const int index = FieldIndexOf(watched);
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (index >= 0 && event->type() == QEvent::FocusIn) {
            RunGuarded(context_.platform, [&] { FieldFocusedIn(index, reason); });
        } else if (index >= 0 && reason == Qt::MenuBarFocusReason) {
            // The field is left for the menu bar: a command chosen there
            // leaves it for real, and tests it first.
            fieldBeforeMenu_ = index;
        } else if (index >= 0 && reason != Qt::PopupFocusReason &&
                   reason != Qt::ActiveWindowFocusReason && reason != Qt::MenuBarFocusReason) {
            // A popup or a message box of ours taking the focus is no real
            // loss.
            RunGuarded(context_.platform, [&] { FieldFocusedOut(index); });
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void PageWindow::keyPressEvent(QKeyEvent* event) {
    // The keys come here from the page's own controls only, so a tool
    // window of the page has its own Escape.
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        ShowFocusedFieldHelp();
    } else if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        BareSurfaceAction();
    } else {
        QMainWindow::keyPressEvent(event);
    }
}

void PageWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The field that gets the focus as the page comes up has its text
    // selected, so typing replaces it.
    if (!event->spontaneous()) selectOnFocus_ = true;
}

void PageWindow::closeEvent(QCloseEvent* event) {
    // A page lives for the whole run; asked to close, it only hides.
    event->ignore();
    hide();
}

}  // namespace kelvas::ui
