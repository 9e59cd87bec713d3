// SPDX-License-Identifier: Apache-2.0
#pragma once
// A window hub with the real Marsden map windows (and the real Location page)
// on the scripted platform: maps, page 2 and its pickers working together
// without the rest of the program.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/cruise_form.h"
#include "pages/form_rules.h"
#include "ui/location_page_window.h"
#include "ui/marsden_map_window.h"
#include "ui/page_window.h"
#include "ui/scripted_ui_platform.h"

namespace kelvas::testing {

class LocationHub : public ui::WindowHub {
  public:
    explicit LocationHub(ScriptedUiPlatform& platform)
        : rules_(form_, platform), context_{form_, rules_, platform, *this} {}
    ~LocationHub() override {
        // Closed maps wait for an event loop that a test does not run.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (auto& [key, map] : maps_) delete map.data();
        for (auto& page : pages_) page.reset();
    }

    CruiseForm& Form() { return form_; }
    ui::LocationPageWindow& LocationPage() { return static_cast<ui::LocationPageWindow&>(Page(2)); }
    ui::AppContext& Context() { return context_; }

    ui::PageWindow& Page(int page) override {
        auto& slot = pages_.at(page);
        if (!slot) {
            if (page == 2) {
                slot = std::make_unique<ui::LocationPageWindow>(context_);
            } else {
                slot = std::make_unique<ui::PageWindow>(context_, PageLayoutFor(page));
            }
        }
        return *slot;
    }
    void ShowPage(int page) override {
        log.push_back("page " + std::to_string(page));
        Page(page).show();
    }
    void OpenMap(const std::string& key) override {
        log.push_back("map " + key);
        QPointer<ui::MarsdenMapWindow>& slot = maps_[key];
        if (!slot || slot->IsClosed()) slot = ui::CreateMarsdenMapWindow(context_, key);
        if (!slot) {
            ADD_FAILURE() << "no map " << key;
            return;
        }
        slot->show();
        slot->raise();
    }
    void ShowParameterPicker(int) override { ADD_FAILURE() << "the picker was opened"; }
    void ShowConverter() override { ADD_FAILURE() << "the converter was opened"; }

    // The open map of `key`, none once it was closed.
    ui::MarsdenMapWindow* Map(const std::string& key) {
        auto it = maps_.find(key);
        if (it == maps_.end() || !it->second || it->second->IsClosed()) return nullptr;
        return it->second.data();
    }

    // What the windows asked of the hub, in order: "map msb", "page 2".
    std::vector<std::string> log;

  private:
    CruiseForm form_;
    FormRules rules_;
    ui::AppContext context_;
    std::array<std::unique_ptr<ui::PageWindow>, 5> pages_;
    std::map<std::string, QPointer<ui::MarsdenMapWindow>> maps_;
};

}  // namespace kelvas::testing
