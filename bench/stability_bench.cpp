// The stop when stable asks after every sample whether the last window has
// settled: one least-squares fit over the window's samples. Measured for a
// run at the default period (0.01 s) with windows of 1 and 2 minutes, beside
// an anchor that only reads the same samples once.

#include "acquisition/stability_detector.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

std::vector<SamplePoint> Run(int samples)
{
    std::vector<SamplePoint> run;
    run.reserve(std::size_t(samples));
    for (int i = 0; i < samples; ++i) {
        const long double t = i * 0.01L;
        run.push_back({*Real6::FromValue(t), *Real6::FromValue(0.2L + 0.0001L * std::sin(t))});
    }
    return run;
}

// The whole series as the run holds it at the end: 16000 samples.
const std::vector<SamplePoint>& Series()
{
    static const std::vector<SamplePoint> series = Run(16000);
    return series;
}

void BM_SettledAfterASample(benchmark::State& state)
{
    const StabilityCriterion criterion{0.1L, static_cast<long double>(state.range(0))};
    for (auto _ : state)
        benchmark::DoNotOptimize(HasSettled(Series(), criterion));
}
BENCHMARK(BM_SettledAfterASample)->Arg(60)->Arg(120);

// The anchor: one pass over as many samples as the window holds, their
// potentials summed.
void BM_ReadTheWindowOnce(benchmark::State& state)
{
    const std::size_t count = std::size_t(state.range(0)) * 100;
    for (auto _ : state) {
        long double sum = 0;
        for (std::size_t i = Series().size() - count; i < Series().size(); ++i)
            sum += Series()[i].Potential.Value();
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ReadTheWindowOnce)->Arg(60)->Arg(120);

}  // namespace

BENCHMARK_MAIN();
