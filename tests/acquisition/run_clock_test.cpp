// The run's times from readings of a wrapping 32-bit millisecond clock.

#include "acquisition/run_clock.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Checks that a millisecond reading kept as a Real6 of seconds comes back unchanged, and that
// elapsed times and a resumed run's origin stay right when the counter steps from kMax to kMin.
// The later tests build their inputs with ClockReadingSeconds, so they rest on the round trip
// tested first.
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

TEST(RunClock, AKeptReadingStandsForTheSameReadingOverTheWholeCounter)
{
    for (const std::int32_t reading : {kMin, kMin + 1, -1, 0, 1, 1000, 1234567, kMax - 1, kMax})
        EXPECT_EQ(ClockReadingOf(ClockReadingSeconds(reading)), reading) << reading;
    EXPECT_EQ(ClockReadingSeconds(1500), *Real6::FromValue(1.5L));
}

// The difference is taken modulo 2^32 and read as signed: kMax - 999 to kMin + 1000 is 999 + 1 +
// 1000 = 2000 ms, while kMin + 10 to kMax - 10 is 21 ms backwards.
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

// The origin moves on by the length of the pause: 1000 + (501020 - 1020) = 501000. In the last
// case the pause is 5 + 1 + 9 = 15 ms, which carries kMax - 10 over to kMin + 4.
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

}  // namespace
