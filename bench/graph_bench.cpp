// The graph's drawing costs: a full repaint with 16000 stored samples on a
// 1200 x 800 client area, and one live sample with 100 and with 16000
// samples stored. Runs on the offscreen platform.

#include "testsupport/fake_modules.h"
#include "app/main_window.h"
#include "testsupport/scripted_desktop.h"
#include "testsupport/real6_literals.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

// A main window whose client area is 1200 x 800, holding `count` samples of
// a noisy curve across the default axes (0..100 s, -1..1 V).
struct GraphFixture {
    explicit GraphFixture(std::size_t count)
    {
        window = std::make_unique<MainWindow>(modules.Modules(), desktop);
        window->resize(1200, 800);
        window->show();
        QApplication::processEvents();
        const QSize client = window->Client().size();
        window->resize(1200 + (1200 - client.width()), 800 + (800 - client.height()));
        QApplication::processEvents();
        for (std::size_t i = 0; i < count; ++i) {
            const long double t = 100.0L * (i + 1) / (count + 1);
            const long double p = 0.6L * std::sin(t / 7.0L) + 0.05L * std::sin(t * 13.0L);
            window->Document().AppendSample({R6(t), R6(p)});
        }
        window->RepaintGraph();
        window->Client().Surface();
    }

    FakeModules modules;
    ScriptedDesktop desktop;
    std::unique_ptr<MainWindow> window;
};

void BM_RepaintGraph16000(benchmark::State& state)
{
    GraphFixture fixture(16000);
    MainWindow& window = *fixture.window;
    state.counters["client_w"] = window.Client().width();
    state.counters["client_h"] = window.Client().height();
    for (auto _ : state) {
        window.RepaintGraph();
        // The painter ends when the picture goes to the screen.
        benchmark::DoNotOptimize(window.Client().Surface().constBits());
    }
}
BENCHMARK(BM_RepaintGraph16000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// One tick's drawing: the segment through the run's context, then the
// painter handed back as when the window shows the picture.
void BM_LivePlotSample(benchmark::State& state)
{
    GraphFixture fixture(static_cast<std::size_t>(state.range(0)));
    MainWindow& window = *fixture.window;
    window.BeginRunDrawing();
    long double t = 0;
    for (auto _ : state) {
        t = t >= 99.0L ? 0.5L : t + 0.0625L;
        window.PlotRunSample(R6(t), R6(0.6L * std::sin(t / 7.0L)));
        benchmark::DoNotOptimize(window.Client().Surface().constBits());
    }
    window.EndRunDrawing();
}
BENCHMARK(BM_LivePlotSample)->Arg(100)->Arg(16000)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
