// SPDX-License-Identifier: Apache-2.0
#pragma once
// The platform of the window benchmarks: by default a screen on which a map
// window is 1920 x 1080 (0.8 of 2400 x 1350), and no one to answer messages.

#include <string>

#include "ui/ui_platform.h"

namespace kelvas::bench {

class BenchPlatform : public ui::UiPlatform {
  public:
    explicit BenchPlatform(ScreenInfo screen = {2400, 1350, 96, 96}) : screen_(screen) {}

    Answer ShowMessage(const Message&) override { return Answer::Ok; }
    std::string InputBox(const std::string&, const std::string&, const std::string&) override {
        return {};
    }
    FileDialogResult ShowOpenDialog(const FileDialogRequest&) override { return {}; }
    FileDialogResult ShowSaveDialog(const FileDialogRequest&) override { return {}; }
    void SetBusy(bool) override {}
    Moment Now() override { return {}; }
    ScreenInfo Screen() override { return screen_; }
    int ShowPrintDialog(QPrinter&) override { return 0; }

  private:
    ScreenInfo screen_;
};

}  // namespace kelvas::bench
