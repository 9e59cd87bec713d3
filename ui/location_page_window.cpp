// SPDX-License-Identifier: Apache-2.0
// Page 2 in its window.
#include "ui/location_page_window.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>

#include "location/ihb_catalogue.h"
#include "location/map_table.h"
#include "pages/location_page.h"
#include "ui/command_guard.h"
#include "ui/page_widgets.h"
#include "ui/ui_platform.h"

namespace kelvas::ui {
namespace {

// Adds to the shared page window a hidden list of sea areas and a menu that shows the list or
// opens a map. A click on an entry picks it at once, while Enter reaches the list through
// eventFilter and picks only if chosen_ was set since the list was last shown. Both ways end in
// Pick, which writes to the form through PickIhbArea and hides the list unless the pick was
// ignored.
QFont ListFont(const ListBoxLayout& layout) {
    QFont font(QString::fromStdString(layout.fontFamily));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSizeF(layout.fontPoints * FontScale());
    return font;
}

}  // namespace

// The catalogue is loaded in the initialiser list because BuildIhbList fills the list from it.
LocationPageWindow::LocationPageWindow(AppContext& context, QWidget* parent)
    : PageWindow(context, LocationPageLayout(), parent), catalogue_(LoadIhbCatalogue()) {
    BuildIhbList();
    BuildAreasMenu();
}

void LocationPageWindow::BuildIhbList() {
    const ListBoxLayout& layout = LocationPageExtrasLayout().ihb;
    ihb_ = new QListWidget(ClientArea());
    ihb_->setObjectName(QString::fromStdString(layout.name));
    ihb_->setAccessibleName("IHB Areas");
    ihb_->setFont(ListFont(layout));
    ihb_->setGeometry(ToPixels(layout.rect));
    // Rows keep the order of these entries, since Pick hands the bare row number to PickIhbArea
    // together with the same catalogue.
    for (const std::string& entry : IhbListEntries(catalogue_)) {
        ihb_->addItem(QString::fromStdString(entry));
    }
    ihb_->hide();
    ihb_->installEventFilter(this);
    // A click picks, also on the entry already selected. From the keyboard
    // the arrows choose an entry and Enter picks it: picking on every arrow
    // would let the user reach only the next entry.
    connect(ihb_, &QListWidget::itemClicked, this,
            Guarded(context().platform, [this](QListWidgetItem* item) { Pick(ihb_->row(item)); }));
    connect(ihb_, &QListWidget::currentRowChanged, this,
            Guarded(context().platform, [this] { chosen_ = true; }));
}

void LocationPageWindow::ShowIhbList() {
    ihb_->show();
    ihb_->raise();
    // Taking the focus can make the first entry current when none is, which sets chosen_ through
    // currentRowChanged; the reset therefore has to come after this call.
    ihb_->setFocus(Qt::OtherFocusReason);
    // The entry picked last stays highlighted, but Enter picks only what
    // the user has chosen since.
    chosen_ = false;
}

void LocationPageWindow::BuildAreasMenu() {
    const LocationPageExtras& extras = LocationPageExtrasLayout();
    QMenu* areas = menuBar()->addMenu(QString::fromStdString(extras.areasMenu.caption));
    areas->setObjectName(QString::fromStdString(extras.areasMenu.name));
    QAction* showList = areas->addAction(QString::fromStdString(extras.ihbItem.caption));
    showList->setObjectName(QString::fromStdString(extras.ihbItem.name));
    connect(showList, &QAction::triggered, this,
            Guarded(context().platform, [this] { ShowIhbList(); }));

    QMenu* northAtlantic = areas->addMenu(QString::fromStdString(extras.northAtlanticMenu.caption));
    northAtlantic->setObjectName(QString::fromStdString(extras.northAtlanticMenu.name));
    for (const MarsdenMap& map : MarsdenMaps()) {
        QMenu* menu = map.underNorthAtlantic ? northAtlantic : areas;
        QAction* open = menu->addAction(QString::fromStdString(map.menuCaption));
        open->setObjectName(QString::fromStdString(map.key));
        // The action's handler runs long after this loop, so it holds its own copy of the key.
        const std::string key = map.key;
        connect(open, &QAction::triggered, this,
                Guarded(context().platform, [this, key] { context().windows.OpenMap(key); }));
    }
}

void LocationPageWindow::Pick(int position) {
    // An ignored pick leaves the list open, so the user can choose another entry.
    if (PickIhbArea(position, catalogue_, context().form, context().platform) !=
        IhbPickResult::Ignored) {
        HideBox(ihb_);
    }
}

void LocationPageWindow::SurfaceClicked() {
    HideBox(ihb_);
}

bool LocationPageWindow::eventFilter(QObject* watched, QEvent* event) {
    if (ihb_ && watched == ihb_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (chosen_ && ihb_->currentRow() >= 0) {
                // Qt calls the filter directly, not through a connection wrapped in Guarded, so
                // the pick gets its guard here.
                RunGuarded(context().platform, [this] { Pick(ihb_->currentRow()); });
            }
            // Enter is consumed even when nothing was picked, so neither the list nor the base
            // class's filter acts on it.
            return true;
        }
    }
    return PageWindow::eventFilter(watched, event);
}

}  // namespace kelvas::ui
