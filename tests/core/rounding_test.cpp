// Rounding to whole numbers, halves to even.

#include "core/rounding.h"

#include <gtest/gtest.h>

namespace {

// Results outside the 32-bit range are clamped to its ends, so 1e30 gives the largest int32
// instead of overflowing in the conversion.
TEST(RoundToInt32, GoesToTheNearestAndHalvesToEvenWithin32Bits)
{
    struct Case {
        long double value;
        std::int32_t expected;
    };
    // The halves are exact in binary, so these are true ties: 132.5 goes down to 132 and 397.5 up
    // to 398.
    const Case cases[] = {
        {0.5L, 0},   {1.5L, 2},    {2.5L, 2},     {132.5L, 132}, {397.5L, 398},
        {-0.5L, 0},  {-1.5L, -2},  {-2.5L, -2},   {2.4999L, 2},  {-2.5001L, -3},
        {1e30L, std::numeric_limits<std::int32_t>::max()},
        {-1e30L, std::numeric_limits<std::int32_t>::min()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoundToInt32(c.value), c.expected) << double(c.value);
}

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour)
{
    EXPECT_EQ(RoundHalfEven(2.5L), 2.0L);
    EXPECT_EQ(RoundHalfEven(3.5L), 4.0L);
    // The even rule also holds below zero: -2.5 goes to -2, not to -3.
    EXPECT_EQ(RoundHalfEven(-2.5L), -2.0L);
    EXPECT_EQ(RoundHalfEven(2.51L), 3.0L);
}

}  // namespace
