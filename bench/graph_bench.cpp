// The graph's drawing costs: a full repaint with 16000 stored samples on a
// 1200 x 800 client area, a repaint after the time axis changed, and one
// live sample with 100 and with 16000 samples stored, the paint event that
// shows it included. Beside them, in the same run, two anchors drawing the
// same points on an image of the same size: plain QPainter drawing the same
// picture (fill, frame, dotted grid, four labels, one polyline), and
// QCustomPlot when it was found at build time. Runs on the offscreen
// platform, 7 interleaved repetitions unless the command line says
// otherwise, and prints the ratios of the medians.

#include "testsupport/fake_modules.h"
#include "app/main_window.h"
#include "graph/graph_view.h"
#include "testsupport/scripted_desktop.h"
#include "testsupport/real6_literals.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#ifdef QUORVANE_BENCH_QCUSTOMPLOT
#include <qcustomplot.h>
#endif

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1200;
constexpr int kHeight = 800;
constexpr std::size_t kSamples = 16000;

// The noisy curve across the default axes (0..100 s, -1..1 V).
long double CurveTime(std::size_t i, std::size_t count)
{
    return 100.0L * (i + 1) / (count + 1);
}

long double CurvePotential(long double t)
{
    return 0.6L * std::sin(t / 7.0L) + 0.05L * std::sin(t * 13.0L);
}

// Delivers the window's pending update now, as the event loop does a moment
// later: the paint events of what was marked for painting, and the flush.
void ShowPendingUpdate(QWidget& window)
{
    QApplication::sendPostedEvents();
    QEvent request(QEvent::UpdateRequest);
    QApplication::sendEvent(&window, &request);
}

// A main window whose client area is 1200 x 800, holding `count` samples.
struct GraphFixture {
    explicit GraphFixture(std::size_t count)
    {
        window = std::make_unique<MainWindow>(modules.Modules(), desktop);
        window->resize(kWidth, kHeight);
        window->show();
        QApplication::processEvents();
        const QSize client = window->Client().size();
        window->resize(kWidth + (kWidth - client.width()), kHeight + (kHeight - client.height()));
        QApplication::processEvents();
        for (std::size_t i = 0; i < count; ++i) {
            const long double t = CurveTime(i, count);
            window->Document().AppendSample({R6(t), R6(CurvePotential(t))});
        }
        window->RepaintGraph();
        window->Client().Surface();
        ShowPendingUpdate(*window);
    }

    FakeModules modules;
    ScriptedDesktop desktop;
    std::unique_ptr<MainWindow> window;
};

void BM_RepaintGraph16000(benchmark::State& state)
{
    GraphFixture fixture(kSamples);
    MainWindow& window = *fixture.window;
    state.counters["client_w"] = window.Client().width();
    state.counters["client_h"] = window.Client().height();
    for (auto _ : state) {
        window.RepaintGraph();
        // The painter ends when the picture goes to the screen.
        benchmark::DoNotOptimize(window.Client().Surface().constBits());
    }
}
BENCHMARK(BM_RepaintGraph16000)->Unit(benchmark::kMillisecond)->MinTime(0.5);

// A repaint after the time axis changed, as after a zoom or a move of a
// followed run: the frame is drawn anew each time (argument 0: with the
// caches off).
void BM_RepaintAfterAxisChange16000(benchmark::State& state)
{
    GraphFixture fixture(kSamples);
    MainWindow& window = *fixture.window;
    window.View().SetCaching(state.range(0) != 0);
    const AxisTexts axes[2] = {AxisTexts::From("0 s", "100 s"), AxisTexts::From("0 s", "90 s")};
    int i = 0;
    for (auto _ : state) {
        window.Document().SetAxisTexts(axes[i++ % 2], std::nullopt);
        benchmark::DoNotOptimize(window.Client().Surface().constBits());
    }
}
BENCHMARK(BM_RepaintAfterAxisChange16000)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(0.5);

// The same picture with plain QPainter calls: the client area filled, the
// plot filled and framed, a dotted grid of 10 by 10, the four limit labels
// and the curve as one polyline, mapped to pixels on every drawing.
void BM_PlainQPainter16000(benchmark::State& state)
{
    std::vector<double> times(kSamples);
    std::vector<double> potentials(kSamples);
    for (std::size_t i = 0; i < kSamples; ++i) {
        times[i] = double(CurveTime(i, kSamples));
        potentials[i] = double(CurvePotential(times[i]));
    }
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    const QRect plot(70, 70, kWidth - 20 - 70, kHeight - 25 - 70);
    std::vector<QPoint> points(kSamples);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.fillRect(image.rect(), Qt::white);
        painter.fillRect(plot, Qt::white);
        painter.setPen(QPen(Qt::black, 0));
        painter.drawRect(plot.adjusted(0, 0, -1, -1));
        painter.setPen(QPen(Qt::gray, 0, Qt::DotLine));
        painter.setBackgroundMode(Qt::OpaqueMode);
        painter.setBackground(Qt::white);
        for (int i = 1; i < 10; ++i) {
            const int x = plot.left() + int(std::lround(i * plot.width() / 10.0));
            const int y = plot.top() + int(std::lround(i * plot.height() / 10.0));
            painter.drawLine(x, plot.top() + 1, x, plot.bottom());
            painter.drawLine(plot.left() + 1, y, plot.right(), y);
        }
        painter.setPen(Qt::black);
        painter.drawText(QRect(plot.left(), plot.bottom(), 60, 20), Qt::AlignLeft, QStringLiteral("0"));
        painter.drawText(QRect(plot.right() - 60, plot.bottom(), 60, 20), Qt::AlignRight,
                         QStringLiteral("100"));
        painter.drawText(QRect(0, plot.bottom() - 10, 68, 20), Qt::AlignRight, QStringLiteral("-1000mV"));
        painter.drawText(QRect(0, plot.top() - 10, 68, 20), Qt::AlignRight, QStringLiteral("1000mV"));
        const double xScale = plot.width() / 100.0;
        const double yScale = plot.height() / 2.0;
        for (std::size_t i = 0; i < kSamples; ++i)
            points[i] = QPoint(plot.left() + int(std::lround(times[i] * xScale)),
                               plot.bottom() - int(std::lround((potentials[i] + 1.0) * yScale)));
        painter.setClipRect(plot);
        painter.setPen(QPen(Qt::red, 0));
        painter.drawPolyline(points.data(), int(points.size()));
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_PlainQPainter16000)->Unit(benchmark::kMillisecond)->MinTime(0.5);

