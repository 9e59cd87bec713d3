// main() of the windowed program.
#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include "core/safe_file.h"
#include "ui/application.h"
#include "ui/main_window.h"
#include "ui/qt_platform.h"

int main(int argc, char** argv) {
    // A session that ends while a form is being saved leaves no temporary.
    kelvas::RemoveTemporaryFilesOnSignals();
    QApplication qtApp(argc, argv);
    QApplication::setApplicationName("KELVAS");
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
    return QApplication::exec();
}
