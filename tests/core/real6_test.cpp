/*
 * Checks the six-byte real format against known pairs of values and bytes, at its limits and over
 * its whole range. Encoding is tested for rounding to nearest with ties to even, for writing tiny
 * magnitudes as zero and for refusing values that are too large or not a number. Decoding is
 * tested for exact results and for keeping the stored bytes when the exponent is zero. The last
 * test covers the variant that clamps instead of refusing.
 */
#include "core/real6.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using Bytes = Real6::Bytes;

// Byte 0 is the exponent E, where 0x81 stands for 2^0. Bytes 1 to 5 hold a 39-bit fraction F,
// lowest byte first, and the top bit of byte 5 is the sign. For example, 24 is 1.5 * 2^4, so E is
// 0x81 + 4 = 0x85 and the fraction 0.5 sets bit 6 of byte 5, which gives 0x40.
struct ValueBytes {
    long double Value;
    Bytes Image;
};

// Known pairs: each byte position, the sign bit, and a fraction with every byte in use.
const std::vector<ValueBytes> kKnownPairs = {
    {0.0L, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {1.0L, {0x81, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {-1.0L, {0x81, 0x00, 0x00, 0x00, 0x00, 0x80}},
    {2.0L, {0x82, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {16.0L, {0x85, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {24.0L, {0x85, 0x00, 0x00, 0x00, 0x00, 0x40}},
    {100.0L, {0x87, 0x00, 0x00, 0x00, 0x00, 0x48}},
    {0.01L, {0x7A, 0x71, 0x3D, 0x0A, 0xD7, 0x23}},
    {0.5L, {0x80, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {-24.0L, {0x85, 0x00, 0x00, 0x00, 0x00, 0xC0}},
    // Fraction bit 0 (byte 1) and bit 38 (byte 5 bit 6) weigh 2^-39 and 2^-1.
    {1.0L + std::ldexp(1.0L, -39), {0x81, 0x01, 0x00, 0x00, 0x00, 0x00}},
    {1.0L + std::ldexp(1.0L, -31), {0x81, 0x00, 0x01, 0x00, 0x00, 0x00}},
    {1.0L + std::ldexp(1.0L, -23), {0x81, 0x00, 0x00, 0x01, 0x00, 0x00}},
    {1.0L + std::ldexp(1.0L, -15), {0x81, 0x00, 0x00, 0x00, 0x01, 0x00}},
    {1.0L + std::ldexp(1.0L, -7), {0x81, 0x00, 0x00, 0x00, 0x00, 0x01}},
    // Extremes of the range.
    {std::ldexp(1.0L, -128), {0x01, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {std::ldexp(2.0L - std::ldexp(1.0L, -39), 126), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
    {-std::ldexp(2.0L - std::ldexp(1.0L, -39), 126), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
};

TEST(Real6Test, EncodesKnownValuesToTheirBytes)
{
    for (const auto& c : kKnownPairs) {
        SCOPED_TRACE(static_cast<double>(c.Value));
        const auto r = Real6::FromValue(c.Value);
        // ASSERT rather than EXPECT, because the next line dereferences the optional.
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->ByteImage(), c.Image);
    }
}

TEST(Real6Test, DecodesKnownBytesExactly)
{
    for (const auto& c : kKnownPairs) {
        SCOPED_TRACE(static_cast<double>(c.Value));
        // This comparison is exact because the table holds the same literal.
        if (c.Value == 0.01L) {
            // 0.01 has no exact binary form; it must come back to 12 significant digits.
            EXPECT_NEAR(static_cast<double>(Real6::Decode(c.Image.data())), 0.01, 0.01 * 1e-12);
        } else {
            EXPECT_EQ(Real6::Decode(c.Image.data()), c.Value);
        }
        // Both ways of decoding, the static one and the one through an object, must agree.
        EXPECT_EQ(Real6::FromBytes(c.Image.data()).Value(), Real6::Decode(c.Image.data()));
    }
}

TEST(Real6Test, ZeroExponentReadsZeroWhateverTheOtherBytes)
{
    const std::vector<Bytes> garbage = {
        {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},  // sign bit set too
        {0x00, 0x00, 0x00, 0x00, 0x00, 0x80},  // only the sign bit
        {0x00, 0x12, 0x34, 0x56, 0x78, 0x1A},
    };
    for (const auto& b : garbage) {
        EXPECT_EQ(Real6::Decode(b.data()), 0.0L);
        const Real6 r = Real6::FromBytes(b.data());
        EXPECT_EQ(r.Value(), 0.0L);
        // Minus zero compares equal to zero, so the sign needs a check of its own.
        EXPECT_FALSE(std::signbit(r.Value()));
        EXPECT_EQ(r.ByteImage(), b) << "the stored bytes must be kept for rewriting";
    }
}

TEST(Real6Test, RoundsToNearestFractionWithHalvesToEven)
{
    const long double ulp = std::ldexp(1.0L, -39);  // one fraction step at 1.0
    struct Case {
        long double Value;
        Bytes Image;
    };
    // A tie goes to the even fraction: 1.5 steps lies between F 1 and F 2 and becomes 2, while 0.5
    // steps lies between 0 and 1 and becomes 0. At 0.625 steps it is no longer a tie and goes up
    // to 1.
    const std::vector<Case> cases = {
        {1.0L + ulp / 2, {0x81, 0x00, 0x00, 0x00, 0x00, 0x00}},          // tie, F 0 is even
        {1.0L + 3 * ulp / 2, {0x81, 0x02, 0x00, 0x00, 0x00, 0x00}},      // tie, F 2 is even
        {1.0L + ulp / 2 + ulp / 8, {0x81, 0x01, 0x00, 0x00, 0x00, 0x00}},  // above the tie
        {1.0L + ulp / 4, {0x81, 0x00, 0x00, 0x00, 0x00, 0x00}},
    };
    for (const auto& c : cases) {
        const auto r = Real6::FromValue(c.Value);
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->ByteImage(), c.Image);
    }
}

TEST(Real6Test, RoundingUpToTheNextPowerOfTwoCarriesIntoTheExponent)
{
    // Just below 2: the fraction rounds to 2^39, which must become F = 0 with E + 1.
    const long double below_two = 2.0L - std::ldexp(1.0L, -42);
    const Bytes two = {0x82, 0x00, 0x00, 0x00, 0x00, 0x00};
    EXPECT_EQ(Real6::FromValue(below_two)->ByteImage(), two);
    const Bytes minus_two = {0x82, 0x00, 0x00, 0x00, 0x00, 0x80};
    EXPECT_EQ(Real6::FromValue(-below_two)->ByteImage(), minus_two);
    // The same carry at the bottom of the range lifts a value below 2^-128 into it.
    const long double below_smallest = std::ldexp(2.0L - std::ldexp(1.0L, -42), -129);
    // Before rounding, this value has the exponent -129, which would be E = 0. The carry raises it
    // to E = 1, so a test for too small a value made before rounding would wrongly store zero.
    const Bytes smallest = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00};
    EXPECT_EQ(Real6::FromValue(below_smallest)->ByteImage(), smallest);
}

TEST(Real6Test, MagnitudesBelowTheSmallestAreWrittenAsZero)
{
    const Bytes zero{};
    // 1.5 * 2^-129 is nearer to the smallest value 2^-128 than to 0, and still becomes zero: below
    // the range there is no rounding to nearest, apart from the carry tested above. Negative
    // values and -0.0 lose their sign, as the expected image is all zero bytes.
    for (long double v : {std::ldexp(1.0L, -129), std::ldexp(1.5L, -129), -std::ldexp(1.0L, -129),
                          std::ldexp(1.0L, -1000), -0.0L, std::numeric_limits<long double>::denorm_min()}) {
        SCOPED_TRACE(static_cast<double>(v));
        const auto r = Real6::FromValue(v);
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->ByteImage(), zero);
    }
}

TEST(Real6Test, RefusesWhatItCannotStore)
{
    const long double inf = std::numeric_limits<long double>::infinity();
    // The value just below 2^127 has E = 255, and its rounding carries into E = 256, which does
    // not fit in one byte. The limit must therefore also be checked after rounding.
    for (long double v : {kReal6Limit, -kReal6Limit, std::ldexp(1.0L, 200), 1e300L,
                          // rounds up to 2^127
                          std::ldexp(2.0L - std::ldexp(1.0L, -42), 126), inf, -inf,
                          std::numeric_limits<long double>::quiet_NaN()}) {
        SCOPED_TRACE(static_cast<double>(v));
        EXPECT_FALSE(Real6::FromValue(v).has_value());
        EXPECT_FALSE(Real6::Encode(v).has_value());
        EXPECT_FALSE(RoundToReal6(v).has_value());
    }
}

TEST(Real6Test, RoundTripKeepsElevenToTwelveSignificantDigitsOverTheWholeRange)
{
    // Half a fraction step: the largest error of rounding to nearest.
    const long double bound = std::ldexp(1.0L, -40);
    const long double mantissas[] = {1.0L, 1.234567890123L, 3.14159265358979L, 9.87654321L, 5.5L, 7.0L / 3.0L};
    // The exponents keep each product inside the range: the largest is about 9.9e37, below 2^127
    // (about 1.7e38), and the smallest is 1e-38, above 2^-128 (about 2.9e-39).
    for (int exp10 = -38; exp10 <= 37; ++exp10) {
        for (long double m : mantissas) {
            for (long double sign : {1.0L, -1.0L}) {
                const long double v = sign * m * std::pow(10.0L, exp10);
                const auto r = Real6::FromValue(v);
                ASSERT_TRUE(r.has_value()) << static_cast<double>(v);
                const long double back = r->Value();
                EXPECT_LE(std::fabs(back - v), std::fabs(v) * bound) << static_cast<double>(v);
                EXPECT_EQ(std::signbit(back), std::signbit(v));
                // What was read encodes to the same bytes again.
                EXPECT_EQ(Real6::FromValue(back)->ByteImage(), r->ByteImage());
                // RoundToReal6 must give the same value as encoding and decoding again.
                EXPECT_EQ(*RoundToReal6(v), back);
            }
        }
    }
}

TEST(Real6Test, NegationOnlyFlipsTheSignBit)
{
    for (long double v : {0.01L, 1.0L, 123.456L, 1e-30L, 1e30L}) {
        const auto pos = Real6::FromValue(v)->ByteImage();
        auto neg = Real6::FromValue(-v)->ByteImage();
        EXPECT_EQ(neg[5] & 0x80, 0x80);
        // With the sign bit cleared, the six bytes must match the positive image, so the fraction
        // is not complemented for negative values.
        neg[5] &= 0x7F;
        EXPECT_EQ(neg, pos);
    }
}

}  // namespace

TEST(Real6Saturated, TooLargeValuesBecomeTheLargestOfTheirSign)
{
    const Real6 largest = Real6::Largest();
    // E is 255 and all 39 fraction bits are set, with the sign bit clear.
    EXPECT_EQ(largest.ByteImage(), (Real6::Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}));
    EXPECT_LT(largest.Value(), kReal6Limit);
    EXPECT_EQ(Real6::Saturated(1e300L), largest);
    EXPECT_EQ(Real6::Saturated(-1e300L).Value(), -largest.Value());
    // A value within the range is encoded just as FromValue does it.
    EXPECT_EQ(Real6::Saturated(2.5L), *Real6::FromValue(2.5L));
    // Not a number has no side to clamp to, so it becomes a default Real6.
    EXPECT_EQ(Real6::Saturated(std::numeric_limits<long double>::quiet_NaN()), Real6());
}
