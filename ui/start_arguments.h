// SPDX-License-Identifier: Apache-2.0
#pragma once
// What the windowed program is asked at start-up: a form file to open, or its
// usage or version printed instead of a window.

#include <QString>
#include <QStringList>

namespace kelvas::ui {

struct StartRequest {
    enum class Action {
        Run,    // open the windows (and `formFile`, when one is named)
        Print,  // print `text` on standard output and end with 0
        Fail,   // print `text` on standard error and end with `exitCode`
    };
    Action action = Action::Run;
    QString text;
    int exitCode = 0;
    QString formFile;
};

// Reads the command line (`arguments` includes the program name). With
// `strict` false, only --help and --version are answered and anything else
// is left for the strict pass, so that they work before the toolkit (and a
// display) is there; the strict pass, over the arguments the toolkit left,
// also refuses unknown options and more than one file.
StartRequest ReadStartArguments(const QStringList& arguments, const QString& version, bool strict);

}  // namespace kelvas::ui
