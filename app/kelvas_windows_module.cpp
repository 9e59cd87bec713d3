// SPDX-License-Identifier: Apache-2.0
// kelvas-windows.so: the windows of kelvas, loaded by the program once its
// command line asks for them.
#include <QApplication>
#include <QIcon>
#include <QSettings>
#include <QTimer>
#include <string>
#include <type_traits>

#include "app/windows_module.h"
#include "core/memory_reserve.h"
#include "core/temp_registry.h"
#include "ui/application.h"
#include "ui/command_guard.h"
#include "ui/guarded_application.h"
#include "ui/main_window.h"
#include "ui/qt_platform.h"

namespace {

// A path under which no settings file can be made: the character device.
constexpr const char* kNoSettingsFolder = "/dev/null";

}  // namespace

extern "C" __attribute__((visibility("default"))) int kelvas_run_windows(int* argc, char** argv,
                                                                         const char* formFile) {
    // A session that ends while a form is being saved leaves no temporary.
    kelvas::RemoveTemporaryFilesOnSignals();
    // So that a command that runs out of memory can still say so.
    kelvas::KeepMemoryForFailures();
    kelvas::ui::GuardedApplication qtApp(*argc, argv);
    QApplication::setApplicationName("KELVAS");
    QApplication::setApplicationVersion(KELVAS_VERSION);
    // So that the desktop shows the windows under the menu entry's icon.
    QGuiApplication::setDesktopFileName("org.example.orvik.kelvas");
    QApplication::setWindowIcon(QIcon(":/logo.png"));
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
    if (*formFile != '\0') {
        // Once the main window is up, so that Open's messages stand over it.
        QTimer::singleShot(0, &app.Main(), [&app, &platform, file = std::string(formFile)] {
            kelvas::ui::RunGuarded(platform, [&] { app.Main().Commands().OpenFile(file); });
        });
    }
    return QApplication::exec();
}

// The entry's type is the one the program looks it up by.
static_assert(std::is_same_v<decltype(&kelvas_run_windows), kelvas::app::WindowsModuleEntry>);
