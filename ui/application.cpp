// The running program and its windows.
#include "ui/application.h"

#include "ui/converter_window.h"
#include "ui/main_window.h"
#include "ui/page_window.h"
#include "ui/ui_platform.h"

namespace kelvas::ui {
namespace {

void BringToFront(QWidget* w) {
    w->show();
    w->raise();
    w->activateWindow();
}

}  // namespace

Application::Application(UiPlatform& platform)
    : rules_(form_, platform), context_{form_, rules_, platform, *this, {}, 0} {
    main_ = std::make_unique<MainWindow>(context_);
}

Application::~Application() {
    // Windows that outlive their hub would call into it; close them first.
    for (auto& [key, map] : maps_) delete map.data();
    delete picker_.data();
    delete converter_.data();
    for (auto& page : pages_) page.reset();
    main_.reset();
}

std::unique_ptr<PageWindow> Application::CreatePage(int page) {
    return std::make_unique<PageWindow>(context_, PageSpecFor(page));
}

PageWindow& Application::Page(int page) {
    auto& slot = pages_.at(page);
    if (!slot) slot = CreatePage(page);
    return *slot;
}

void Application::ShowPage(int page) { BringToFront(&Page(page)); }

void Application::OpenMap(const std::string& key) {
    auto it = maps_.find(key);
    if (it != maps_.end() && it->second) {
        BringToFront(it->second);
        return;
    }
}

void Application::EnsurePicker() {}

void Application::ShowParameterPicker(int callingPage) { context_.callingPage = callingPage; }

void Application::ShowConverter() {
    // The converter deletes itself on Exit; the next opening starts afresh.
    if (!converter_) converter_ = new ConverterWindow(context_.platform);
    BringToFront(converter_);
}

QWidget* Application::MapWindow(const std::string& key) const {
    auto it = maps_.find(key);
    return it == maps_.end() ? nullptr : it->second.data();
}

QWidget* Application::ParameterPicker() const { return picker_.data(); }
QWidget* Application::Converter() const { return converter_.data(); }

}  // namespace kelvas::ui
