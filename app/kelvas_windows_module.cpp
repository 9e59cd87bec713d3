// SPDX-License-Identifier: Apache-2.0
// kelvas-windows.so: the windows of kelvas, loaded by the program once its
// command line asks for them.
#include <dlfcn.h>

#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QSettings>
#include <QTimer>
#include <string>
#include <system_error>
#include <thread>
#include <type_traits>

#include "app/windows_module.h"
#include "core/memory_reserve.h"
#include "core/temp_registry.h"
#include "ui/application.h"
#include "ui/command_guard.h"
#include "ui/guarded_application.h"
#include "ui/main_window.h"
#include "ui/page_widgets.h"
#include "ui/qt_platform.h"
#include "ui/window_readiness.h"

namespace {

// A path under which no settings file can be made: the character device.
constexpr const char* kNoSettingsFolder = "/dev/null";

// Qt's font database reads the system's font configuration the first time a
// widget measures its text, which on a desktop's hundreds of fonts is the
// largest single piece of work before the main window can be mapped. The
// configuration does not depend on Qt: it is read on a thread of its own
// while the toolkit connects to the display, and Qt's own call later finds
// it read. Only where Qt's font database is the one that uses it (the
// library is loaded with Qt): then the call is the library's own, which is
// safe on any thread.
std::jthread ReadFontConfiguration() {
    void* library = dlopen("libfontconfig.so.1", RTLD_NOW | RTLD_NOLOAD);
    if (library == nullptr) return {};
    using Init = int (*)();
    auto init = reinterpret_cast<Init>(dlsym(library, "FcInit"));
    if (init == nullptr) {
        dlclose(library);
        return {};
    }
    try {
        return std::jthread([library, init] {
            init();
            dlclose(library);
        });
    } catch (const std::system_error&) {
        // No thread to be had: Qt reads it itself.
        dlclose(library);
        return {};
    }
}

// The menu bar's own icons are read by Qt's image reader, which first loads
// every image plugin of the system (one with an SVG library) to ask each
// whether the file is theirs: they are loaded on a thread while the main
// window is built. Qt's plugin loader is safe on any thread and gives the
// plugins to the main thread. Where no thread is to be had, the first image
// read loads them itself.
std::jthread LoadImagePlugins() {
    try {
        return std::jthread([] { QImageReader::supportedImageFormats(); });
    } catch (const std::system_error&) {
        return {};
    }
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int kelvas_run_windows(int* argc, char** argv,
                                                                         const char* formFile) {
    // A session that ends while a form is being saved leaves no temporary.
    kelvas::RemoveTemporaryFilesOnSignals();
    // So that a command that runs out of memory can still say so.
    kelvas::KeepMemoryForFailures();
    std::jthread fontConfiguration = ReadFontConfiguration();
    kelvas::ui::GuardedApplication qtApp(*argc, argv);
    // Before anything of Qt's measures text, which would read it a second time.
    if (fontConfiguration.joinable()) fontConfiguration.join();
    std::jthread imagePlugins = LoadImagePlugins();
    QApplication::setApplicationName("KELVAS");
    QApplication::setApplicationVersion(KELVAS_VERSION);
    // So that the desktop shows the windows under the menu entry's icon.
    QGuiApplication::setDesktopFileName("org.example.orvik.kelvas");
    QApplication::setWindowIcon(QIcon(kelvas::ui::LogoPixmap()));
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
    if (imagePlugins.joinable()) imagePlugins.join();
    app.Main().show();
    // Its backing store's memory is asked for while the window manager maps it.
    kelvas::ui::ReadyBackingStore(app.Main());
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
