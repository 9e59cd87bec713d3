// SPDX-License-Identifier: Apache-2.0
// The Marsden map windows.
#include "ui/marsden_map_window.h"

#include <QAccessible>
#include <QAction>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QShortcut>
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "core/platform.h"
#include "location/add_marsden_square.h"
#include "location/area_slots.h"
#include "location/marsden_square.h"
#include "track/track.h"
#include "ui/announcer.h"
#include "ui/command_guard.h"
#include "ui/cruise_overlay.h"
#include "ui/map_surface.h"
#include "ui/menu_keys.h"
#include "ui/page_widgets.h"
#include "ui/ui_platform.h"

namespace kelvas::ui {
namespace {

const MarsdenMap& MapOf(const std::string& key) {
    const MarsdenMap* map = FindMarsdenMap(key);
    if (!map) throw std::invalid_argument("no Marsden map " + key);
    return *map;
}

// Fixed single border: a title bar and a close box, no minimise or maximise.
Qt::WindowFlags MapWindowFlags() {
    return Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
           Qt::MSWindowsFixedSizeDialogHint;
}

// The box was designed for a narrower font than the stand-ins of most
// systems; the text of the widest position must still show whole.
void FitReadoutFont(QLineEdit* box) {
    const QString widest = " 00.00N 000.00W  Marsden Square: 000;000";
    // The frame and the box's own margins on both sides, and the caret.
    const int room = box->width() - 10;
    QFont font = box->font();
    while (QFontMetrics(font).horizontalAdvance(widest) > room && font.pointSizeF() > 5) {
        font.setPointSizeF(font.pointSizeF() - 0.25);
    }
    box->setFont(font);
}

constexpr const char* kMapKeysDescription =
    "The arrows move the marked square, Ctrl and an arrow by one degree. Enter or Space adds "
    "its 5-degree square, Shift+Enter its 1-degree square, the menu key its 10-degree square. "
    "Escape closes the map.";

}  // namespace

MarsdenMapWindow::MarsdenMapWindow(AppContext& context, const std::string& key, QWidget* parent)
    : QMainWindow(parent, MapWindowFlags()), context_(context) {
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(FormFont());
    // Also for the items of every map loaded later.
    GiveAccessKeys(menuBar());
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, [this] { close(); });
    Load(key);
    context_.form.AddView(this);
}

MarsdenMapWindow::~MarsdenMapWindow() {
    context_.form.RemoveView(this);
}

void MarsdenMapWindow::FieldChanged(FieldRef field) {
    if (!context_.shared.ImportedTrack()) return;
    const std::vector<FieldRef>& areaSlots = AreaSlots();
    if (std::find(areaSlots.begin(), areaSlots.end(), field) != areaSlots.end()) surface_->update();
}

void MarsdenMapWindow::PaintCruise(QPainter& painter, const QSize& size) const {
    if (!context_.shared.ImportedTrack()) return;
    std::vector<std::string> entries;
    for (const FieldRef& slot : AreaSlots()) entries.push_back(context_.form.Text(slot));
    PaintCruiseOverlay(painter, size, *map_, entries, *context_.shared.ImportedTrack());
}

