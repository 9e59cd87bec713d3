// SPDX-License-Identifier: Apache-2.0
// What a Marsden map costs per pointer move, per first paint at a new size
// and per repaint at full HD. Targets: a move under 1 ms, a first paint under
// 6.9 ms, a repaint under 8 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>

#include "core/cruise_form.h"
#include "location/map_table.h"
#include "location/marsden_square.h"
#include "pages/form_rules.h"
#include "ui/coastline_chart.h"
#include "ui/map_surface.h"
#include "ui/marsden_map_window.h"
#include "ui/ui_platform.h"

namespace {

using namespace kelvas;

// A screen whose maps are 1920 x 1080, and no one to answer messages.
class BenchPlatform : public ui::UiPlatform {
  public:
    Answer ShowMessage(const Message&) override { return Answer::Ok; }
    std::string InputBox(const std::string&, const std::string&, const std::string&) override {
        return {};
    }
    FileDialogResult ShowOpenDialog(const FileDialogRequest&) override { return {}; }
    FileDialogResult ShowSaveDialog(const FileDialogRequest&) override { return {}; }
    void SetBusy(bool) override {}
    Moment Now() override { return {}; }
    ScreenInfo Screen() override { return {2400, 1350, 96, 96}; }
    int ShowPrintDialog(QPrinter&) override { return 0; }
};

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
    ui::AppContext app{form, rules, platform, windows, {}, 0};
};

const MarsdenMap& Map(const char* key) {
    return *FindMarsdenMap(key);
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
// read-out text set into its box.
void BM_PointerMoveEvent(benchmark::State& state) {
    Context context;
    ui::MarsdenMapWindow window(context.app, "msa");
    window.show();
    QApplication::processEvents();
    QWidget* surface = window.Surface();
    int px = 0;
    for (auto _ : state) {
        const QPointF at(px, 300);
        QMouseEvent move(QEvent::MouseMove, at, surface->mapToGlobal(at), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(surface, &move);
        px = (px + 7) % surface->width();
    }
    state.counters["surface_px"] = surface->width() * surface->height();
}
BENCHMARK(BM_PointerMoveEvent)->Unit(benchmark::kMicrosecond);

// Every map at 1920 x 1080, each as a window's surface paints it: the first
// paint at a new size (projecting the chart and drawing the picture), and a
// repaint once the picture for that size exists. Target: a first paint under
// 6.9 ms, one frame at 144 Hz, so a live resize keeps up.
void BM_FirstPaint(benchmark::State& state, const std::string& key) {
    ui::MapSurface surface(Map(key.c_str()));
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    int shrink = 0;
    for (auto _ : state) {
        // Two sizes a pixel apart, so every paint meets a size that is new.
        surface.resize(1920 - shrink, 1080);
        QPainter painter(&image);
        surface.PaintSurface(painter, surface.rect());
        shrink = 1 - shrink;
    }
}

void BM_Repaint(benchmark::State& state, const std::string& key) {
    ui::MapSurface surface(Map(key.c_str()));
    surface.resize(1920, 1080);
    for (int i = 0; i < 10; ++i) surface.AddStar({2.0 * i + 0.3, 1.5 * i});
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter warm(&image);
        surface.PaintSurface(warm, surface.rect());
    }
    for (auto _ : state) {
        QPainter painter(&image);
        surface.PaintSurface(painter, surface.rect());
    }
}

void RegisterMapPaints() {
    for (const MarsdenMap& map : MarsdenMaps()) {
        benchmark::RegisterBenchmark(("BM_FirstPaint/" + map.key).c_str(), BM_FirstPaint, map.key)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_Repaint/" + map.key).c_str(), BM_Repaint, map.key)
            ->Unit(benchmark::kMillisecond);
    }
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    RegisterMapPaints();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
