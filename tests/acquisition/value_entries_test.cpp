// The entry rules of the period and damping dialogs, and the timer interval
// and averaging window derived from them.

#include "acquisition/run_timing.h"
#include "acquisition/value_dialogs.h"
#include "testsupport/real6_literals.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(PeriodEntry, AcceptsTheLimitsAndRefusesEverythingOutside)
{
    // The limits 0.05 and 100 are accepted themselves; 0.049 and 100.01 lie just outside. Leading
    // blanks, a plus sign and an exponent pass, a trailing unit or a decimal comma does not.
    const std::pair<const char*, std::optional<long double>> cases[] = {
        {"0.05", 0.05L}, {"100", 100.0L}, {"5", 5.0L}, {"  1e1", 10.0L}, {"+.5", 0.5L},
        {"0.049", std::nullopt}, {"100.01", std::nullopt}, {"0", std::nullopt},
        {"-1", std::nullopt}, {"abc", std::nullopt}, {"", std::nullopt},
        {"1 s", std::nullopt}, {"0,5", std::nullopt}, {"1e400", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        const std::optional<Real6> got = AcceptPeriodEntry(text);
        // Stops here on a mismatch, as *got below must not be read from an empty optional.
        ASSERT_EQ(got.has_value(), expected.has_value());
        if (expected) {
            EXPECT_EQ(*got, R6(*expected));
        }
    }
}

TEST(DampingEntry, AcceptsWholePercentsOnly)
{
    // 70000 does not fit the int16_t result and 99999999999 not even a 32-bit int; both must be
    // refused, not wrapped.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"0", 0}, {"100", 100}, {" 50", 50}, {"+7", 7},
        {"-1", std::nullopt}, {"101", std::nullopt}, {"50.5", std::nullopt},
        {"70000", std::nullopt}, {"", std::nullopt}, {"5 ", std::nullopt},
        {"99999999999", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        const std::optional<std::int16_t> got = AcceptDampingEntry(text);
        ASSERT_EQ(got.has_value(), expected.has_value());
        if (expected) {
            EXPECT_EQ(*got, *expected);
        }
    }
}

TEST(RunTiming, IntervalAndWindowRoundHalvesToEven)
{
    // The interval is the period in whole milliseconds: 0.0994 s is 99.4 ms and gives 99.
    EXPECT_EQ(TimerIntervalFor(R6(0.01L)), 10);
    EXPECT_EQ(TimerIntervalFor(R6(0.05L)), 50);
    EXPECT_EQ(TimerIntervalFor(R6(100.0L)), 100000);
    EXPECT_EQ(TimerIntervalFor(R6(0.0994L)), 99);
    // Periods only a damaged file holds still give a runnable interval.
    EXPECT_EQ(TimerIntervalFor(R6(0.0L)), 1);
    EXPECT_EQ(TimerIntervalFor(R6(-3.0L)), 1);
    EXPECT_EQ(TimerIntervalFor(R6(1e30L)), std::numeric_limits<int>::max());

    // The values follow damping x period x 4: 50 x 1 x 4 = 200. A period of 10 s gives no more
    // than one of 5 s, 2000.
    EXPECT_EQ(AveragingWindowFor(50, R6(1.0L)), 200);
    EXPECT_EQ(AveragingWindowFor(100, R6(10.0L)), 2000);
    EXPECT_EQ(AveragingWindowFor(100, R6(5.0L)), 2000);
    EXPECT_EQ(AveragingWindowFor(0, R6(3.0L)), 0);
    EXPECT_EQ(AveragingWindowFor(50, R6(0.01L)), 2);
    // Exact halves go to the even neighbour.
    EXPECT_EQ(AveragingWindowFor(1, R6(0.625L)), 2);
    // 1 x 0.875 x 4 = 3.5 goes up to 4, while 2.5 above goes down to 2.
    EXPECT_EQ(AveragingWindowFor(1, R6(0.875L)), 4);
    // A negative damping keeps its sign: -5 x 1 x 4 = -20.
    EXPECT_EQ(AveragingWindowFor(-5, R6(1.0L)), -20);
}

}  // namespace
