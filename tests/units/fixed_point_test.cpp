#include "units/fixed_point.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "core/real6.h"

namespace {

long double Stored(long double v) { return Real6::FromValue(v)->Value(); }

struct FixedCase {
    long double value;
    int decimals;
    const char* text;
};

TEST(FixedPoint, WritesExactlyTheStatedDecimals)
{
    const FixedCase cases[] = {
        {42.0L, 0, "42"},           // no point with 0 decimals
        {0.0L, 0, "0"},
        {0.0L, 2, "0.00"},
        {7.0L, 4, "7.0000"},
        {-3.25L, 2, "-3.25"},
        {1234567.0L, 1, "1234567.0"},
        {0.75L, 1, "0.8"},
        {-0.75L, 1, "-0.8"},
        {0.04L, 1, "0.0"},
        {999.96L, 1, "1000.0"},     // the carry reaches a new integer digit
        {-9.9996L, 3, "-10.000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatFixed(c.value, c.decimals), c.text);
    }
}

TEST(FixedPoint, HalvesRoundAwayFromZero)
{
    // Exact binary halves, where printf's round-half-even would give
    // 0.12, 0.38 (correct by chance), 2, 0, 0.2 and -0.2.
    const FixedCase cases[] = {
        {0.125L, 2, "0.13"},  {-0.125L, 2, "-0.13"}, {0.375L, 2, "0.38"},
        {2.5L, 0, "3"},       {-2.5L, 0, "-3"},      {0.5L, 0, "1"},
        {0.25L, 1, "0.3"},    {-0.25L, 1, "-0.3"},   {1.0625L, 3, "1.063"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatFixed(c.value, c.decimals), c.text);
    }
}

TEST(FixedPoint, RoundsOnTheExactExpansion)
{
    // Just below and just above a half in the last place.
    EXPECT_EQ(FormatFixed(std::nextafter(0.125L, 0.0L), 2), "0.12");
    EXPECT_EQ(FormatFixed(std::nextafter(0.125L, 1.0L), 2), "0.13");
    // 0.1 as a long double lies above one tenth.
    EXPECT_EQ(FormatFixed(0.1L, 30), "0.100000000000000000001355252716");
    // 2^-70: digits far below the integer part.
    EXPECT_EQ(FormatFixed(std::ldexp(1.0L, -70), 25), "0.0000000000000000000008470");
    // 1e30 as a long double, every integer digit exact.
    EXPECT_EQ(FormatFixed(1e30L, 0), "1000000000000000000024696061952");
}

TEST(FixedPoint, NegativeValueRoundingToZeroKeepsItsSign)
{
    EXPECT_EQ(FormatFixed(-0.00001L, 2), "-0.00");
    EXPECT_EQ(FormatFixed(-0.4L, 0), "-0");
    EXPECT_EQ(FormatFixed(-std::numeric_limits<long double>::denorm_min(), 0), "-0");
    // Negative zero is not a negative number.
    EXPECT_EQ(FormatFixed(-0.0L, 2), "0.00");
}

TEST(FixedPoint, ExtremeMagnitudes)
{
    const std::string largest = FormatFixed(std::numeric_limits<long double>::max(), 0);
    EXPECT_EQ(largest.size(), 4933u);
    EXPECT_EQ(largest.substr(0, 30), "118973149535723176502126385303");
    EXPECT_EQ(largest.substr(largest.size() - 10), "1989770240");

    EXPECT_EQ(FormatFixed(std::numeric_limits<long double>::denorm_min(), 0), "0");
    // The largest Real6, 2^127 - 2^87.
    EXPECT_EQ(FormatFixed(std::ldexp(1.0L, 127) - std::ldexp(1.0L, 87), 2),
              "170141183460314489226776631181521715200.00");
}

TEST(FixedPoint, NonFiniteValuesAreNamed)
{
    EXPECT_EQ(FormatFixed(std::numeric_limits<long double>::infinity(), 2), "inf");
    EXPECT_EQ(FormatFixed(-std::numeric_limits<long double>::infinity(), 2), "-inf");
    EXPECT_EQ(FormatFixed(std::numeric_limits<long double>::quiet_NaN(), 2), "nan");
}

TEST(FixedPoint, StoredValuesAsTheDialogsShowThem)
{
    const FixedCase cases[] = {
        // Period with 2 decimals.
        {Stored(0.01L), 2, "0.01"},
        {Stored(5.0L), 2, "5.00"},
        {Stored(0.5L), 2, "0.50"},
        {Stored(0.052L), 2, "0.05"},
        // Period with 1 decimal (printout, text export).
        {Stored(0.01L), 1, "0.0"},
        {Stored(0.05L), 1, "0.1"},
        {Stored(100.0L), 1, "100.0"},
        // Page settings in centimetres.
        {Stored(16.0L), 1, "16.0"},
        // The stored value decides a decimal tie: Real6(2.35) lies below 2.35,
        // Real6(2.45) above 2.45.
        {Stored(2.35L), 1, "2.3"},
        {Stored(2.45L), 1, "2.5"},
        // Calibration values with 6 decimals.
        {Stored(0.0123456789L), 6, "0.012346"},
        {Stored(-1.0000005L), 6, "-1.000001"},
        {Stored(1.0L), 6, "1.000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatFixed(c.value, c.decimals), c.text);
    }
}

}  // namespace
