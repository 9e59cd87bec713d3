// SPDX-License-Identifier: Apache-2.0
// The yardstick of the window program's start-up: the least a Qt 6 Widgets
// program does to put a window on the screen. One window with a line of
// text, as large as the screen (the size of our main window), so that both
// fill a backing store of the same size.
#include <QApplication>
#include <QLabel>
#include <QScreen>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel window("A minimal Qt 6 Widgets program");
    window.setWindowTitle("minimal");
    window.resize(QGuiApplication::primaryScreen()->size());
    window.move(0, 0);
    window.show();
    return QApplication::exec();
}
