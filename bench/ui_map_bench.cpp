// SPDX-License-Identifier: Apache-2.0
// What a Marsden map window costs the user who waits for it, measured the way
// the user meets it: a new window each round, from show() to its first frame
// on the screen (the paint into a new backing store, its flush and the
// server's round trip), a repaint of a window already up, a pointer move,
// and the memory each open map window holds beyond what a bare window of
// the same size needs. Targets: a first frame within 6.9 ms (one 144 Hz
// frame) at 1920 x 1080, a move under 1 ms, at most 4 MiB per map beyond the
// bare window.
//
// Run it on a display (bench/run_all.sh starts Xvfb with a window manager);
// without one it falls back to the off-screen platform and says so, and its
// times are then no screen's.
#include <benchmark/benchmark.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QLocale>
#include <QMainWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_platform.h"
#include "core/cruise_form.h"
#include "location/map_table.h"
#include "location/marsden_square.h"
#include "pages/form_rules.h"
#include "ui/application.h"
#include "ui/map_surface.h"
#include "ui/marsden_map_window.h"
#include "ui/window_readiness.h"

namespace {

using namespace kelvas;
using Clock = std::chrono::steady_clock;

using bench::BenchPlatform;

class NoWindows : public ui::WindowHub {
  public:
    ui::PageWindow& Page(int) override { std::abort(); }
    void ShowPage(int) override {}
    void OpenMap(const std::string&) override {}
    void ShowParameterPicker(int) override {}
    void ShowConverter() override {}
};

struct Context {
    BenchPlatform platform;
    CruiseForm form;
    FormRules rules{form, platform};
    NoWindows windows;
    ui::AppContext app{form, rules, platform, windows};
};

Context& Shared() {
    static Context context;
    return context;
}

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// CPU time the process has used, in ms: on a shared machine it counts what
// this program did, without the time it waited for a core.
double CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Waits until the server has carried out every request sent so far, the
// flush of a backing store included: then the frame is on the screen.
void RoundTrip() {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr) return;
    xcb_connection_t* connection = x11->connection();
    free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

bool OnScreen() {
    return qApp->nativeInterface<QNativeInterface::QX11Application>() != nullptr;
}

// Notes when a widget's paint event begins.
class PaintWatch : public QObject {
  public:
    explicit PaintWatch(QWidget* widget) { widget->installEventFilter(this); }
    bool Painted() const { return paints_ > 0; }
    int Paints() const { return paints_; }
    Clock::time_point FirstPaint() const { return first_; }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && paints_++ == 0) first_ = Clock::now();
        return false;
    }

  private:
    int paints_ = 0;
    Clock::time_point first_;
};

