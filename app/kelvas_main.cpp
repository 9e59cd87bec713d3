// SPDX-License-Identifier: Apache-2.0
// main() of the windowed program.
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTimer>
#include <cstdio>

#include "core/temp_registry.h"
#include "ui/application.h"
#include "ui/command_guard.h"
#include "ui/guarded_application.h"
#include "ui/main_window.h"
#include "ui/qt_platform.h"
#include "ui/start_arguments.h"

namespace {

// A path under which no settings file can be made: the character device.
constexpr const char* kNoSettingsFolder = "/dev/null";

QStringList RawArguments(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// Ends the program when the command line asks for no window.
void AnswerWithoutWindow(const kelvas::ui::StartRequest& request) {
    using Action = kelvas::ui::StartRequest::Action;
    if (request.action == Action::Run) return;
    const QByteArray text = request.text.toLocal8Bit();
    std::fputs(text.constData(), request.action == Action::Print ? stdout : stderr);
    std::exit(request.action == Action::Print ? 0 : request.exitCode);
}

}  // namespace

int main(int argc, char** argv) {
    // --help and --version answer before the toolkit starts, so they work
    // without a display too.
    AnswerWithoutWindow(
        kelvas::ui::ReadStartArguments(RawArguments(argc, argv), KELVAS_VERSION, false));
    // A session that ends while a form is being saved leaves no temporary.
    kelvas::RemoveTemporaryFilesOnSignals();
    kelvas::ui::GuardedApplication qtApp(argc, argv);
    QApplication::setApplicationName("KELVAS");
    QApplication::setApplicationVersion(KELVAS_VERSION);
    // So that the desktop shows the windows under the menu entry's icon.
    QGuiApplication::setDesktopFileName("org.example.orvik.kelvas");
    QApplication::setWindowIcon(QIcon(":/logo.png"));
    const kelvas::ui::StartRequest request =
        kelvas::ui::ReadStartArguments(QApplication::arguments(), KELVAS_VERSION, true);
    AnswerWithoutWindow(request);
    // The program keeps nothing between runs. Qt's own file dialog would keep
    // its history in the user's settings; they go nowhere, a path no file can
    // be made under, so that nothing is left behind, whether the program
    // ends by Exit or by a signal. The dialogs start where the form last
    // read or written is all the same.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, kNoSettingsFolder);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, kNoSettingsFolder);
    kelvas::ui::QtPlatform platform;
    qtApp.SetPlatform(&platform);
    kelvas::ui::Application app(platform);
    app.Main().show();
    if (!request.formFile.isEmpty()) {
        // Once the main window is up, so that Open's messages stand over it.
        // Named absolutely, so that the dialogs later start in its directory.
        QTimer::singleShot(0, &app.Main(), [&app, &platform, file = request.formFile] {
            kelvas::ui::RunGuarded(platform, [&] {
                const QString path = QFileInfo(file).absoluteFilePath();
                app.Main().Commands().OpenFile(QFile::encodeName(path).toStdString());
            });
        });
    }
    return QApplication::exec();
}
