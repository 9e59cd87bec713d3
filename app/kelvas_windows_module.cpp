// SPDX-License-Identifier: Apache-2.0
// kelvas-windows.so: the windows of kelvas, loaded by the program once its
// command line asks for them.
#include <QApplication>
#include <QIcon>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <string>
#include <type_traits>

#include "app/windows_module.h"
#include "core/safe_file.h"
#include "ui/application.h"
#include "ui/main_window.h"
#include "ui/qt_platform.h"

extern "C" __attribute__((visibility("default"))) int kelvas_run_windows(int* argc, char** argv,
                                                                         const char* formFile) {
    // A session that ends while a form is being saved leaves no temporary.
    kelvas::RemoveTemporaryFilesOnSignals();
    QApplication qtApp(*argc, argv);
    QApplication::setApplicationName("KELVAS");
    QApplication::setApplicationVersion(KELVAS_VERSION);
    // So that the desktop shows the windows under the menu entry's icon.
    QGuiApplication::setDesktopFileName("org.example.orvik.kelvas");
    QApplication::setWindowIcon(QIcon(":/logo.png"));
    // The program keeps nothing between runs. Qt's own file dialog would keep
    // its history in the user's settings; they go to a folder that lives only
    // as long as this run.
    QTemporaryDir runSettings;
    if (runSettings.isValid()) {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, runSettings.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, runSettings.path());
    }
    kelvas::ui::QtPlatform platform;
    kelvas::ui::Application app(platform);
    app.Main().show();
    if (*formFile != '\0') {
        // Once the main window is up, so that Open's messages stand over it.
        QTimer::singleShot(0, &app.Main(), [&app, file = std::string(formFile)] {
            app.Main().Commands().OpenFile(file);
        });
    }
    return QApplication::exec();
}

// The entry's type is the one the program looks it up by.
static_assert(std::is_same_v<decltype(&kelvas_run_windows), kelvas::app::WindowsModuleEntry>);