void MarsdenMapWindow::Load(const std::string& key) {
    const bool takenUpAgain = map_ != nullptr;
    map_ = &MapOf(key);
    closed_ = false;
    setObjectName(QString::fromStdString(key));
    setWindowTitle(QString::fromStdString(map_->caption));
    if (takenUpAgain) {
        // A new title is no news to assistive tools, which would go on
        // calling the window by the map it showed before.
        QAccessibleEvent renamed(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&renamed);
    }

    // Size and place in twips, for the screen as it is now.
    const ScreenInfo screen = context_.platform.Screen();
    const ScreenPlacement place(screen, kMapWindowScreenFraction);
    place.Apply(*this, true);
    const double W = place.W, H = place.H, left = place.left, top = place.top;

    // The menu bar's clear() would leave the old map's actions behind as its
    // children, still answering to their names.
    qDeleteAll(menuBar()->actions());
    for (const MapMenuItem& item : map_->menu) {
        QAction* action = menuBar()->addAction(QString::fromStdString(item.caption));
        action->setObjectName(QString::fromStdString(item.name));
        connect(action, &QAction::triggered, this,
                Guarded(context_.platform, [this, &item] { Navigate(item); }));
    }

    // A new surface, and with it a clean grid; the old one goes with its
    // stars.
    surface_ = new MapSurface(*map_, this);
    surface_->setObjectName("surface");
    setCentralWidget(surface_);
    surface_->SetOverlay(
        [this](QPainter& painter, const QSize& size) { PaintCruise(painter, size); });
    connect(surface_, &MapSurface::pointerMoved, this,
            Guarded(context_.platform, [this](float x, float y) { PointerMoved(x, y); }));
    connect(surface_, &MapSurface::pressed, this,
            Guarded(context_.platform, [this](int button, int shiftState, float, float) {
                Pressed(button, shiftState);
            }));
    // From the keyboard the mark stands for the pointer; a screen reader
    // hears the read-out it gives.
    connect(surface_, &MapSurface::markMoved, this,
            Guarded(context_.platform, [this](float x, float y) {
                PointerMoved(x, y);
                Announce(this, readout_->text().trimmed());
            }));
    surface_->setAccessibleName(QString::fromStdString(map_->caption));
    surface_->setAccessibleDescription(kMapKeysDescription);
    surface_->setFocus(Qt::OtherFocusReason);

    // The read-out box keeps its designed size; its place comes from the
    // window's size and place.
    readout_ = new QLineEdit(surface_);
    readout_->setObjectName("Text1");
    readout_->setAccessibleName("Position and Marsden square");
    // The box takes the pointer's moves over it, so they do not reach the map.
    readout_->setMouseTracking(true);
    // Opaque, so that a new read-out repaints the box alone and not the map
    // beneath it, on every move of the pointer.
    readout_->setAutoFillBackground(true);
    readout_->setGeometry(static_cast<int>(std::lround(screen.TwipsToPxX((W - left) / 3))),
                          static_cast<int>(std::lround(screen.TwipsToPxY((H - top) / 1.1))),
                          place.FixedPxX(map_->readoutWidthTwips),
                          place.FixedPxY(map_->readoutHeightTwips));
    FitReadoutFont(readout_);
}

void MarsdenMapWindow::PointerMoved(float x, float y) {
    const SquarePosition position =
        MapPointToSquare(x, y, map_->westLongitude, map_->baseLatitude, map_->rows);
    context_.shared.PointerOverSquare(position.code);
    const std::string separator = QLocale().decimalPoint().toStdString();
    readout_->setText(QString::fromStdString(FormatSquareReadout(position, separator)));
    // Where the stand-in font is wider than the designed one, the start of
    // the text is what must show.
    readout_->setCursorPosition(0);
}

void MarsdenMapWindow::Pressed(int button, int shiftState) {
    AddMarsdenSquare(button, shiftState, context_.shared.SquareUnderPointer(), context_.form,
                     context_.platform);
}

void MarsdenMapWindow::Navigate(const MapMenuItem& item) {
    if (!item.targetMap.empty()) context_.windows.OpenMap(item.targetMap);
    if (item.showsLocationPage) context_.windows.ShowPage(2);
    close();
}

void MarsdenMapWindow::closeEvent(QCloseEvent* event) {
    closed_ = true;
    QMainWindow::closeEvent(event);
    emit closed(this);
}

MarsdenMapWindow* CreateMarsdenMapWindow(AppContext& context, const std::string& key) {
    if (!FindMarsdenMap(key)) return nullptr;
    return new MarsdenMapWindow(context, key);
}

}  // namespace kelvas::ui
