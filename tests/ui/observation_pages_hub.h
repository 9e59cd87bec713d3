// SPDX-License-Identifier: Apache-2.0
#pragma once
// A window hub with the real pages 3 and 4 and the parameter-code picker, on
// the scripted platform: the two pages, the picker and the checks working
// together without the rest of the program.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <array>
#include <memory>

#include "core/cruise_form.h"
#include "pages/form_rules.h"
#include "ui/observations_page_window.h"
#include "ui/parameter_code_window.h"
#include "ui/scripted_ui_platform.h"
#include "ui/time_series_page_window.h"

namespace kelvas::testing {

class ObservationPagesHub : public ui::WindowHub {
  public:
    explicit ObservationPagesHub(ScriptedUiPlatform& platform)
        : rules_(form_, platform), context_{form_, rules_, platform, *this} {}
    ~ObservationPagesHub() override {
        delete picker_.data();
        for (auto& page : pages_) page.reset();
    }

    CruiseForm& Form() { return form_; }
    ui::AppContext& Context() { return context_; }

    ui::PageWindow& Page(int page) override {
        auto& slot = pages_.at(page);
        if (!slot) {
            if (page == 3) {
                slot = std::make_unique<ui::ObservationsPageWindow>(context_);
            } else if (page == 4) {
                slot = std::make_unique<ui::TimeSeriesPageWindow>(context_);
            } else {
                slot = std::make_unique<ui::PageWindow>(context_, PageLayoutFor(page));
            }
            // Pages 3 and 4 create the picker hidden when they load.
            if (page >= 3) EnsurePicker();
        }
        return *slot;
    }
    void ShowPage(int page) override {
        ui::PageWindow& window = Page(page);
        window.show();
        window.raise();
        window.activateWindow();
    }
    void OpenMap(const std::string&) override { ADD_FAILURE() << "a map was opened"; }
    void ShowParameterPicker(int callingPage) override {
        EnsurePicker();
        picker_->OpenFrom(callingPage);
    }
    void ShowConverter() override { ADD_FAILURE() << "the converter was opened"; }

    // The picker while it exists (hidden or shown), none once closed.
    ui::ParameterCodeWindow* Picker() const {
        return picker_ && !picker_->IsClosed() ? picker_.data() : nullptr;
    }

  private:
    void EnsurePicker() {
        if (Picker()) return;
        // A closed picker waits for the event loop to delete it; a test
        // has none running, so it goes now.
        delete picker_.data();
        picker_ = new ui::ParameterCodeWindow(context_);
    }

    CruiseForm form_;
    FormRules rules_;
    ui::AppContext context_;
    std::array<std::unique_ptr<ui::PageWindow>, 5> pages_;
    QPointer<ui::ParameterCodeWindow> picker_;
};

}  // namespace kelvas::testing
