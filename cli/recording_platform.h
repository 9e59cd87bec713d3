// SPDX-License-Identifier: Apache-2.0
#pragma once
// The platform of the batch commands: nobody is there to answer, so every
// message is written down in order and answered with OK.

#include <string>
#include <vector>

#include "core/platform.h"

namespace kelvas::cli {

class RecordingPlatform : public Platform {
  public:
    Answer ShowMessage(const Message& message) override;
    std::string InputBox(const std::string&, const std::string&, const std::string&) override {
        return {};
    }
    FileDialogResult ShowOpenDialog(const FileDialogRequest&) override;
    FileDialogResult ShowSaveDialog(const FileDialogRequest&) override;
    void SetBusy(bool) override {}
    Moment Now() override;
    ScreenInfo Screen() override { return {}; }

    std::vector<Message> messages;
};

}  // namespace kelvas::cli
