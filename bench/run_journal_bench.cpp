// The sampling tick with and without the run journal: the run controller's
// Tick on the fake modules, its sample stored into a document as the window
// stores it, the document keeping a journal in a scratch directory or none;
// and the document's store of one sample alone. The journal's flush runs
// from a timer outside the tick, so it is not in these figures.
// Run by hand: build-release/bench/run_journal_bench --benchmark_repetitions=7

#include "acquisition/run_controller.h"
#include "files/document.h"
#include "files/run_journal.h"
#include "testsupport/fake_modules.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <stdlib.h>

namespace {

namespace fs = std::filesystem;

// A directory of its own under the system's temporary one, removed at the end.
struct BenchDirectory {
    BenchDirectory()
    {
        std::string pattern = (fs::temp_directory_path() / "quorvane-bench-XXXXXX").string();
        path = ::mkdtemp(pattern.data()) ? fs::path(pattern) : fs::temp_directory_path();
    }
    ~BenchDirectory()
    {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    fs::path path;
};

// The window's side of a run, reduced to storing the sample into the document.
class StoringWindow : public RunInputs, public RunListener {
public:
    explicit StoringWindow(Document& document) : document_(document) {}

    Real6 Period() const override { return document_.Header().Period; }
    std::int16_t Damping() const override { return document_.Header().Damping; }
    std::uint8_t ConverterInput() const override { return 1; }
    bool StopAtMaxTime() const override { return false; }
    const AxisRange& TimeAxis() const override { return document_.TimeAxis(); }
    const AxisRange& PotentialAxis() const override { return document_.PotentialAxis(); }

    bool ConfirmFreshStart() override { return true; }
    void FreshRunStarting() override { document_.StartMeasurement("24.12.2026", "23:00:00"); }
    std::size_t SampleTaken(const SamplePoint& sample) override
    {
        document_.AppendSample(sample);
        return document_.Series().Count();
    }
    void DrawSample(Real6, Real6) override {}
    void RunEnding() override {}
    void ShowStatus(RunCell, const std::string&) override {}
    void ShowRunMessage(RunMessage) override {}
    void ShowInstrumentProblem(const std::string&) override {}

private:
    Document& document_;
};

// Fresh runs are started before the series fills (16000 samples end a run).
constexpr std::size_t kSamplesPerRun = 15000;

void BM_Tick(benchmark::State& state, bool journalled)
{
    BenchDirectory dir;
    RunJournal journal;
    journal.SetDirectory(dir.path);
    Document document;
    if (journalled)
        document.SetJournal(&journal);
    FakeModules modules;
    modules.SetClock(1000);
    modules.QueueReading(0.125L);
    StoringWindow window(document);
    RunController run(modules.Modules(), window, window, "Quorvane");
    run.Run();
    std::int32_t clock = 1000;
    for (auto _ : state) {
        if (document.Series().Count() >= kSamplesPerRun) {
            state.PauseTiming();
            run.Stop();
            modules.ClearCalls();
            run.Run();
            state.ResumeTiming();
        }
        clock += 10;
        modules.SetClock(clock);
        modules.SetClockStep(1.0L);
        run.Tick();
        modules.SetClockStep(0.0L);
    }
    run.Stop();
    state.counters["journal"] = journal.Active() ? 1 : 0;
}

void BM_StoreSample(benchmark::State& state, bool journalled)
{
    BenchDirectory dir;
    RunJournal journal;
    journal.SetDirectory(dir.path);
    Document document;
    if (journalled)
        document.SetJournal(&journal);
    const SamplePoint sample{*Real6::FromValue(1.5L), *Real6::FromValue(0.125L)};
    document.StartMeasurement("24.12.2026", "23:00:00");
    for (auto _ : state) {
        if (document.Series().Count() >= kSamplesPerRun) {
            state.PauseTiming();
            document.StartMeasurement("24.12.2026", "23:00:00");
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(document.AppendSample(sample));
    }
}

BENCHMARK_CAPTURE(BM_Tick, without_journal, false);
BENCHMARK_CAPTURE(BM_Tick, with_journal, true);
BENCHMARK_CAPTURE(BM_StoreSample, without_journal, false);
BENCHMARK_CAPTURE(BM_StoreSample, with_journal, true);

}  // namespace

int main(int argc, char** argv)
{
    // The run's timer needs an application object; no event is processed.
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
