#include "devices/electrode_signal_model.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

namespace {

constexpr std::uint32_t kSeeds[] = {0, 1, 2, 7, 42, 1000, 123456789, 4294967295u};

TEST(ElectrodeSignalModel, EverySeedDrawsAStepInsideTheDefaultAxes)
{
    for (const auto seed : kSeeds) {
        SCOPED_TRACE(seed);
        const ElectrodeSignalModel model(seed);
        double lo = 1e9;
        double hi = -1e9;
        for (int i = 0; i <= 2000; ++i) {
            const double v = model.PotentialAt(i * 0.05);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        // Well inside -1 V .. 1 V, and spanning a good part of it.
        EXPECT_GT(lo, -0.8);
        EXPECT_LT(hi, 0.8);
        EXPECT_GT(hi - lo, 0.5);
        // The step happens inside the 100 s window: it starts low and ends high.
        EXPECT_LT(model.PotentialAt(5.0), -0.2);
        EXPECT_GT(model.PotentialAt(95.0), 0.2);
    }
}

TEST(ElectrodeSignalModel, StaysBoundedLongAfterTheStep)
{
    // A run may last 16000 periods of up to 100 s.
    for (const auto seed : kSeeds) {
        SCOPED_TRACE(seed);
        const ElectrodeSignalModel model(seed);
        for (double t = 100.0; t < 2.0e6; t += 997.0) {
            const double v = model.PotentialAt(t);
            ASSERT_TRUE(std::isfinite(v)) << t;
            ASSERT_LT(std::fabs(v), 0.8) << t;
        }
    }
}

TEST(ElectrodeSignalModel, RingsBeforeTheStep)
{
    // The damped oscillation makes the early curve rise and fall.
    const ElectrodeSignalModel model(1);
    int turns = 0;
    double previous = model.PotentialAt(0.0);
    double slope = 0.0;
    for (int i = 1; i <= 300; ++i) {
        const double v = model.PotentialAt(i * 0.1);
        const double s = v - previous;
        if (slope != 0.0 && (s > 0) != (slope > 0))
            ++turns;
        slope = s;
        previous = v;
    }
    EXPECT_GE(turns, 4);
}

TEST(ElectrodeSignalModel, SameSeedSameCurveOtherSeedOtherCurve)
{
    const ElectrodeSignalModel a(42);
    const ElectrodeSignalModel b(42);
    const ElectrodeSignalModel c(43);
    double largestDifference = 0.0;
    for (int i = 0; i <= 100; ++i) {
        EXPECT_EQ(a.PotentialAt(i), b.PotentialAt(i));
        largestDifference = std::max(largestDifference, std::fabs(a.PotentialAt(i) - c.PotentialAt(i)));
    }
    EXPECT_GT(largestDifference, 0.01);
}

}  // namespace
