// SPDX-License-Identifier: Apache-2.0
// The batch commands' platform.
#include "cli/recording_platform.h"

#include <chrono>

#include "core/error_numbers.h"

namespace kelvas::cli {

// Stands in for a user: it stores messages in call order, answers Yes to yes/no questions and Ok
// to others, and cancels file dialogs. RunExport takes a non-empty list as the form's warning.
Answer RecordingPlatform::ShowMessage(const Message& message) {
    messages.push_back(message);
    return message.buttons == Buttons::YesNo ? Answer::Yes : Answer::Ok;
}

FileDialogResult RecordingPlatform::ShowOpenDialog(const FileDialogRequest&) {
    return {kErrDialogCancelled, {}};
}

FileDialogResult RecordingPlatform::ShowSaveDialog(const FileDialogRequest&) {
    return {kErrDialogCancelled, {}};
}

Moment RecordingPlatform::Now() {
    return std::chrono::system_clock::now();
}

}  // namespace kelvas::cli
