// The stop when stable: the entries it accepts, and the slope of the last
// window judged against the drift limit on settling and drifting signals.

#include "acquisition/stability_detector.h"
#include "testsupport/real6_literals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

// Samples every `period` seconds from 0 to `end`, of the potential (volts)
// the signal gives at each time.
std::vector<SamplePoint> Signal(long double end, long double period,
                                const std::function<long double(long double)>& volts)
{
    std::vector<SamplePoint> samples;
    for (int i = 0; i * period <= end + 1e-9L; ++i) {
        const long double t = i * period;
        samples.push_back({R6(t), R6(volts(t))});
    }
    return samples;
}

// The time of the first sample after which the run counts as settled, or
// -1 when it never does: the detector asked after every sample, as the tick does.
long double SettledAt(const std::vector<SamplePoint>& samples, const StabilityCriterion& criterion)
{
    for (std::size_t n = 1; n <= samples.size(); ++n)
        if (HasSettled(std::span<const SamplePoint>(samples.data(), n), criterion))
            return samples[n - 1].Time.Value();
    return -1;
}

TEST(StabilityEntries, TheDriftLimitIsAPositiveNumberInTheNumberSyntax)
{
    EXPECT_EQ(ReadDriftLimit("0.1"), 0.1L);
    EXPECT_EQ(ReadDriftLimit("  .5"), 0.5L);
    EXPECT_EQ(ReadDriftLimit("1e-2"), 0.01L);
    EXPECT_EQ(ReadDriftLimit("+2"), 2.0L);
    for (const char* refused : {"", "0", "-0.1", "0,1", "0.1 ", "0.1 mV/s", "abc", "1e"})
        EXPECT_FALSE(ReadDriftLimit(refused)) << '"' << refused << '"';
}

TEST(StabilityEntries, TheWindowIsATimeWithAUnitAsTheTimeAxisTakesIt)
{
    const struct {
        const char* text;
        long double seconds;
    } accepted[] = {
        {"2 min", 120}, {"90 s", 90}, {"1h", 3600}, {"500 ms", 0.5}, {" 1 . 5 min", 90}, {"s 30", 30},
    };
    for (const auto& c : accepted) {
        const std::optional<long double> window = ReadStabilityWindow(c.text);
        ASSERT_TRUE(window) << c.text;
        EXPECT_NEAR(double(*window), double(c.seconds), 1e-9) << c.text;
    }
    // Without a unit, zero or negative, not a number, or longer than an axis
    // text holds.
    for (const char* refused : {"", "30", "0 s", "-5 s", "min", "2 mins", "1,5 min",
                                "0000000000000000001 s"})
        EXPECT_FALSE(ReadStabilityWindow(refused)) << '"' << refused << '"';
}

TEST(StabilityEntries, TheCriterionHoldsOnlyWhileTheOptionIsOnAndBothEntriesAreValid)
{
    StableStopSettings settings;
    EXPECT_FALSE(settings.Criterion());  // off by default
    settings.On = true;
    const std::optional<StabilityCriterion> criterion = settings.Criterion();
    ASSERT_TRUE(criterion);  // the defaults: 0.1 mV/s over 1 min
    EXPECT_EQ(criterion->DriftLimit, 0.1L);
    EXPECT_EQ(criterion->Window, 60.0L);
    settings.WindowText = "60";
    EXPECT_FALSE(settings.Criterion());
}

TEST(LastWindowDrift, IsTheFittedSlopeOfTheLastWindowInMillivoltsPerSecond)
{
    // 2 mV/s for 20 s, then flat: the last 10 s window sees only the flat part.
    const std::vector<SamplePoint> samples =
        Signal(40, 0.5L, [](long double t) { return t < 20 ? 0.002L * t : 0.04L; });
    const std::span<const SamplePoint> all(samples);
    EXPECT_NEAR(double(*LastWindowDrift(all.first(21), 10)), 2.0, 1e-9);  // up to 10 s
    EXPECT_NEAR(double(*LastWindowDrift(all, 10)), 0.0, 1e-9);
    // The whole run as window: the slope of the kinked curve lies between.
    const long double whole = *LastWindowDrift(all, 40);
    EXPECT_GT(whole, 0.1L);
    EXPECT_LT(whole, 2.0L);
}

TEST(LastWindowDrift, NeedsAWholeWindowOfSamplesAndALine)
{
    const std::vector<SamplePoint> flat = Signal(10, 1, [](long double) { return 0.3L; });
    const std::span<const SamplePoint> all(flat);
    EXPECT_FALSE(LastWindowDrift(all.first(0), 5));
    // 0 .. 4 s does not cover a 5 s window; 0 .. 5 s does.
    EXPECT_FALSE(LastWindowDrift(all.first(5), 5));
    EXPECT_TRUE(LastWindowDrift(all.first(6), 5));
    // A window shorter than the spacing holds one sample: no line.
    EXPECT_FALSE(LastWindowDrift(all, 0.5L));
}

TEST(StableStop, ASettlingSignalStopsWithinOneWindowAfterItHasSettled)
{
    // Falls at 5 mV/s with a little noise until 60 s, then stays put (noise
    // of 0.1 mV) : with a 20 s window and 0.1 mV/s it is stable by 80 s.
    const auto noise = [](long double t) { return 0.0001L * std::sin(t * 7.3L); };
    const std::vector<SamplePoint> samples = Signal(200, 0.5L, [&](long double t) {
        return (t < 60 ? 0.5L - 0.005L * t : 0.2L) + noise(t);
    });
    const long double settled = SettledAt(samples, StabilityCriterion{0.1L, 20});
    EXPECT_GT(settled, 60.0L);
    EXPECT_LE(settled, 80.0L);
}

TEST(StableStop, ADriftingSignalNeverStops)
{
    // 0.3 mV/s against a limit of 0.1 mV/s, with the same noise.
    const std::vector<SamplePoint> samples = Signal(300, 0.5L, [](long double t) {
        return -0.1L + 0.0003L * t + 0.0001L * std::sin(t * 7.3L);
    });
    EXPECT_EQ(SettledAt(samples, StabilityCriterion{0.1L, 20}), -1);
    // A falling drift counts by its magnitude.
    const std::vector<SamplePoint> falling = Signal(300, 0.5L, [](long double t) { return -0.0003L * t; });
    EXPECT_EQ(SettledAt(falling, StabilityCriterion{0.1L, 20}), -1);
    // And the same drift below a looser limit settles as soon as a whole window is there.
    EXPECT_EQ(SettledAt(samples, StabilityCriterion{0.5L, 20}), 20.0L);
}

}  // namespace
