// Following the run: the time axis moves on by its own width once a sample
// lies beyond its end, its texts written as the zoom writes them.

#include "graph/follow_run.h"

#include <gtest/gtest.h>

#include <string>

namespace {

AxisRange Parsed(const char* minText, const char* maxText)
{
    AxisRange range;
    EXPECT_TRUE(ParseTimeRange(AxisTexts::From(minText, maxText), range));
    return range;
}

struct Followed {
    std::string min;
    std::string max;
};

Followed Texts(const ZoomedAxis& axis)
{
    return {std::string(axis.Texts.MinString()), std::string(axis.Texts.MaxString())};
}

TEST(FollowRun, ASampleBeyondTheEndMovesTheAxisOnByItsWidthInItsOwnUnit)
{
    const struct {
        const char* min;
        const char* max;
        long double sample;
        const char* newMin;
        const char* newMax;
    } cases[] = {
        // The default axis: one decimal, seconds.
        {"0", "100 s", 100.01L, "100.0", "200.0 s"},
        // Minutes: the texts stay in minutes, with the axis's decimals.
        {"0", "2 min", 121.0L, "2.000", "4.000 min"},
        {"0", "500 ms", 0.75L, "500.0", "1000.0 ms"},
        // A minimum of its own: the width, not the end, is the step.
        {"10", "30 s", 30.5L, "30.00", "50.00 s"},
        // A sample several widths beyond: as many widths as bring it inside.
        {"0", "10 s", 35.0L, "30.00", "40.00 s"},
        // On a multiple of the width: it starts the axis after the one it ends.
        {"0", "10 s", 20.0L, "20.00", "30.00 s"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.min) + " .. " + c.max);
        const std::optional<ZoomedAxis> axis = FollowedTimeAxis(Parsed(c.min, c.max), c.sample);
        ASSERT_TRUE(axis);
        EXPECT_EQ(Texts(*axis).min, c.newMin);
        EXPECT_EQ(Texts(*axis).max, c.newMax);
        EXPECT_LE(axis->Range.Min.Value(), c.sample);
        EXPECT_GT(axis->Range.Max.Value(), c.sample);
    }
}

TEST(FollowRun, ThreeWidthsInTurnEachStartWhereThePreviousEnded)
{
    AxisRange axis = Parsed("0", "100 s");
    const char* expected[][2] = {{"100.0", "200.0 s"}, {"200.0", "300.0 s"}, {"300.0", "400.0 s"}};
    for (int step = 0; step < 3; ++step) {
        const long double previousMax = axis.Max.Value();
        const std::optional<ZoomedAxis> followed = FollowedTimeAxis(axis, previousMax + 0.01L);
        ASSERT_TRUE(followed) << step;
        EXPECT_EQ(Texts(*followed).min, expected[step][0]);
        EXPECT_EQ(Texts(*followed).max, expected[step][1]);
        EXPECT_EQ(followed->Range.Min.Value(), previousMax);
        EXPECT_EQ(followed->Range.UnitName, "s");
        axis = followed->Range;
    }
}

TEST(FollowRun, NothingMovesForASampleWithinTheAxisOrOnAReversedOne)
{
    const AxisRange axis = Parsed("0", "100 s");
    EXPECT_FALSE(FollowedTimeAxis(axis, 50.0L));
    // On the end itself the sample is not beyond it.
    EXPECT_FALSE(FollowedTimeAxis(axis, 100.0L));
    EXPECT_FALSE(FollowedTimeAxis(Parsed("100", "0 s"), 150.0L));
}

TEST(FollowRun, AnAxisWhoseTextsWouldNotFitStaysAsItIs)
{
    // 20 characters hold an axis text; the moved end would need more.
    const AxisRange axis = Parsed("0", "99999999999999 s");
    EXPECT_FALSE(FollowedTimeAxis(axis, 1.0e14L));
}

}  // namespace
