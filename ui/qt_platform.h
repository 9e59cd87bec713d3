// SPDX-License-Identifier: Apache-2.0
#pragma once
// The platform on a real desktop: Qt's message boxes and dialogs.

#include <QString>

#include "ui/ui_platform.h"

class QWidget;

namespace kelvas::ui {

class QtPlatform : public UiPlatform {
  public:
    Answer ShowMessage(const Message& message) override;
    std::string InputBox(const std::string& prompt, const std::string& title,
                         const std::string& defaultText) override;
    FileDialogResult ShowOpenDialog(const FileDialogRequest& request) override;
    FileDialogResult ShowSaveDialog(const FileDialogRequest& request) override;
    void SetBusy(bool busy) override;
    Moment Now() override;
    ScreenInfo Screen() override;
    int ShowPrintDialog(QPrinter& printer) override;

  private:
    bool busy_ = false;
};

// The width a window needs for the window manager to show `title` whole in
// its title bar, beside the bar's icon and buttons.
int TitleFitWidth(const QString& title, const QWidget& window);

// A text of ours with its CR LF breaks as a Qt widget shows them.
QString ToDisplay(const std::string& text);
// Qt text back to ours (UTF-8, unchanged otherwise).
std::string FromQt(const QString& text);

}  // namespace kelvas::ui
