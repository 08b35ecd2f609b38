// The value the converter range must cover for a potential axis.

#include "acquisition/run_controller.h"
#include "testsupport/real6_literals.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

TEST(ConverterRangeDemand, IsTheAxisLimitWithTwentyPercentMargin)
{
    EXPECT_EQ(ConverterRangeDemand(R6(1.0L)), R6(1.2L));
    EXPECT_EQ(ConverterRangeDemand(R6(2.5L)), R6(3.0L));
    EXPECT_EQ(ConverterRangeDemand(R6(0.0L)), R6(0.0L));
    EXPECT_EQ(ConverterRangeDemand(R6(0.001L)), R6(R6(0.001L).Value() * 1.2L));
}

TEST(ConverterRangeDemand, TooLargeForARealGivesTheLargestReal)
{
    // 2^127 / 1.2 and above cannot be stored after the margin.
    const long double largest = std::ldexp(2.0L - std::ldexp(1.0L, -39), 126);
    EXPECT_EQ(ConverterRangeDemand(R6(1.5e38L)).Value(), largest);
    EXPECT_EQ(ConverterRangeDemand(R6(largest)).Value(), largest);
    EXPECT_EQ(ConverterRangeDemand(R6(1.4e38L)), R6(1.4e38L * 1.2L));
}

}  // namespace
