// SPDX-License-Identifier: Apache-2.0
#pragma once
// The one interface through which the program asks the user anything or
// learns anything about the machine: message boxes, the input box, the file
// dialogs, the hourglass, today's date and the screen size.
//
// The windows use a Qt implementation; tests use a scripted one that records
// every message and answers from a queue; kelvas-cli uses one that prints.
// Texts are UTF-8; a line break inside a message is CR LF, as in the files.

#include <string>

#include "core/date.h"

namespace kelvas {

enum class Buttons { Ok, YesNo, OkCancel };
enum class Answer { Ok, Yes, No, Cancel };
enum class Icon { None, Stop };

struct Message {
    std::string title;
    std::string text;
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
    // The button that Enter presses; Ok for Buttons::Ok, Yes unless stated.
    Answer defaultAnswer = Answer::Ok;
};

// The title every message of the program carries unless it names another.
inline constexpr const char* kAppTitle = "KELVAS";

// An OK message with the program's title.
Message Notice(std::string text, std::string title = kAppTitle);
// A Yes/No question with the program's title, Yes the default.
Message Question(std::string text, std::string title = kAppTitle);
// A question whose Yes throws unsaved edits away: No is the default, so
// that Enter keeps the work.
Message DiscardQuestion(std::string text);

struct FileDialogRequest {
    // The filter as "description|pattern", e.g. "Talven Files (TLV??.our)|TLV??.our".
    std::string filter;
    // A bare file name offered in the dialog; empty to offer `lastFile`.
    std::string presetName;
    // The file last read or written: the dialog starts in its directory.
    // Empty before any was, and the dialog starts in the working directory.
    std::string lastFile;
    // Whether an empty presetName offers `lastFile`; a dialog for another
    // kind of file (a track beside a form) offers no name then.
    bool offerLastFile = true;
};

struct FileDialogResult {
    int error = 0;     // 0, or kErrDialogCancelled when the user cancelled
    std::string path;  // the chosen path, used unchanged
};

// The screen as the layout sees it: pixels and logical dots per inch.
struct ScreenInfo {
    int widthPx = 800;
    int heightPx = 600;
    double dpiX = 96.0;
    double dpiY = 96.0;

    double WidthTwips() const { return widthPx * 1440.0 / dpiX; }
    double HeightTwips() const { return heightPx * 1440.0 / dpiY; }
    double TwipsToPxX(double twips) const { return twips * dpiX / 1440.0; }
    double TwipsToPxY(double twips) const { return twips * dpiY / 1440.0; }
    double PxToTwipsX(double px) const { return px * 1440.0 / dpiX; }
    double PxToTwipsY(double px) const { return px * 1440.0 / dpiY; }
};

class Platform {
  public:
    virtual ~Platform() = default;

    // Shows a modal message box and returns the button pressed.
    virtual Answer ShowMessage(const Message& message) = 0;

    // Shows a modal input box; Cancel returns an empty text.
    virtual std::string InputBox(const std::string& prompt, const std::string& title,
                                 const std::string& defaultText) = 0;

    virtual FileDialogResult ShowOpenDialog(const FileDialogRequest& request) = 0;
    virtual FileDialogResult ShowSaveDialog(const FileDialogRequest& request) = 0;

    // The screen-wide hourglass pointer, on while a long command runs.
    virtual void SetBusy(bool busy) = 0;

    // The clock: the one place the program learns what time it is.
    virtual Moment Now() = 0;
    // Today where the user is: what the page checks compare with.
    Date Today() { return LocalDateAt(Now()); }
    // Today in UTC: the date stamp of a CSR XML record.
    Date TodayUtc() { return UtcDateAt(Now()); }

    virtual ScreenInfo Screen() = 0;
};

}  // namespace kelvas
