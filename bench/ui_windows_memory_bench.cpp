// SPDX-License-Identifier: Apache-2.0
// The window program's memory with every window opened once, the way a user
// opens them: the main window, pages 1 to 4, the maps from page 2 and on
// through each map's NextMap (each closing the one before, as the item
// does), the North Sea and Baltic maps, the parameter-code picker and the
// converter; then, the worst case, all eight maps open at once. Resident
// memory after each, beside that of a minimal Qt 6 Widgets program with one
// window up (bench/startup/minimal_qt_window, started and measured by
// bench/startup/window_probe beside this program). Target: 120 MiB with
// every window opened once.
//
//   ui_windows_memory_bench        (needs a display, DISPLAY)
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <cstdio>
#include <fstream>
#include <string>

#include "bench/bench_platform.h"
#include "core/cruise_form.h"
#include "location/map_table.h"
#include "ui/application.h"
#include "ui/main_window.h"
#include "ui/marsden_map_window.h"
#include "ui/page_window.h"

namespace {

using namespace kelvas;

using bench::BenchPlatform;

double ResidentMib() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

// Lets every window that was shown paint and the window manager settle.
void Settle() {
    QEventLoop loop;
    QTimer::singleShot(150, &loop, &QEventLoop::quit);
    loop.exec();
}

void Report(const char* step) {
    Settle();
    std::printf("  %-46s %7.1f MiB\n", step, ResidentMib());
}

void Choose(QWidget* window, const char* action) {
    if (auto* item = window->findChild<QAction*>(action)) item->trigger();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication qtApp(argc, argv);
    BenchPlatform platform;
    ui::Application app(platform);
    std::printf("window program, resident memory as windows open:\n");
    app.Main().show();
    Report("main window");
    for (int page = 1; page <= 4; ++page) {
        app.ShowPage(page);
        Report(("page " + std::to_string(page)).c_str());
    }
    app.ShowPage(2);
    app.OpenMap("msa");
    Report("map msa, from page 2");
    // NextMap round the six ocean maps, back to the North Atlantic.
    std::string key = "msa";
    for (int step = 0; step < 6; ++step) {
        QWidget* map = app.MapWindow(key);
        Choose(map, "Next");
        for (const MarsdenMap& m : MarsdenMaps()) {
            if (app.MapWindow(m.key) && m.key != key) key = m.key;
        }
        Report(("NextMap to " + key).c_str());
    }
    Choose(app.MapWindow(key), "Nsea");
    Report("NorthSea");
    Choose(app.MapWindow("msg"), "natlantic");
    Choose(app.MapWindow("msa"), "Bsea");
    Report("BalticSea (through NorthAtlantic)");
    app.ShowParameterPicker(3);
    Report("parameter-code picker");
    app.ShowConverter();
    Report("converter");
    const double once = ResidentMib();
    for (const MarsdenMap& m : MarsdenMaps()) app.OpenMap(m.key);
    Report("all eight maps open at once");
    std::printf("every window opened once: %.1f MiB (target 120)\n", once);
    return 0;
}
