// SPDX-License-Identifier: Apache-2.0
#pragma once
// The running program: the record, its checks, the platform, and every
// window, created on first use. It is the windows' WindowHub.

#include <QPointer>
#include <array>
#include <map>
#include <memory>
#include <string>

#include "core/cruise_form.h"
#include "pages/form_rules.h"
#include "ui/window_hub.h"

class QWidget;

namespace kelvas::ui {

class MainWindow;
class MarsdenMapWindow;
class PageWindow;
class UiPlatform;

class Application : public WindowHub {
  public:
    // The platform is not owned; the windows use it for every message.
    explicit Application(UiPlatform& platform);
    ~Application() override;
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    MainWindow& Main() { return *main_; }
    CruiseForm& Form() { return form_; }
    AppContext& Context() { return context_; }

    // Whether page `page` exists yet (pages are created on first use).
    bool PageExists(int page) const { return pages_.at(page) != nullptr; }

    // WindowHub
    PageWindow& Page(int page) override;
    void ShowPage(int page) override;
    void OpenMap(const std::string& key) override;
    void ShowParameterPicker(int callingPage) override;
    void ShowConverter() override;
    void TrackChanged() override;

    // The open map window of `key`, the picker and the converter, if any.
    QWidget* MapWindow(const std::string& key) const;
    QWidget* ParameterPicker() const;
    QWidget* Converter() const;

  private:
    std::unique_ptr<PageWindow> CreatePage(int page);
    void EnsurePicker();
    MarsdenMapWindow* NewMapWindow(const std::string& key);
    // A hidden map window with its backing store, for the first map to open in.
    void ReadySpareMap();
    void MapClosed(MarsdenMapWindow* window);

    CruiseForm form_;
    FormRules rules_;
    AppContext context_;
    std::unique_ptr<MainWindow> main_;
    std::array<std::unique_ptr<PageWindow>, 5> pages_;
    std::map<std::string, QPointer<QWidget>> maps_;
    // The last map window closed (or the one made ready before the first
    // map), kept hidden for the next map to open in.
    QPointer<MarsdenMapWindow> spareMap_;
    QPointer<QWidget> picker_;
    QPointer<QWidget> converter_;
};

}  // namespace kelvas::ui
