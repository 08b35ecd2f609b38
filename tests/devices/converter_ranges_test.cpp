/*
 * Checks how the simulated converter chooses a measuring range for a voltage and how Quantise
 * rounds a voltage to counts. The range tests ask a ViroModule taken from a simulated module set,
 * going from a voltage to a range and from a range back to its full scale. The Quantise tests call
 * the function directly, since it takes the full scale as an argument and needs no module.
 */
#include "devices/converter_ranges.h"

#include <cmath>

#include <gtest/gtest.h>

#include "simulated_test_options.h"
#include "devices/simulated_modules.h"
#include "testsupport/real6_literals.h"

namespace {

struct RangeCase {
    long double volts;
    std::uint8_t range;
    const char* name;
};

class SimulatedRanges : public ::testing::Test {
protected:
    // Order matters: set is built from options that use dir, and viro refers to a module reached
    // through set. Destruction runs in reverse, so the modules go before their directory.
    ScratchDirectory dir{CurrentDirectory::Keep};
    SimulatedModuleSet set{OptionsIn(dir)};
    ViroModule& viro = *set.Modules().viro;
};

TEST_F(SimulatedRanges, RangeForPicksTheSmallestRangeThatCovers)
{
    const RangeCase cases[] = {
        {0.0L, 0, "100 mV"},    {0.05L, 0, "100 mV"},   {0.1L, 0, "100 mV"},
        {-0.1L, 0, "100 mV"},   {0.1001L, 1, "200 mV"}, {0.2L, 1, "200 mV"},
        {0.5L, 2, "500 mV"},    {0.9L, 3, "1 V"},       {1.0L, 3, "1 V"},
        {1.2L, 4, "2 V"},       {-1.2L, 4, "2 V"},      {2.0L, 4, "2 V"},
        {2.4L, 5, "5 V"},       {5.0L, 5, "5 V"},       {6.0L, 6, "10 V"},
        {-12.0L, 7, "20 V"},    {20.0L, 7, "20 V"},
        // Beyond the largest range: the largest.
        {20.01L, 7, "20 V"},    {-1000.0L, 7, "20 V"},  {1e30L, 7, "20 V"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<double>(c.volts));
        for (std::uint8_t input = 1; input <= 4; ++input) {
            // The sign plays no part and a full scale belongs to its own range: 0.1 stays in range
            // 0, 0.1001 moves to range 1, and -1.2 lands in range 4 like 1.2. The choice must be
            // the same for inputs 1 to 4.
            EXPECT_EQ(viro.ViroRangeFor(input, R6(c.volts)), c.range);
            EXPECT_EQ(viro.ViroRangeNameFor(input, R6(c.volts)), c.name);
        }
    }
}

TEST_F(SimulatedRanges, EachFullScaleFallsIntoItsOwnRange)
{
    // Full scales such as 0.1 V are not exact as Real6; the value the module
    // reports must still be covered by the range it belongs to.
    for (std::uint8_t r = viro.ViroFirstRange(); r <= viro.ViroLastRange(); ++r) {
        const Real6 fullScale = viro.ViroRangeFullScale(2, r);
        EXPECT_EQ(viro.ViroRangeFor(2, fullScale), r);
        EXPECT_EQ(viro.ViroRangeName(2, r), viro.ViroRangeNameFor(2, fullScale));
    }
}

TEST_F(SimulatedRanges, EightAscendingRangesIncluding1And5Volts)
{
    ASSERT_EQ(viro.ViroFirstRange(), 0);
    ASSERT_EQ(viro.ViroLastRange(), 7);
    bool has1 = false;
    bool has5 = false;
    for (std::uint8_t r = 0; r <= 7; ++r) {
        const long double fs = viro.ViroRangeFullScale(2, r).Value();
        if (r > 0) {
            // Guarded by r > 0, because r - 1 would be -1 for the first range.
            EXPECT_GT(fs, viro.ViroRangeFullScale(2, r - 1).Value());
        }
        EXPECT_FALSE(viro.ViroRangeName(2, r).empty());
        // 1 and 5 are exact in binary floating point, so == works here where it could fail for
        // 0.1.
        has1 = has1 || fs == 1.0L;
        has5 = has5 || fs == 5.0L;
    }
    EXPECT_TRUE(has1);
    EXPECT_TRUE(has5);
}

TEST(Quantise, RoundsToWholeCountsOf16Bits)
{
    const double fs = 2.0;
    // Sixteen signed bits give codes from -32768 to 32767, so at 2 V one step is about 61
    // microvolts.
    const double step = fs / 32768.0;
    const struct {
        double volts;
        double expected;
    } cases[] = {
        {0.0, 0.0},
        {0.4 * step, 0.0},
        {0.6 * step, step},
        {-0.6 * step, -step},
        {1.0 + 0.3 * step, 1.0},
        {fs - step, fs - step},
        // Clipped at full scale: the highest code is one step below it.
        {fs, fs - step},
        {3.0 * fs, fs - step},
        {-fs, -fs},
        {-3.0 * fs, -fs},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.volts);
        EXPECT_DOUBLE_EQ(Quantise(c.volts, fs), c.expected);
    }
}

TEST(Quantise, EveryResultIsAWholeCount)
{
    for (const auto& range : kMeasuringRanges) {
        const double step = range.fullScale / 32768.0;
        // The samples lie about 336.8 counts apart, so they fall at varying places between two
        // counts. The span of 1.3 full scales reaches the clipped part on both sides.
        for (double v = -1.3 * range.fullScale; v < 1.3 * range.fullScale; v += range.fullScale / 97.3) {
            const double q = Quantise(v, range.fullScale);
            const double counts = q / step;
            EXPECT_NEAR(counts, std::round(counts), 1e-6);
            // The half-step limit holds only where nothing is clipped; beyond that the error grows
            // with v.
            if (std::fabs(v) < range.fullScale - step) {
                EXPECT_LE(std::fabs(q - v), step / 2 * (1 + 1e-9));
            }
        }
    }
}

}  // namespace
