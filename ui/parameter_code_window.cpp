// SPDX-License-Identifier: Apache-2.0
// The parameter-code picker window.
#include "ui/parameter_code_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QShortcut>
#include <algorithm>
#include <cmath>
#include <optional>

#include "codes/transfer_code.h"
#include "ui/command_guard.h"
#include "ui/fixed_colours.h"
#include "ui/menu_keys.h"
#include "ui/page_widgets.h"
#include "ui/page_window.h"
#include "ui/ui_platform.h"

namespace kelvas::ui {
namespace {

// Shows four lists of parameter codes in one place and hands a picked code to the page that opened
// the window. The constructor builds controls, then menus, and shows list 0; OpenFrom records the
// calling page in the shared state, makes that page the parent and gives the visible list the
// focus. A click or Enter leads to Pick, which passes the code to TransferCode, focuses the field
// it names and closes the window. Two flags steer this: chosen_ tells a row the user moved to from
// the starting row, and closed_ blocks picks after closing.
constexpr double kScreenFraction = 0.75;
// The heading's designed size; it grows when a heading is wider in the
// stand-in font.
constexpr double kHeadingWidthTwips = 5175;
constexpr double kHeadingHeightTwips = 375;

// The families are tried in order, with the style hint as the fallback. The size follows
// FontScale(): 15 points at a scale of 1.2 become 18.
QFont SerifFont(double pointSize) {
    QFont font;
    font.setFamilies(
        {"Times New Roman", "Liberation Serif", "Nimbus Roman", "Times", "DejaVu Serif", "Serif"});
    font.setStyleHint(QFont::Serif);
    font.setPointSizeF(pointSize * FontScale());
    font.setBold(true);
    return font;
}

// A plain child widget leaves its background to its parent, so the colours need autoFillBackground
// to be painted.
void FillWhite(QWidget* w) {
    FixWindowColours(w, Qt::white);
    FixBoxColours(w, Qt::white);
    w->setAutoFillBackground(true);
}

}  // namespace

// catalogue_ is loaded before the body runs because BuildControls fills the lists from it.
ParameterCodeWindow::ParameterCodeWindow(AppContext& context, QWidget* parent)
    : QMainWindow(parent, Qt::Tool), context_(context), catalogue_(LoadParameterCatalogue()) {
    setObjectName("ParameterCodeWindow");
    setWindowTitle("Talven Parameters");
    // close() also deletes the window, so it must be created with new, and holders of its pointer
    // must drop it on closed().
    setAttribute(Qt::WA_DeleteOnClose);
    FillWhite(this);
    BuildControls();
    BuildMenus();
    // Needs all four lists built. It leaves the heading alone, so the opening text is set
    // separately.
    ShowList(0);
    heading_->setText(kFirstOpeningHeading);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, Guarded(context_.platform, [this] { close(); }));
}

ParameterCodeWindow::~ParameterCodeWindow() = default;

void ParameterCodeWindow::BuildControls() {
    const ScreenInfo screen = context_.platform.Screen();
    const ScreenPlacement place(screen, kScreenFraction);
    place.Apply(*this);
    const double W = place.W, H = place.H;
    auto pxX = [&](double twips) { return place.PxX(twips); };
    auto pxY = [&](double twips) { return place.PxY(twips); };

    auto* surface = new QWidget(this);
    surface->setObjectName("surface");
    FillWhite(surface);
    setCentralWidget(surface);

    heading_ = new QLineEdit(surface);
    heading_->setObjectName("Text1");
    heading_->setAccessibleName("Discipline");
    heading_->setFrame(false);
    heading_->setReadOnly(true);
    heading_->setFocusPolicy(Qt::NoFocus);
    heading_->setFont(SerifFont(15));
    FixBoxColours(heading_, Qt::white, QColor(0, 0, 192));
    int headingWidth = place.FixedPxX(kHeadingWidthTwips);
    const QFontMetrics metrics(heading_->font());
    // The width is set once, so every heading is measured now. One that measures 400 pixels asks
    // for at least 412.
    headingWidth = std::max(headingWidth, metrics.horizontalAdvance(kFirstOpeningHeading) + 12);
    for (const ParameterList& list : ParameterLists()) {
        headingWidth = std::max(headingWidth, metrics.horizontalAdvance(list.heading) + 12);
    }
    const int headingHeight = std::max(place.FixedPxY(kHeadingHeightTwips), metrics.height() + 4);
    heading_->setGeometry(pxX(0.25 * W), 0, headingWidth, headingHeight);

    // All four lists stand in one place; only one is visible at a time.
    const QRect listRect(pxX(0.1 * W), pxY(0.1 * H), pxX(0.8 * W), pxY(0.7 * H));
    for (int i = 0; i < 4; ++i) {
        const ParameterList& list = ParameterLists()[i];
        auto* box = new QListWidget(surface);
        box->setObjectName(list.name);
        box->setAccessibleName(QString("%1 parameter codes").arg(list.heading));
        box->setFont(SerifFont(9));
        box->setGeometry(listRect);
        // Pick turns a row back into a catalogue position by adding firstPosition, so these lines
        // must stay in catalogue order, neither sorted nor filtered.
        for (const std::string& line : ParameterListEntries(catalogue_.entries, list)) {
            box->addItem(QString::fromStdString(line));
        }
        connect(box, &QListWidget::itemClicked, this,
                Guarded(context_.platform,
                        [this, i, box](QListWidgetItem* item) { Pick(i, box->row(item)); }));
        // From the keyboard the arrows choose an entry and Enter picks it
        // (eventFilter): the entry the list starts on is no choice.
        connect(box, &QListWidget::currentRowChanged, this, [this] { chosen_ = true; });
        box->installEventFilter(this);
        lists_[i] = box;
    }
}