void WaitForPaint(const PaintWatch& watch) {
    // Blocks until events come, never spins: a spinning wait would take the
    // core that the paint and the X server need.
    QTimer giveUp;
    giveUp.start(5000);
    while (!watch.Painted() && giveUp.isActive()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

// Lets the window manager and Qt finish what follows a show (the frame
// extents, the window's fit to them), so the next round starts quiet.
void Settle(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    RoundTrip();
}

const MarsdenMap& Map(const std::string& key) {
    return *FindMarsdenMap(key);
}

// The yardstick of a map window: a bare window of the same size and kind,
// with a menu bar and a line edit.
QMainWindow* BareWindow(const QSize& size) {
    auto* window = new QMainWindow;
    window->menuBar()->addAction("Page 2");
    auto* centre = new QWidget;
    window->setCentralWidget(centre);
    auto* box = new QLineEdit(centre);
    box->setGeometry(400, 800, 300, 20);
    window->setFixedSize(size);
    return window;
}

// A new map window each round, as the menus open one: create it (the chart
// read and projected), show it, and wait until its first frame is on the
// screen. The time is show() to the frame; the parts are counters.
void BM_MapFirstFrame(benchmark::State& state, const std::string& key) {
    double create = 0, toPaint = 0, paintToScreen = 0, cpu = 0;
    int extraPaints = 0;
    QSize surfaceSize;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        auto* window = new ui::MarsdenMapWindow(Shared().app, key);
        const Clock::time_point created = Clock::now();
        PaintWatch watch(window->Surface());
        const double cpuBefore = CpuMs();
        window->show();
        // As the program shows every window it opens.
        ui::ReadyBackingStore(*window);
        WaitForPaint(watch);
        RoundTrip();
        const Clock::time_point onScreen = Clock::now();
        cpu += CpuMs() - cpuBefore;
        state.SetIterationTime(std::chrono::duration<double>(onScreen - created).count());
        create += Ms(created - start);
        toPaint += Ms(watch.FirstPaint() - created);
        paintToScreen += Ms(onScreen - watch.FirstPaint());
        Settle(40);
        extraPaints += watch.Paints() - 1;
        surfaceSize = window->Surface()->size();
        delete window;
        Settle(10);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["create_ms"] = create / n;
    state.counters["show_to_paint_ms"] = toPaint / n;
    state.counters["paint_to_screen_ms"] = paintToScreen / n;
    state.counters["show_to_screen_cpu_ms"] = cpu / n;
    state.counters["later_paints"] = extraPaints / n;
    state.counters["surface_w"] = surfaceSize.width();
    state.counters["surface_h"] = surfaceSize.height();
}

// The yardstick of a first frame: a bare window of a map window's size and
// kind, new each round, from show() to its first frame on the screen. What
// a map window takes beyond it is the map's own.
void BM_BareWindowFirstFrame(benchmark::State& state) {
    const QSize size = [] {
        ui::MarsdenMapWindow probe(Shared().app, "msa");
        return probe.size();
    }();
    for (auto _ : state) {
        QMainWindow* window = BareWindow(size);
        PaintWatch watch(window->centralWidget());
        const Clock::time_point start = Clock::now();
        window->show();
        WaitForPaint(watch);
        RoundTrip();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        Settle(40);
        delete window;
        Settle(10);
    }
}
BENCHMARK(BM_BareWindowFirstFrame)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

// Maps opened the way NextMap opens them, through the program's windows:
// the next map is shown, then the one before it closes. The program keeps
// the last closed window for the next map, so from the third map on each
// paints into a backing store that exists already.
void BM_MapNextMap(benchmark::State& state) {
    ui::Application program(Shared().platform);
    const std::vector<MarsdenMap>& maps = MarsdenMaps();
    std::size_t next = 0;
    QWidget* previous = nullptr;
    double toPaint = 0, paintToScreen = 0;
    for (auto _ : state) {
        const std::string& key = maps[next++ % maps.size()].key;
        const Clock::time_point start = Clock::now();
        program.OpenMap(key);
        auto* window = static_cast<ui::MarsdenMapWindow*>(program.MapWindow(key));
        PaintWatch watch(window->Surface());
        WaitForPaint(watch);
        RoundTrip();
        const Clock::time_point onScreen = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(onScreen - start).count());
        toPaint += Ms(watch.FirstPaint() - start);
        paintToScreen += Ms(onScreen - watch.FirstPaint());
        if (previous) previous->close();
        previous = window;
        Settle(40);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["open_to_paint_ms"] = toPaint / n;
    state.counters["paint_to_screen_ms"] = paintToScreen / n;
}

// The first map a user opens in a run, through the program's windows: the
// location page, which the maps open from, shown and left to settle (the
// program makes a map window ready meanwhile), then a map opened, from
// OpenMap to its first frame on the screen. A new program each round, and
// the last map of the table, not the one the window was made ready for.
void BM_FirstMapOfARun(benchmark::State& state) {
    const std::string& key = MarsdenMaps().back().key;
    double toPaint = 0, paintToScreen = 0;
    for (auto _ : state) {
        auto program = std::make_unique<ui::Application>(Shared().platform);
        program->ShowPage(2);
        Settle(300);
        const Clock::time_point start = Clock::now();
        program->OpenMap(key);
        auto* window = static_cast<ui::MarsdenMapWindow*>(program->MapWindow(key));
        PaintWatch watch(window->Surface());
        WaitForPaint(watch);
        RoundTrip();
        const Clock::time_point onScreen = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(onScreen - start).count());
        toPaint += Ms(watch.FirstPaint() - start);
        paintToScreen += Ms(onScreen - watch.FirstPaint());
        Settle(40);
        program.reset();
        Settle(10);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["open_to_paint_ms"] = toPaint / n;
    state.counters["paint_to_screen_ms"] = paintToScreen / n;
}
BENCHMARK(BM_FirstMapOfARun)->UseManualTime()->Iterations(12)->Unit(benchmark::kMillisecond);

// A whole repaint of a window that is up, ten stars on it, to the screen.
void BM_MapRepaint(benchmark::State& state, const std::string& key) {
    ui::MarsdenMapWindow window(Shared().app, key);
    PaintWatch watch(window.Surface());
    window.show();
    WaitForPaint(watch);
    Settle(60);
    for (int i = 0; i < 10; ++i) window.Surface()->AddStar({2.0 * i + 0.3, 1.5 * i});
    Settle(10);
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        window.Surface()->repaint();
        RoundTrip();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}

// The arithmetic and the text of one move, as the window does it.
void BM_MoveArithmeticAndText(benchmark::State& state) {
    const MarsdenMap& map = Map("msa");
    const std::string separator = QLocale().decimalPoint().toStdString();
    float x = 0;
    for (auto _ : state) {
        SquarePosition p = MapPointToSquare(x, 7.3f, map.westLongitude, map.baseLatitude, map.rows);
        benchmark::DoNotOptimize(FormatSquareReadout(p, separator));
        x = x > 23 ? 0 : x + 0.37f;
    }
}
BENCHMARK(BM_MoveArithmeticAndText);

// A whole pointer-move event through the window: grid units, square, the
// read-out text set into its box and painted.
void BM_PointerMoveEvent(benchmark::State& state) {
    ui::MarsdenMapWindow window(Shared().app, "msa");
    PaintWatch watch(window.Surface());
    window.show();
    WaitForPaint(watch);
    Settle(60);
    QWidget* surface = window.Surface();
    int px = 0;
    for (auto _ : state) {
        const QPointF at(px, 300);
        QMouseEvent move(QEvent::MouseMove, at, surface->mapToGlobal(at), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(surface, &move);
        window.Readout()->repaint();
        px = (px + 7) % surface->width();
    }
}
BENCHMARK(BM_PointerMoveEvent)->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_MapNextMap)->UseManualTime()->Iterations(24)->Unit(benchmark::kMillisecond);

void RegisterMapWindows() {
    for (const MarsdenMap& map : MarsdenMaps()) {
        benchmark::RegisterBenchmark(("BM_MapFirstFrame/" + map.key).c_str(), BM_MapFirstFrame,
                                     map.key)
            ->UseManualTime()
            ->Iterations(20)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_MapRepaint/" + map.key).c_str(), BM_MapRepaint, map.key)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
}

// Resident memory of the process, shared memory (a backing store on X) included.
double ResidentMib() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

// What the process grew by since `before`, once `window` is up.
double OpenedMib(double before, QWidget* window, QWidget* painted) {
    PaintWatch watch(painted);
    window->show();
    WaitForPaint(watch);
    Settle(60);
    return ResidentMib() - before;
}

// Every map opened and kept open, one after another, each beside a bare
// window opened just before it; run before anything else, so that no freed
// memory of earlier rounds hides what a window takes.
void ReportMemory() {
    std::vector<std::unique_ptr<QWidget>> open;
    // What the first window of a run loads once (fonts, styles, the
    // connection's buffers) is no map's.
    {
        ui::MarsdenMapWindow probe(Shared().app, "msa");
        QMainWindow* first = BareWindow(probe.size());
        open.emplace_back(first);
        OpenedMib(ResidentMib(), first, first->centralWidget());
    }
    std::printf("%-6s %10s %10s %12s\n", "map", "map MiB", "bare MiB", "beyond MiB");
    double worst = 0;
    for (const MarsdenMap& map : MarsdenMaps()) {
        const double mapBefore = ResidentMib();
        auto* window = new ui::MarsdenMapWindow(Shared().app, map.key);
        open.emplace_back(window);
        const double mapMib = OpenedMib(mapBefore, window, window->Surface());
        const double bareBefore = ResidentMib();
        QMainWindow* bare = BareWindow(window->size());
        open.emplace_back(bare);
        const double bareMib = OpenedMib(bareBefore, bare, bare->centralWidget());
        const double beyond = mapMib - bareMib;
        worst = std::max(worst, beyond);
        std::printf("%-6s %10.2f %10.2f %12.2f\n", map.key.c_str(), mapMib, bareMib, beyond);
    }
    std::printf("most beyond a bare window: %.2f MiB (target 4)\n", worst);
    std::printf("resident with all %zu maps and their bare windows open: %.1f MiB\n\n",
                MarsdenMaps().size(), ResidentMib());
    open.clear();
    Settle(50);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (!OnScreen()) {
        std::printf("No X display: times are the off-screen platform's, no screen's.\n\n");
    }
    ReportMemory();
    RegisterMapWindows();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
