// SPDX-License-Identifier: Apache-2.0
#pragma once
// The scripted platform for window tests: the scripted messages and dialogs,
// plus a print dialog that either prints to a PDF file or is cancelled.

#include <QPrinter>
#include <QString>
#include <deque>
#include <optional>

#include "support/scripted_platform.h"
#include "ui/ui_platform.h"

namespace kelvas::testing {

class ScriptedUiPlatform : public ScriptedPlatformT<ui::UiPlatform> {
  public:
    ~ScriptedUiPlatform() override {
        for (std::size_t i = 0; i < printAnswers_.size(); ++i) {
            ADD_FAILURE() << "expected print dialog never came";
        }
    }

    // The next print dialog prints to this PDF file.
    void ExpectPrintDialog(std::string pdfPath) { printAnswers_.push_back(std::move(pdfPath)); }
    // The next print dialog is cancelled.
    void ExpectPrintDialogCancelled() { printAnswers_.push_back(std::nullopt); }

    int ShowPrintDialog(QPrinter& printer) override {
        if (printAnswers_.empty()) {
            ADD_FAILURE() << "unexpected print dialog";
            return kErrDialogCancelled;
        }
        std::optional<std::string> answer = printAnswers_.front();
        printAnswers_.pop_front();
        if (!answer) return kErrDialogCancelled;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(*answer));
        return 0;
    }

  private:
    std::deque<std::optional<std::string>> printAnswers_;
};

}  // namespace kelvas::testing
