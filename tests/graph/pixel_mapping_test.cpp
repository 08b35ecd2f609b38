// The plot rectangle, rounding, scales and the mapping of samples to pixels.

#include "graph/pixel_mapping.h"
#include "testsupport/axis_literals.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

// Left and Top stay at 70; Right is the width less 20 and Bottom the height less 25, but no less
// than 100 and 80. A width of 119 would give 99 and is raised to 100.
TEST(PlotRectForClient, KeepsItsMarginsAndNeverShrinksBelowTheLimits)
{
    struct Case {
        int width, height;
        PlotRect expected;
    };
    const Case cases[] = {
        {620, 495, {70, 70, 600, 470}},
        {1200, 800, {70, 70, 1180, 775}},
        {121, 106, {70, 70, 101, 81}},
        {120, 105, {70, 70, 100, 80}},  // exactly at the limits
        {119, 104, {70, 70, 100, 80}},
        {0, 0, {70, 70, 100, 80}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlotRectForClient(c.width, c.height), c.expected) << c.width << " x " << c.height;
}

TEST(ComputeScales, AreStoredAsReal6AndNegativeOnAMirroredAxis)
{
    const PlotRect rect{70, 70, 600, 470};
    const GraphScales scales = ComputeScales(rect, Axis(0, 3), Axis(1, -1));
    // A scale is pixels per axis unit, the span taken as Max - Min: 530 / 3 for time and 400 / (-1
    // - 1) = -200 for potential.
    EXPECT_EQ(scales.XScale, R6(530.0L / 3.0L));
    EXPECT_NE(scales.XScale.Value(), 530.0L / 3.0L);  // the Real6 form, not the wide one
    EXPECT_EQ(scales.YScale, R6(-200.0L));
}

TEST(ComputeScales, AnAxisOfVanishingWidthKeepsTheLargestStorableScale)
{
    const PlotRect rect{70, 70, 600, 470};
    // 530 / 1e-37 is 5.3e39, beyond what Real6 holds. The scale stops at the limit with its sign
    // kept, and the pixel computed from it stops at the int32 maximum instead of wrapping.
    const long double tiny = 1e-37L;
    const GraphScales scales = ComputeScales(rect, Axis(0, tiny), Axis(tiny, 0));
    EXPECT_GT(scales.XScale.Value(), 1.7e38L);
    EXPECT_LT(scales.YScale.Value(), -1.7e38L);
    const PixelMapping mapping = MakePixelMapping(rect, Axis(0, tiny), Axis(tiny, 0), scales);
    EXPECT_EQ(mapping.X(1.0L), std::numeric_limits<std::int32_t>::max());
}

TEST(PixelMapping, PutsTimeRightwardsAndPotentialUpwards)
{
    const PlotRect rect{70, 70, 600, 470};
    const AxisRange time = Axis(0, 100);
    const AxisRange potential = Axis(-1, 1);
    // The scales are 5.3 pixels per second and 200 per volt, so 0.25 V lies 1.25 * 200 = 250 rows
    // above the bottom: 470 - 250 = 220.
    const PixelMapping m = MakePixelMapping(rect, time, potential, ComputeScales(rect, time, potential));
    EXPECT_EQ(m.X(0), 70);
    EXPECT_EQ(m.X(100), 600);
    EXPECT_EQ(m.Y(-1), 470);
    EXPECT_EQ(m.Y(1), 70);
    EXPECT_EQ(m.Y(0.25L), 220);
    EXPECT_EQ(m.ZeroX(), 70);
    EXPECT_EQ(m.ZeroY(), 270);
    EXPECT_EQ(m.X(-1000), 70 - 5300);  // no range test here
}

TEST(PixelMapping, RoundsHalfPixelsToEven)
{
    const PlotRect rect{70, 70, 470, 470};  // 4 pixels per second, 400 per volt
    const AxisRange time = Axis(0, 100);
    const AxisRange potential = Axis(0, 1);
    const PixelMapping m = MakePixelMapping(rect, time, potential, ComputeScales(rect, time, potential));
    // Rounding halves away from zero would give 73 here and 467 for the first potential below.
    EXPECT_EQ(m.X(0.625L), 72);  // 2.5
    EXPECT_EQ(m.X(0.875L), 74);  // 3.5
    EXPECT_EQ(m.Y(0.00625L), 468);  // 2.5
    EXPECT_EQ(m.Y(0.00875L), 466);  // 3.5
}

TEST(PixelMapping, AMirroredAxisPutsItsMinimumAtTheTop)
{
    const PlotRect rect{70, 70, 600, 470};
    const AxisRange time = Axis(100, 0);
    const AxisRange potential = Axis(1, -1);
    // Both scales are negative, and so are the distances from Min: 0.5 V gives (0.5 - 1) * -200 =
    // 100 rows up, row 370. Time zero falls on the right edge.
    const PixelMapping m = MakePixelMapping(rect, time, potential, ComputeScales(rect, time, potential));
    EXPECT_EQ(m.X(100), 70);
    EXPECT_EQ(m.X(0), 600);
    EXPECT_EQ(m.Y(1), 470);
    EXPECT_EQ(m.Y(0.5L), 370);
    EXPECT_EQ(m.Y(-1), 70);
    EXPECT_EQ(m.ZeroX(), 600);
    EXPECT_EQ(m.ZeroY(), 270);
}

}  // namespace
