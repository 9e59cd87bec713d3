// SPDX-License-Identifier: Apache-2.0
// What a key typed into a page costs: the key's whole way through the field,
// the record, the page's checks and back to the screen, in the page's own
// window, with the field already holding a long text. Target: under one
// 60 Hz frame (16 ms) of CPU a key, in a narrative of 64 KB, also as one
// paragraph. Yardstick: a bare box of the same size holding the same text.
//
// Run it on a display (DISPLAY=:N, an Xvfb will do); the times are the
// process's CPU, all its threads.
//
// Each round types a letter at the narrative's end and takes it back with
// Backspace, so the text keeps its length; the time is per key.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <memory>
#include <string>

#include "bench/bench_platform.h"
#include "core/cruise_form.h"
#include "ui/application.h"
#include "ui/page_window.h"
#include "ui/ui_platform.h"

namespace {

using namespace kelvas;

using bench::BenchPlatform;

// The page windows as on a 1920 x 1080 screen; the page checks show no
// message for a narrative.
const ScreenInfo kScreen{1920, 1080, 96, 96};

void Key(QWidget* widget, int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &release);
}

// A narrative of `bytes` bytes as a user writes one: sentences, some lines.
std::string Narrative(std::size_t bytes, bool lineBreaks) {
    const std::string sentence = "Stations were occupied along the section as planned. ";
    std::string text;
    while (text.size() < bytes) {
        text += sentence;
        if (lineBreaks && text.size() % 700 < sentence.size()) text += "\r\n";
    }
    text.resize(bytes);
    return text;
}

void BM_TypeIntoNarrative(benchmark::State& state) {
    BenchPlatform platform(kScreen);
    ui::Application app(platform);
    app.ShowPage(1);
    auto* narrative = qobject_cast<QPlainTextEdit*>(app.Page(1).FieldWidget(kNarrative.index));
    app.Form().SetText(kNarrative,
                       Narrative(static_cast<std::size_t>(state.range(0)), state.range(1) != 0));
    narrative->setFocus();
    narrative->moveCursor(QTextCursor::End);
    QApplication::processEvents();
    for (auto _ : state) {
        Key(narrative, Qt::Key_A, "a");
        Key(narrative, Qt::Key_Backspace, "");
        // What the screen gets of it: the layout and paint the keys caused.
        QApplication::processEvents();
    }
    state.counters["cpu_per_key"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 2,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// The yardstick: a bare box of the same size and font with the same text,
// no record, no checks behind it.
void BM_TypeIntoBareBox(benchmark::State& state) {
    BenchPlatform platform(kScreen);
    ui::Application app(platform);
    app.ShowPage(1);
    QWidget* narrative = app.Page(1).FieldWidget(kNarrative.index);
    QPlainTextEdit bare(narrative->parentWidget());
    bare.setGeometry(narrative->geometry());
    QFont font = narrative->font();
    font.setStyleStrategy(state.range(2) != 0 ? QFont::PreferNoShaping : QFont::PreferDefault);
    bare.setFont(font);
    bare.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    bare.setPlainText(QString::fromStdString(
        Narrative(static_cast<std::size_t>(state.range(0)), state.range(1) != 0)));
    bare.show();
    bare.setFocus();
    bare.moveCursor(QTextCursor::End);
    QApplication::processEvents();
    for (auto _ : state) {
        Key(&bare, Qt::Key_A, "a");
        Key(&bare, Qt::Key_Backspace, "");
        QApplication::processEvents();
    }
    state.counters["cpu_per_key"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 2,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// Last argument: 1 for the narrative's own font, which skips shaping; 0 for
// the shaping a box does by default.
BENCHMARK(BM_TypeIntoBareBox)
    ->ArgsProduct({{64 << 10}, {0}, {0, 1}})
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

// Arguments: the narrative's bytes, and 1 for a text in paragraphs, 0 for one
// paragraph, as every narrative is once saved and opened again.
BENCHMARK(BM_TypeIntoNarrative)
    ->ArgsProduct({{1 << 10, 16 << 10, 64 << 10}, {1, 0}})
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QApplication qtApp(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
