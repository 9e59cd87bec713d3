// SPDX-License-Identifier: Apache-2.0
// The running program and its windows.
#include "ui/application.h"

#include "location/map_table.h"
#include "ui/converter_window.h"
#include "ui/location_page_window.h"
#include "ui/main_window.h"
#include "ui/map_surface.h"
#include "ui/marsden_map_window.h"
#include "ui/observations_page_window.h"
#include "ui/page_window.h"
#include "ui/parameter_code_window.h"
#include "ui/time_series_page_window.h"
#include "ui/ui_platform.h"
#include "ui/window_readiness.h"

namespace kelvas::ui {
namespace {

void BringToFront(QWidget* w) {
    w->show();
    // Shown for the first time, a window paints into a new backing store,
    // whose memory is asked for while the window manager maps it.
    ReadyBackingStore(*w);
    w->raise();
    w->activateWindow();
}

}  // namespace

Application::Application(UiPlatform& platform)
    : rules_(form_, platform), context_{form_, rules_, platform, *this} {
    main_ = std::make_unique<MainWindow>(context_);
}

Application::~Application() {
    // Windows that outlive their hub would call into it; close them first.
    for (auto& [key, map] : maps_) delete map.data();
    delete spareMap_.data();
    delete picker_.data();
    delete converter_.data();
    for (auto& page : pages_) page.reset();
    main_.reset();
}

std::unique_ptr<PageWindow> Application::CreatePage(int page) {
    switch (page) {
        case 2:
            return std::make_unique<LocationPageWindow>(context_);
        case 3:
            return std::make_unique<ObservationsPageWindow>(context_);
        case 4:
            return std::make_unique<TimeSeriesPageWindow>(context_);
        default:
            return std::make_unique<PageWindow>(context_, PageLayoutFor(page));
    }
}

PageWindow& Application::Page(int page) {
    auto& slot = pages_.at(page);
    if (!slot) {
        slot = CreatePage(page);
        // The form commands' keys work from every page.
        slot->addActions(main_->FormActions());
        // Pages 3 and 4 create the picker, hidden, when they load.
        if (page >= 3) EnsurePicker();
    }
    return *slot;
}

void Application::ShowPage(int page) {
    BringToFront(&Page(page));
    // The maps open from the location page: once it is up, the window of
    // the first map is made ready, so that it opens as fast as the later
    // ones, which find the last one closed.
    if (page == 2 && !spareMap_ && maps_.empty()) {
        AfterFirstFrame(Page(page), [this] { ReadySpareMap(); });
    }
}

void Application::OpenMap(const std::string& key) {
    if (!FindMarsdenMap(key)) return;
    QPointer<QWidget>& slot = maps_[key];
    auto* open = static_cast<MarsdenMapWindow*>(slot.data());
    if (!open || open->IsClosed()) slot = NewMapWindow(key);
    BringToFront(slot);
}

MarsdenMapWindow* Application::NewMapWindow(const std::string& key) {
    if (MarsdenMapWindow* spare = spareMap_.data()) {
        spareMap_.clear();
        // The window no longer shows the map it was opened for.
        for (auto& [otherKey, window] : maps_) {
            if (window == spare) window.clear();
        }
        spare->Load(key);
        return spare;
    }
    auto* window = new MarsdenMapWindow(context_, key);
    // Ctrl+Q ends the program from every window.
    window->addAction(main_->ExitAction());
    // Closed, it is kept or deleted here.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    QObject::connect(window, &MarsdenMapWindow::closed, window,
                     [this](MarsdenMapWindow* closed) { MapClosed(closed); });
    return window;
}

void Application::ReadySpareMap() {
    // Done once, before any map has opened; a map opened since has its own.
    if (spareMap_ || !maps_.empty()) return;
    MarsdenMapWindow* window = NewMapWindow(MarsdenMaps().front().key);
    ReadyBackingStore(*window);
    spareMap_ = window;
}

void Application::MapClosed(MarsdenMapWindow* window) {
    // One closed window is kept, hidden, so that the next map opened (by
    // NextMap, say) paints into a backing store that is there already; a
    // second one would only hold memory.
    if (!spareMap_) {
        spareMap_ = window;
    } else if (spareMap_ != window) {
        window->deleteLater();
    }
}

void Application::EnsurePicker() {
    if (ParameterPicker()) return;
    // A closed picker is waiting to be deleted; it goes now, and every new
    // one starts afresh with its first list.
    delete picker_.data();
    picker_ = new ParameterCodeWindow(context_);
    picker_->addAction(main_->ExitAction());
}

void Application::ShowParameterPicker(int callingPage) {
    EnsurePicker();
    static_cast<ParameterCodeWindow*>(picker_.data())->OpenFrom(callingPage);
}

void Application::ShowConverter() {
    // The converter deletes itself on Exit; the next opening starts afresh.
    if (!converter_) {
        converter_ = new ConverterWindow(context_.platform);
        // Ctrl+Q ends the program from every window.
        converter_->addAction(main_->ExitAction());
    }
    BringToFront(converter_);
}

void Application::TrackChanged() {
    for (const auto& [key, window] : maps_) {
        if (auto* map = static_cast<MarsdenMapWindow*>(window.data()); map && !map->IsClosed()) {
            map->Surface()->update();
        }
    }
}

QWidget* Application::MapWindow(const std::string& key) const {
    auto it = maps_.find(key);
    if (it == maps_.end()) return nullptr;
    auto* map = static_cast<MarsdenMapWindow*>(it->second.data());
    return map && !map->IsClosed() ? map : nullptr;
}

QWidget* Application::ParameterPicker() const {
    auto* picker = static_cast<ParameterCodeWindow*>(picker_.data());
    return picker && !picker->IsClosed() ? picker : nullptr;
}
QWidget* Application::Converter() const {
    return converter_.data();
}

}  // namespace kelvas::ui
