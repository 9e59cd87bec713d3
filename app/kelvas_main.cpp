// main() of the windowed program.
#include <QApplication>

#include "ui/application.h"
#include "ui/main_window.h"
#include "ui/qt_platform.h"

int main(int argc, char** argv) {
    QApplication qtApp(argc, argv);
    QApplication::setApplicationName("KELVAS");
    QApplication::setWindowIcon(QIcon(":/logo.png"));
    kelvas::ui::QtPlatform platform;
    kelvas::ui::Application app(platform);
    app.Main().show();
    return QApplication::exec();
}
