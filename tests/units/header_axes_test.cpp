/*
 * Checks that the two axes of a header are parsed in one call but succeed or fail separately. Each
 * test starts from the default ranges, passes them to ParseHeaderAxes to be updated in place, and
 * then compares both the returned flags and the records.
 */
#include "units/header_axes.h"

#include <gtest/gtest.h>

namespace {

TEST(HeaderAxes, DefaultsAreTheParseOfTheDefaultTexts)
{
    const AxisRange time = DefaultTimeAxis();
    EXPECT_EQ(time.Min.Value(), 0.0L);
    EXPECT_EQ(time.Max.Value(), 100.0L);
    EXPECT_EQ(time.MaxAbs.Value(), 100.0L);
    // One decimal follows from the typed 100, and three on the potential axis from the typed 1.
    EXPECT_EQ(time.Decimals, 1);
    EXPECT_EQ(time.UnitName, "s");
    EXPECT_EQ(time.UnitFactor.Value(), 1.0L);

    const AxisRange potential = DefaultPotentialAxis();
    EXPECT_EQ(potential.Min.Value(), -1.0L);
    EXPECT_EQ(potential.Max.Value(), 1.0L);
    EXPECT_EQ(potential.MaxAbs.Value(), 1.0L);
    EXPECT_EQ(potential.Decimals, 3);
    EXPECT_EQ(potential.UnitName, "V");
    EXPECT_EQ(potential.UnitFactor.Value(), 1.0L);
}

TEST(HeaderAxes, BothAxesParsed)
{
    AxisRange time = DefaultTimeAxis();
    AxisRange potential = DefaultPotentialAxis();
    // The limits arrive in seconds and volts: 2 min becomes 120, while the unit name stays min for
    // display.
    const HeaderAxesParse result = ParseHeaderAxes("0", "2 min", "-500", "500 mV", time, potential);
    EXPECT_TRUE(result.TimeParsed);
    EXPECT_TRUE(result.PotentialParsed);
    EXPECT_EQ(time.Max.Value(), 120.0L);
    EXPECT_EQ(time.UnitName, "min");
    EXPECT_EQ(potential.UnitName, "mV");
    EXPECT_EQ(potential.Decimals, 1);
}

TEST(HeaderAxes, AxisThatDoesNotParseKeepsItsRange)
{
    AxisRange time = DefaultTimeAxis();
    AxisRange potential = DefaultPotentialAxis();
    ASSERT_TRUE(ParseHeaderAxes("0", "10 s", "0", "2 V", time, potential).TimeParsed);
    // Copies of the ranges from the successful parse, which serve as the expected values whenever
    // an axis is refused.
    const AxisRange timeBefore = time;
    const AxisRange potentialBefore = potential;

    // Empty texts, as a header read from an odd file may hold.
    HeaderAxesParse result = ParseHeaderAxes("", "", "0", "5 mV", time, potential);
    EXPECT_FALSE(result.TimeParsed);
    EXPECT_TRUE(result.PotentialParsed);
    EXPECT_EQ(time, timeBefore);
    EXPECT_EQ(potential.UnitName, "mV");

    potential = potentialBefore;
    // The roles are swapped here: time is accepted and changes to hours although the potential
    // texts are refused.
    result = ParseHeaderAxes("0", "1 h", "1 V", "1 V", time, potential);
    EXPECT_TRUE(result.TimeParsed);
    EXPECT_FALSE(result.PotentialParsed);
    EXPECT_EQ(time.UnitName, "h");
    EXPECT_EQ(potential, potentialBefore);
}

TEST(HeaderAxes, FirstStartWithBadTextsKeepsTheDefaults)
{
    AxisRange time = DefaultTimeAxis();
    AxisRange potential = DefaultPotentialAxis();
    const HeaderAxesParse result = ParseHeaderAxes("0", "100", "x", "1 s", time, potential);
    EXPECT_FALSE(result.TimeParsed);
    EXPECT_FALSE(result.PotentialParsed);
    // The defaults are built anew for the comparison, so a change to either record would show.
    EXPECT_EQ(time, DefaultTimeAxis());
    EXPECT_EQ(potential, DefaultPotentialAxis());
}

}  // namespace
