// Measures how evenly a real run samples: the program on the simulated
// modules, 300 ticks at period 0.1 s with damping 50 (a 20 ms averaging
// window), then the spacing of the stored sample times and the time each
// tick spends outside its averaging window. Run by hand; prints figures.

#include "app/main_window.h"
#include "acquisition/run_timing.h"
#include "testsupport/scripted_desktop.h"
#include "devices/simulated_modules.h"
#include "acquisition/acquisition_state.h"

#include <QApplication>
#include <QTimer>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <vector>

namespace {

// Processor time of the calling thread alone, so work done in other threads does not count. Only
// the difference between two calls made on the same thread is meaningful.
double ThreadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// Times every tick of the window timer.
class TimedWindow : public MainWindow {
public:
    using MainWindow::MainWindow;
    // Both vectors hold seconds and gain one entry per tick, so equal indexes belong to the same
    // tick.
    std::vector<double> tickWall;
    std::vector<double> tickCpu;
    void OnTimerTick() override
    {
        // The wall clock is read first and last, so the wall time encloses the span over which
        // processor time is taken.
        const auto start = std::chrono::steady_clock::now();
        const double cpu = ThreadCpuSeconds();
        MainWindow::OnTimerTick();
        tickCpu.push_back(ThreadCpuSeconds() - cpu);
        tickWall.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
};

struct Stats {
    double mean = 0, deviation = 0, worst = 0;
};

Stats Spread(const std::vector<double>& values, double target)
{
    Stats s;
    for (double v : values)
        s.mean += v;
    s.mean /= double(values.size());
    for (double v : values) {
        s.deviation += (v - s.mean) * (v - s.mean);
        s.worst = std::max(s.worst, std::fabs(v - target));
    }
    s.deviation = std::sqrt(s.deviation / double(values.size()));
    return s;
}

}  // namespace

int main(int argc, char** argv)
{
    const int ticks = 300;
    QApplication application(argc, argv);
    const auto dir = std::filesystem::temp_directory_path() / "quorvane-run-spacing";
    std::filesystem::create_directories(dir);
    // Files written under relative names during the run land here and go away with the directory
    // at the end.
    std::filesystem::current_path(dir);

    SimulatedModuleSet modules;
    ScriptedDesktop desktop;
    TimedWindow window(modules.Modules(), desktop);
    window.resize(1200, 800);
    window.show();
    // The header is changed as a copy and handed back whole, before Run, so that the run starts
    // with the new period and damping.
    MeasurementHeader header = window.Document().Header();
    header.Period = *Real6::FromValue(0.1L);
    header.Damping = 50;
    window.Document().ReplaceHeader(header);

    window.Run();
    if (window.Acquisition().RunState != RUN_MEASURING) {
        for (const auto& call : desktop.calls)
            std::fprintf(stderr, "%s\n", call.text.toStdString().c_str());
        std::fprintf(stderr, "the run did not start\n");
        return 1;
    }
    const double cpuStart = ThreadCpuSeconds();
    std::vector<double> times;
    QTimer poll;
    // Looks for the end of the run from outside the tick, so the tick times stay free of it. The
    // polling does cost processor time, which counts in the figure for the time between ticks.
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (std::getenv("RUN_SPACING_TRACE"))
            std::fprintf(stderr, "state %d samples %zu ticks %zu interval %d\n",
                         int(window.Acquisition().RunState), window.Document().Series().Count(),
                         window.tickWall.size(), window.WindowTimer().interval());
        if (window.Document().Series().Count() >= std::size_t(ticks)) {
            window.Stop();
            poll.stop();
            // The times are copied out before Clear empties the document.
            for (const SamplePoint& point : window.Document().Series())
                times.push_back(double(point.Time.Value()));
            // Quitting closes the window, which would ask about the unsaved run.
            window.Document().Clear();
            application.quit();
        }
    });
    poll.start();
    application.exec();
    const double cpuTotal = ThreadCpuSeconds() - cpuStart;

    std::vector<double> spacing;
    for (std::size_t i = 1; i < times.size(); ++i)
        spacing.push_back(times[i] - times[i - 1]);
    const Stats s = Spread(spacing, 0.1);
    // Milliseconds become seconds here. The 50 must match the damping put into the header above,
    // or the wrong window is subtracted from each tick.
    const double window_s = AveragingWindowFor(50, header.Period) / 1000.0;
    std::vector<double> outside;
    for (double w : window.tickWall)
        outside.push_back(w - window_s);
    const Stats o = Spread(outside, 0.0);
    double tickCpu = 0;
    for (double c : window.tickCpu)
        tickCpu += c;
    long lost = 0;
    // A spacing is rounded to whole periods, and one period is the normal step: 0.304 s rounds to
    // 3 and counts 2 lost ticks, while 0.104 s rounds to 1 and counts none.
    for (double d : spacing)
        lost += std::lround(d / 0.1) - 1;

    std::printf("samples %zu, ticks %zu\n", times.size(), window.tickWall.size());
    std::printf("spacing: mean %.4f ms, std dev %.4f ms, worst deviation from 100 ms %.4f ms\n",
                s.mean * 1e3, s.deviation * 1e3, s.worst * 1e3);
    std::printf("lost ticks: %ld\n", lost);
    std::printf("tick wall time beyond the %.0f ms window: mean %.3f ms, worst %.3f ms\n",
                window_s * 1e3, o.mean * 1e3, o.worst * 1e3);
    // The total was taken on the thread that runs the event loop and the ticks, so subtracting the
    // ticks' share leaves the rest of that thread's work.
    std::printf("processor time between ticks (event loop, drawing to the screen): %.3f ms per tick\n",
                (cpuTotal - tickCpu) / double(window.tickWall.size()) * 1e3);
    // Steps out of the scratch directory first, since some systems refuse to remove the current
    // one.
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    std::filesystem::remove_all(dir);
    return 0;
}