void ParameterCodeWindow::BuildMenus() {
    for (int i = 0; i < 4; ++i) {
        const ParameterList& list = ParameterLists()[i];
        QAction* action = menuBar()->addAction(list.menuCaption);
        action->setObjectName(list.menuName);
        connect(action, &QAction::triggered, this, Guarded(context_.platform, [this, i] {
                    ShowList(i);
                    heading_->setText(ParameterLists()[i].heading);
                }));
    }
    pag3_ = menuBar()->addAction("Page 3");
    pag3_->setObjectName("pag3");
    pag4_ = menuBar()->addAction("Page 4");
    pag4_->setObjectName("pag4");
    // Both return items stay hidden until OpenFrom knows the calling page.
    pag3_->setVisible(false);
    pag4_->setVisible(false);
    connect(pag3_, &QAction::triggered, this,
            Guarded(context_.platform, [this] { ReturnToPage(3); }));
    connect(pag4_, &QAction::triggered, this,
            Guarded(context_.platform, [this] { ReturnToPage(4); }));
    GiveAccessKeys(menuBar());
}

// Matches the object name, not the caption, and is case-sensitive; the result is null when no item
// has that name.
QAction* ParameterCodeWindow::MenuItem(const std::string& name) const {
    for (QAction* action : menuBar()->actions()) {
        if (action->objectName() == QString::fromStdString(name)) return action;
    }
    return nullptr;
}

void ParameterCodeWindow::OpenFrom(int callingPage) {
    // Comes first because ChooseReturnItem below, and Pick later, read the page back through
    // CodePage().
    context_.shared.SendCodesTo(callingPage);
    // A tool window of its calling page stays above it, usable beside it,
    // when the user clicks into the page.
    QWidget* page = &context_.windows.Page(callingPage);
    if (parentWidget() != page) {
        // setParent hides a window and moves it, so position and size are saved and put back, and
        // show() must follow. Passing the flags keeps it a tool window.
        const QPoint at = pos();
        const QSize size = this->size();
        setParent(page, windowFlags());
        resize(size);
        move(at);
    }
    ChooseReturnItem();
    show();
    raise();
    activateWindow();
    FocusShownList();
}

void ParameterCodeWindow::FocusShownList() {
    for (QListWidget* list : lists_) {
        // isHidden() looks at the list's own state, so it finds the right list even while the
        // window itself is not shown.
        if (list->isHidden()) continue;
        // The list would put itself on its first entry when the focus
        // arrives; done here, that is no choice of the user's.
        if (!list->currentIndex().isValid() && list->count() > 0) {
            // NoUpdate makes the entry current without selecting it. The change still fires
            // currentRowChanged, which sets chosen_.
            list->selectionModel()->setCurrentIndex(list->model()->index(0, 0),
                                                    QItemSelectionModel::NoUpdate);
        }
        list->setFocus(Qt::OtherFocusReason);
    }
    // Must stay last, to undo what the step above did to chosen_.
    chosen_ = false;
}

// Enter right after opening does nothing; Down and then Enter picks row 1. Enter on a list is
// swallowed either way, while other keys go on to the list.
bool ParameterCodeWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        for (int i = 0; i < 4; ++i) {
            if (watched != lists_[i] || (key != Qt::Key_Return && key != Qt::Key_Enter)) continue;
            if (chosen_ && lists_[i]->currentRow() >= 0) {
                // Qt calls the filter directly, not through a Guarded slot, so the pick is guarded
                // here.
                RunGuarded(context_.platform, [&] { Pick(i, lists_[i]->currentRow()); });
            }
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void ParameterCodeWindow::ChooseReturnItem() {
    pag3_->setVisible(context_.shared.CodePage() == 3);
    pag4_->setVisible(context_.shared.CodePage() == 4);
}

void ParameterCodeWindow::ShowList(int list) {
    // The list coming up first, so that the focus of the one going has a
    // visible list to go to rather than the next control.
    lists_[list]->show();
    for (int i = 0; i < 4; ++i) {
        if (i != list) lists_[i]->hide();
    }
    // Before the window is shown, the focus is left to OpenFrom.
    if (isVisible()) FocusShownList();
}

// With a list spanning positions 40 to 59, row 5 gives 45, while row 20 gives 60 and is ignored.
// closed_ matters because deletion comes some time after closing, and a late pick must not
// transfer a second code.
void ParameterCodeWindow::Pick(int list, int row) {
    if (closed_ || list < 0 || list > 3) return;
    const ParameterList& shown = ParameterLists()[list];
    const int position = shown.firstPosition + row;
    if (row < 0 || position > shown.lastPosition) return;
    const std::string code = ParameterCode(catalogue_.entries[position]);
    const std::optional<FieldRef> focus =
        TransferCode(context_.form, context_.platform, context_.shared.CodePage(), code);
    if (focus) {
        // The page may have been hidden meanwhile; the code is placed all the
        // same, and its focus is set for when the page is shown again.
        PageWindow& page = context_.windows.Page(focus->page);
        if (page.isVisible()) page.activateWindow();
        page.FocusField(focus->index);
    }
    // The window closes even when TransferCode returned no field.
    close();
}

void ParameterCodeWindow::ReturnToPage(int page) {
    context_.windows.ShowPage(page);
    close();
}

void ParameterCodeWindow::closeEvent(QCloseEvent* event) {
    QMainWindow::closeEvent(event);
    // closed_ is set before the signal, so receivers already see IsClosed() as true, and a second
    // close emits nothing.
    if (event->isAccepted() && !closed_) {
        closed_ = true;
        emit closed();
    }
}

}  // namespace kelvas::ui
