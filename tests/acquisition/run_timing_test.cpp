// The run's times from readings of a wrapping 32-bit millisecond clock, and
// the averaging loop of a sampling tick on the fake modules' clock.

#include "acquisition/run_timing.h"
#include "testsupport/fake_modules.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

TEST(RunClock, AKeptReadingStandsForTheSameReadingOverTheWholeCounter)
{
    for (const std::int32_t reading : {kMin, kMin + 1, -1, 0, 1, 1000, 1234567, kMax - 1, kMax})
        EXPECT_EQ(ClockReadingOf(ClockReadingSeconds(reading)), reading) << reading;
    EXPECT_EQ(ClockReadingSeconds(1500), *Real6::FromValue(1.5L));
}

TEST(RunClock, ElapsedTimesCountForwardsAcrossTheWrap)
{
    const struct {
        std::int32_t from, now;
        long double seconds;
    } cases[] = {
        {1000, 1250, 0.25L},
        {kMax, kMin, 0.001L},
        {kMax - 999, kMin + 1000, 2.0L},
        {-500, 500, 1.0L},
        {kMin + 10, kMax - 10, -0.021L},  // a reading before the origin
        {0, kMax, kMax / 1000.0L},        // the longest run: about 24.8 days
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.now);
        EXPECT_EQ(ElapsedSeconds(ClockReadingSeconds(c.from), c.now), c.seconds);
    }
}

TEST(RunClock, ResumingCutsThePauseOutAcrossTheWrap)
{
    const struct {
        std::int32_t origin, pausedAt, now, newOrigin;
    } cases[] = {
        {1000, 1020, 501020, 501000},
        {kMax - 1500, kMax - 300, kMin + 3699, kMin + 2499},  // paused 4 s over the wrap
        {kMax - 1500, kMin + 299, kMin + 4299, kMin + 2499},  // both after it
        {kMax - 100, kMax - 50, kMax, kMax - 50},
        {kMax - 10, kMax - 5, kMin + 9, kMin + 4},  // the origin itself wraps
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.origin << " " << c.pausedAt << " " << c.now);
        const Real6 origin = ResumedTimeOrigin(ClockReadingSeconds(c.origin),
                                               ClockReadingSeconds(c.pausedAt), c.now);
        EXPECT_EQ(ClockReadingOf(origin), c.newOrigin);
    }
}

TEST(Averaging, ConvertsForTheWholeWindowAndAtLeastOnce)
{
    struct Case {
        std::int32_t window;
        long double stepPerClockRead;  // ms the clock moves each time it is read
        int conversions;
    };
    const Case cases[] = {
        {0, 1.0L, 1},      // the clock moves 1 ms between start and first check
        {0, 0.25L, 4},     // damping 0: until the clock has moved at all
        {10, 1.0L, 11},    // until more than 10 ms have passed
        {-20, 1.0L, 1},    // a negative window still converts once
        {200, 50.0L, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        FakeModules fake;
        fake.SetClock(1000);
        fake.SetClockStep(c.stepPerClockRead);
        fake.QueueReading(0.5L);
        const AveragedReading reading = AverageReadings(fake, fake, c.window);
        EXPECT_EQ(reading.Conversions, c.conversions);
        EXPECT_EQ(fake.CountCalls("ViroConvert"), std::size_t(c.conversions));
        EXPECT_EQ(fake.CountCalls("ViroResult"), std::size_t(c.conversions));
        EXPECT_DOUBLE_EQ(double(reading.Mean()), 0.5);
    }
}

TEST(Averaging, EachConversionPrecedesItsResult)
{
    FakeModules fake;
    fake.SetClockStep(1.0L);
    fake.QueueReadings({0.1L, 0.2L});
    AverageReadings(fake, fake, 1);
    EXPECT_EQ(fake.Calls(), (std::vector<std::string>{"BexanMilliseconds()", "ViroConvert()",
                                                      "ViroResult()", "BexanMilliseconds()",
                                                      "ViroConvert()", "ViroResult()",
                                                      "BexanMilliseconds()"}));
}

TEST(Averaging, TheClockMayWrapDuringTheWindow)
{
    FakeModules fake;
    fake.SetClock(std::numeric_limits<std::int32_t>::max() - 2);
    fake.SetClockStep(1.0L);
    const AveragedReading reading = AverageReadings(fake, fake, 5);
    EXPECT_EQ(reading.Conversions, 6);
    EXPECT_EQ(ElapsedMilliseconds(std::numeric_limits<std::int32_t>::max(),
                                  std::numeric_limits<std::int32_t>::min()),
              1);
}

TEST(Averaging, TheSumIsHeldAtStoragePrecision)
{
    // 1 + 2^-45 cannot be held by a 39-bit fraction: each addition of the
    // small reading is lost, as in the stored running sum.
    FakeModules fake;
    fake.SetClockStep(1.0L);
    fake.QueueReadings({1.0L, 0x1p-45L, 0x1p-45L});
    const AveragedReading reading = AverageReadings(fake, fake, 2);
    EXPECT_EQ(reading.Conversions, 3);
    EXPECT_EQ(reading.Sum, 1.0L);
}

}  // namespace