#ifdef QUORVANE_BENCH_QCUSTOMPLOT
// QCustomPlot (adaptive sampling on, as it comes) rendering the same points
// on an image of the same size: layout, axes, grid, labels and the graph.
void BM_QCustomPlot16000(benchmark::State& state)
{
    QCustomPlot plot;
    plot.resize(kWidth, kHeight);
    QVector<double> times(static_cast<qsizetype>(kSamples));
    QVector<double> potentials(static_cast<qsizetype>(kSamples));
    for (std::size_t i = 0; i < kSamples; ++i) {
        times[qsizetype(i)] = double(CurveTime(i, kSamples));
        potentials[qsizetype(i)] = double(CurvePotential(times[qsizetype(i)]));
    }
    QCPGraph* graph = plot.addGraph();
    graph->setData(times, potentials, true);
    graph->setPen(QPen(Qt::red, 0));
    plot.xAxis->setRange(0, 100);
    plot.yAxis->setRange(-1, 1);
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        QCPPainter painter(&image);
        plot.toPainter(&painter, kWidth, kHeight);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_QCustomPlot16000)->Unit(benchmark::kMillisecond)->MinTime(0.5);
#endif

// One tick's drawing: the segment through the run's context, then the paint
// event that shows what changed.
void BM_LivePlotSample(benchmark::State& state)
{
    GraphFixture fixture(static_cast<std::size_t>(state.range(0)));
    MainWindow& window = *fixture.window;
    window.BeginRunDrawing();
    ShowPendingUpdate(window);
    long double t = 0;
    for (auto _ : state) {
        t = t >= 99.0L ? 0.5L : t + 0.0625L;
        window.PlotRunSample(R6(t), R6(0.6L * std::sin(t / 7.0L)));
        ShowPendingUpdate(window);
    }
    window.EndRunDrawing();
}
BENCHMARK(BM_LivePlotSample)->Arg(100)->Arg(16000)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

// The console report, and the medians kept for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.aggregate_name != "median")
                continue;
            const double unit = benchmark::GetTimeUnitMultiplier(run.time_unit);
            std::string name = run.run_name.function_name;
            if (!run.run_name.args.empty())
                name += "/" + run.run_name.args;
            realSeconds_[name] = run.GetAdjustedRealTime() / unit;
            cpuSeconds_[name] = run.GetAdjustedCPUTime() / unit;
        }
    }

    void PrintRatios() const
    {
        std::printf("\nRatios of the medians (real time; the tick also in CPU time):\n");
        Ratio("repaint / plain QPainter", "BM_RepaintGraph16000", "BM_PlainQPainter16000", realSeconds_);
        Ratio("repaint / QCustomPlot", "BM_RepaintGraph16000", "BM_QCustomPlot16000", realSeconds_);
        Ratio("axis change / QCustomPlot", "BM_RepaintAfterAxisChange16000/1", "BM_QCustomPlot16000",
              realSeconds_);
        Ratio("axis change / without caches", "BM_RepaintAfterAxisChange16000/1",
              "BM_RepaintAfterAxisChange16000/0", realSeconds_);
        Ratio("tick 16000 / tick 100", "BM_LivePlotSample/16000", "BM_LivePlotSample/100", realSeconds_);
        Ratio("tick 16000 / tick 100 (CPU)", "BM_LivePlotSample/16000", "BM_LivePlotSample/100",
              cpuSeconds_);
    }

private:
    static void Ratio(const char* label, const std::string& top, const std::string& bottom,
                      const std::map<std::string, double>& seconds)
    {
        const auto a = seconds.find(top);
        const auto b = seconds.find(bottom);
        if (a == seconds.end() || b == seconds.end() || b->second <= 0)
            return;
        std::printf("  %-30s %6.2f  (%.4g ms / %.4g ms)\n", label, a->second / b->second,
                    a->second * 1e3, b->second * 1e3);
    }

    std::map<std::string, double> realSeconds_;
    std::map<std::string, double> cpuSeconds_;
};

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // Medians of 7 interleaved repetitions unless the command line asks
    // otherwise (a later flag wins).
    std::vector<char*> arguments(argv, argv + argc);
    static char repetitions[] = "--benchmark_repetitions=7";
    static char interleaving[] = "--benchmark_enable_random_interleaving=true";
    static char aggregatesOnly[] = "--benchmark_report_aggregates_only=true";
    arguments.insert(arguments.begin() + 1, {repetitions, interleaving, aggregatesOnly});
    int count = int(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
