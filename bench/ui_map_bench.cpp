// What a Marsden map costs per pointer move and per repaint at full HD.
// Targets: a move under 1 ms, a repaint under 8 ms.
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
    Date Today() override { return {}; }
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

// A full repaint of a map surface of 1920 x 1080 into an image, with stars,
// once the picture for that size exists.
void BM_FullRepaint(benchmark::State& state, const char* key) {
    ui::MapSurface surface(Map(key));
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
BENCHMARK_CAPTURE(BM_FullRepaint, north_atlantic, "msa")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FullRepaint, north_sea, "msg")->Unit(benchmark::kMillisecond);

// What a new size costs once: projecting the chart and drawing it whole.
void BM_PictureForNewSize(benchmark::State& state, const char* key) {
    const MarsdenMap& map = Map(key);
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    int grow = 0;
    for (auto _ : state) {
        ui::MapPicture picture(map, ui::CoastlineChart::ForMap(map), Qt::lightGray, Qt::black);
        QPainter painter(&image);
        picture.Paint(painter, QSize(1920 - grow, 1080));
        grow = (grow + 1) % 2;
    }
}
BENCHMARK_CAPTURE(BM_PictureForNewSize, north_atlantic, "msa")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PictureForNewSize, baltic, "msh")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
