/*
 * Checks how two typed texts become an axis range and how a value is written back in the unit of
 * that range. Tables of text pairs run through CheckAccepted or CheckRefused, which let Parse
 * choose the time or the potential parser. The unit in the maximum text becomes the display unit,
 * while Min, Max and MaxAbs are held in seconds or volts. The parsers share one active unit table,
 * so a test that calls ParseAxisRange loads a table first. The last tests parse both axes of a
 * header in one call.
 */
#include "units/axis_range.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "units/unit_table.h"

namespace {

// Rounds v to the nearest value a Real6 holds and widens it again, so that expected values carry
// the same rounding as parsed ones. The result is dereferenced unchecked, so v must lie within the
// range of Real6.
long double Stored(long double v) { return Real6::FromValue(v)->Value(); }

enum class Axis { Time, Potential };

// Both typed parsers load their own unit table, so the rows of one case list may mix axes in any
// order.
bool Parse(Axis axis, const char* minText, const char* maxText, AxisRange& range)
{
    const AxisTexts texts = AxisTexts::From(minText, maxText);
    return axis == Axis::Time ? ParseTimeRange(texts, range) : ParsePotentialRange(texts, range);
}

// One pair of texts that must parse. The limits are in seconds or volts whatever unit was typed:
// "10 min" expects a max of 600, while decimals follows the typed 10.
struct Accepted {
    Axis axis;
    const char* minText;
    const char* maxText;
    long double min;  // compared as the Real6 it rounds to
    long double max;
    // The larger of the two limits without its sign, after conversion. For "1 h" / "30 min" it is
    // 3600 and comes from the minimum.
    long double maxAbs;
    int decimals;
    const char* unitName;
    long double unitFactor;
};

// Limits and factor are compared as Real6 for exact equality, with no tolerance. The values
// streamed as double just make a failure readable.
void ExpectRange(const AxisRange& range, const Accepted& c)
{
    EXPECT_EQ(range.Min, *Real6::FromValue(c.min)) << static_cast<double>(range.Min.Value());
    EXPECT_EQ(range.Max, *Real6::FromValue(c.max)) << static_cast<double>(range.Max.Value());
    EXPECT_EQ(range.MaxAbs, *Real6::FromValue(c.maxAbs));
    EXPECT_EQ(range.Decimals, c.decimals);
    EXPECT_EQ(range.UnitName, c.unitName);
    EXPECT_EQ(range.UnitFactor, *Real6::FromValue(c.unitFactor));
}

void CheckAccepted(const std::vector<Accepted>& cases)
{
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.minText) + " / " + c.maxText);
        AxisRange range;
        // ASSERT leaves this helper but not the test that called it, so the remaining rows of this
        // list are skipped while later checks in the test still run.
        ASSERT_TRUE(Parse(c.axis, c.minText, c.maxText, range));
        ExpectRange(range, c);
    }
}

struct Refused {
    Axis axis;
    const char* minText;
    const char* maxText;
};

// A failed parse must leave the record exactly as it was.
void CheckRefused(const std::vector<Refused>& cases)
{
    // A range unlike a default one, from -3 mV to 7 mV, so that a parser which cleared the record
    // before failing would be noticed.
    AxisRange before;
    ASSERT_TRUE(ParsePotentialRange(AxisTexts::From("-3", "7 mV"), before));
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.minText) + " / " + c.maxText);
        // Each row starts from a fresh copy, so a record changed by one row cannot spoil the next.
        AxisRange range = before;
        EXPECT_FALSE(Parse(c.axis, c.minText, c.maxText, range));
        EXPECT_EQ(range, before);
    }
}

// 0.001 has no exact binary form, so the stored factor is slightly off. Expected limits are built
// as count times this factor, because the parser multiplies in the same way.
const long double kMs = Stored(1e-3L);
const long double kMv = Stored(1e-3L);

// A minimum without a unit takes the unit of the maximum: "5" / "10 min" gives 5 * 60 = 300 and 10
// * 60 = 600. A minimum with its own unit is converted by that one. The ends may stand in either
// order and are not swapped.
TEST(AxisRangeParse, DescribedExamples)
{
    const Axis T = Axis::Time;
    const Axis P = Axis::Potential;
    CheckAccepted({
        {T, "0", "100 s", 0, 100, 100, 1, "s", 1},
        {P, "-1", "1 V", -1, 1, 1, 3, "V", 1},
        {T, "5", "10 min", 300, 600, 600, 2, "min", 60},
        // The minimum is 500 times the stored factor of ms, not Real6(0.5);
        // Decimals come from 500 as typed.
        {T, "500 ms", "2 s", 500 * kMs, 2, 2, 1, "s", 1},
        {T, "1e3 ms", "2 s", 1000 * kMs, 2, 2, 0, "s", 1},
        {T, "1 m s", "2 s", kMs, 2, 2, 3, "s", 1},
        {P, "1 V", "500 mV", 1, 500 * kMv, 1, 1, "mV", kMv},  // reversed range
        {P, "0", "V1", 0, 1, 1, 3, "V", 1},
    });
    // The maximum must hold a unit of the axis, both texts must hold a number, and the two ends
    // must differ. A decimal comma and a wrong letter case are refused as well.
    CheckRefused({
        {P, "0,5", "1 V"},
        {P, "0", "1 v"},
        {T, "0", "10"},
        {T, "", "100 s"},
        {T, "0", "0 s"},
        {T, "2", "2 s"},
    });
}

// Covers the units with a factor other than 1; s and V have their rows in the other tests.
// Together they make seven time units and four potential units.
TEST(AxisRangeParse, EveryUnitOfBothTables)
{
    const Axis T = Axis::Time;
    const Axis P = Axis::Potential;
    const long double us = Stored(1e-6L);
    const long double ns = Stored(1e-9L);
    const long double ps = Stored(1e-12L);
    const long double uv = Stored(1e-6L);
    CheckAccepted({
        {T, "0", "2 h", 0, 7200, 7200, 3, "h", 3600},
        {T, "0", "20 ms", 0, 20 * kMs, 20 * kMs, 2, "ms", kMs},
        {T, "0", "5 us", 0, 5 * us, 5 * us, 3, "us", us},
        {T, "0", "50 ns", 0, 50 * ns, 50 * ns, 2, "ns", ns},
        {T, "0", "500 ps", 0, 500 * ps, 500 * ps, 1, "ps", ps},
        {T, "1 h", "30 min", 3600, 1800, 3600, 2, "min", 60},  // each end in its own unit
        {P, "-200 uV", "200 uV", -200 * uv, 200 * uv, 200 * uv, 1, "uV", uv},
        {P, "0", "2 kV", 0, 2000, 2000, 3, "kV", 1000},
        {P, "-500", "500 mV", -500 * kMv, 500 * kMv, 500 * kMv, 1, "mV", kMv},
    });
}

// Spaces are dropped first, then a unit is looked for anywhere in the text and cut out, and the
// rest must be a number. "1s0" loses its "s" and reads as 10.
TEST(AxisRangeParse, UnitSearchAndSpaces)
{
    const Axis T = Axis::Time;
    const Axis P = Axis::Potential;
    CheckAccepted({
        {T, " 1 0 ", " 1 0 0 s ", 10, 100, 100, 1, "s", 1},  // spaces anywhere
        {T, "0", "s100", 0, 100, 100, 1, "s", 1},           // unit in front
        {T, "0", "1s0", 0, 10, 10, 2, "s", 1},              // unit inside the number
        {T, "0", "1e1s", 0, 10, 10, 2, "s", 1},             // exponent before the unit
        {T, "0", "+.5s", 0, 0.5L, 0.5L, 4, "s", 1},
        {P, "-1V", "1 V", -1, 1, 1, 3, "V", 1},
        {T, "10", "-5 s", 10, -5, 10, 2, "s", 1},           // reversed range
        {T, "-0", "1 s", 0, 1, 1, 3, "s", 1},
    });
    // These rows show what is left after the cut. "1 uV uV" becomes "1uVuV" and then "1uV", which
    // is not a number, and "1.5.s" leaves "1.5." with a point too many.
    CheckRefused({
        {T, "0", "100 V"},     // a unit of the other table
        {P, "0", "1 s"},
        {T, "500 mV", "1 s"},
        {T, "0", "10 S"},      // case-sensitive
        {P, "0", "1 MV"},
        {T, "0", "1 ks"},      // "s" is found, "1k" is not a number
        {T, "0", "10 mins"},   // "min" is found, "10s" is not a number
        {T, "0", "1 s s"},     // only the first occurrence is deleted
        {T, "1 ms s", "1 s"},
        {T, "0", "1,5 s"},
        {T, "0", "1.5.s"},
        {T, "0", "s"},         // no number left after the unit
        {T, "0", ""},
        {T, "x", "1 s"},
        {T, "1x", "1 s"},
        {P, "0", "1 uV uV"},
    });
}

// The larger typed number, without its sign, sets the decimals: four below 1, three below 10, two
// below 100, one below 1000 and none from there on. "5000 ms" / "1 s" compares 5000 with 1 and
// gets none, though the limit is just 5 s.
TEST(AxisRangeParse, DecimalsFollowTheLargerTypedNumber)
{
    const Axis T = Axis::Time;
    CheckAccepted({
        {T, "0", "0.5 s", 0, 0.5L, 0.5L, 4, "s", 1},
        {T, "0", "0.99 s", 0, 0.99L, 0.99L, 4, "s", 1},
        {T, "0", "1 s", 0, 1, 1, 3, "s", 1},
        {T, "0", "9.99 s", 0, 9.99L, 9.99L, 3, "s", 1},
        {T, "0", "10 s", 0, 10, 10, 2, "s", 1},
        {T, "0", "99 s", 0, 99, 99, 2, "s", 1},
        {T, "0", "100 s", 0, 100, 100, 1, "s", 1},
        {T, "0", "999.9 s", 0, 999.9L, 999.9L, 1, "s", 1},
        {T, "0", "1000 s", 0, 1000, 1000, 0, "s", 1},
        {T, "0", "999.99999999999999 s", 0, 1000, 1000, 0, "s", 1},  // typed, then held as Real6
        {T, "-1000", "1 s", -1000, 1, 1000, 0, "s", 1},     // from the minimum
        {T, "0", "2 min", 0, 120, 120, 3, "min", 60},       // before conversion
        {T, "5000 ms", "1 s", 5000 * kMs, 1, 5000 * kMs, 0, "s", 1},
    });
}

// The largest Real6 lies just above 1.7e38. The limit applies twice, to the number as typed and to
// the product with the unit factor: 1e38 fits, but 1e38 h would be 3.6e41 s.
TEST(AxisRangeParse, ValuesBeyondTheRealRange)
{
    const Axis T = Axis::Time;
    const Axis P = Axis::Potential;
    CheckAccepted({
        {T, "0", "1.7e38 s", 0, 1.7e38L, 1.7e38L, 0, "s", 1},
        // Below the smallest Real6 a value becomes 0.
        {T, "1e-50", "1 s", 0, 1, 1, 3, "s", 1},
    });
    // In the last row "1e-50" becomes 0 and equals the other end, so the range is empty. The same
    // text is accepted above, where the other end is 1.
    CheckRefused({
        {T, "0", "2e38 s"},         // as typed
        {T, "-2e38", "1 s"},
        {T, "0", "2e38 ms"},        // as typed, though 2e35 s would fit
        {T, "-5e38 us", "1 s"},
        {T, "0", "1e38 h"},         // after the unit factor
        {T, "1e38 min", "1 s"},
        {P, "0", "1e36 kV"},
        {T, "0", "1e5000 s"},       // not even an extended number
        {T, "0", "1e-50 s"},        // both ends 0
    });
}

TEST(AxisRangeParse, TextsAreCutToTwentyCharacters)
{
    AxisRange range;
    // Seventeen spaces and the three characters of "1 s" fill the field exactly, so the unit at
    // its end still counts.
    EXPECT_TRUE(ParseTimeRange(AxisTexts::From("0", std::string(17, ' ') + "1 s"), range));
    EXPECT_EQ(range.Max, *Real6::FromValue(1));
    // Twenty spaces leave nothing but spaces in the field.
    EXPECT_FALSE(ParseTimeRange(AxisTexts::From("0", std::string(20, ' ') + "1 s"), range));

    // A field without a terminator is read up to its end.
    AxisTexts texts;
    // Twenty ones fill the whole field and leave no room for a terminator. A reader that ran on
    // would take in whatever follows, and the value checked below would be wrong.
    texts.MinText.fill('1');
    texts.MaxText = AxisTexts::From("", "5 s").MaxText;
    AxisRange wide;
    ASSERT_TRUE(ParseTimeRange(texts, wide));
    EXPECT_EQ(wide.Min, *Real6::FromValue(11111111111111111111.0L));
}

// ParseAxisRange knows just the units of the table loaded last. The typed parsers replace that
// table and leave theirs in place, so after ParsePotentialRange the text "1 ms" is refused.
TEST(AxisRangeParse, ReadsTheActiveTable)
{
    LoadActiveUnitTable(PotentialUnitTable());
    AxisRange range;
    EXPECT_TRUE(ParseAxisRange(AxisTexts::From("0", "1 mV"), range));
    EXPECT_EQ(range.UnitName, "mV");
    EXPECT_FALSE(ParseAxisRange(AxisTexts::From("0", "1 ms"), range));

    // Each typed parse loads its own table, whatever was active before.
    EXPECT_TRUE(ParseTimeRange(AxisTexts::From("0", "1 ms"), range));
    EXPECT_EQ(ActiveUnits().Count, 7);
    EXPECT_TRUE(ParsePotentialRange(AxisTexts::From("0", "1 mV"), range));
    EXPECT_EQ(ActiveUnits().Count, 4);
    EXPECT_FALSE(ParseAxisRange(AxisTexts::From("0", "1 ms"), range));
}

TEST(AxisRangeParse, ActiveTableNamesAreCutToFourCharacters)
{
    // A table of one row with the factor 2, so the typed 3 must come out as 6.
    const UnitEntry rows[] = {{"units", *Real6::FromValue(2.0L)}};
    LoadActiveUnitTable(rows);
    AxisRange range;
    ASSERT_TRUE(ParseAxisRange(AxisTexts::From("0", "3 unit"), range));
    EXPECT_EQ(range.UnitName, "unit");
    EXPECT_EQ(range.Max, *Real6::FromValue(6.0L));
    // The cut name leaves an "s" behind, and "3s" is not a number.
    EXPECT_FALSE(ParseAxisRange(AxisTexts::From("0", "3 units"), range));
}

TEST(AxisRangeParse, OnlyTheFirstOccurrenceOfTheUnitIsDeleted)
{
    // With the real tables a second occurrence never leaves a number behind;
    // a unit named "e" shows which occurrence goes.
    const UnitEntry rows[] = {{"e", *Real6::FromValue(1.0L)}};
    LoadActiveUnitTable(rows);
    AxisRange range;
    // Deleting the last "e" instead would leave "e1" followed by "2", which is no number. In the
    // second text below it would leave "1e2" and the parse would succeed, so the two checks
    // together settle which one goes.
    ASSERT_TRUE(ParseAxisRange(AxisTexts::From("0", "e1e2"), range));  // "1e2" is left
    EXPECT_EQ(range.Max, *Real6::FromValue(100.0L));
    EXPECT_FALSE(ParseAxisRange(AxisTexts::From("0", "1e2e"), range));  // "12e" is left
}

// The value is given in seconds or volts and shown in units of UnitFactor: 0.25 with a factor of
// 0.001 is written as 250.0. A negative value that rounds to zero keeps its minus sign, and with 0
// decimals there is no point.
TEST(AxisValueFormat, DescribedExamples)
{
    AxisRange ms;
    ms.UnitFactor = *Real6::FromValue(1e-3L);
    ms.Decimals = 1;
    EXPECT_EQ(FormatAxisValue(0.25L, ms), "250.0");

    AxisRange volts;
    volts.UnitFactor = *Real6::FromValue(1.0L);
    volts.Decimals = 2;
    EXPECT_EQ(FormatAxisValue(-0.00001L, volts), "-0.00");

    volts.Decimals = 0;
    EXPECT_EQ(FormatAxisValue(42.0L, volts), "42");
}

// "10 min" gives two decimals and a factor of 60, so 90 s is shown as 1.50.
TEST(AxisValueFormat, ValuesShownInTheParsedDisplayUnit)
{
    AxisRange minutes;
    ASSERT_TRUE(ParseTimeRange(AxisTexts::From("0", "10 min"), minutes));
    EXPECT_EQ(FormatAxisValue(90.0L, minutes), "1.50");

    AxisRange millivolts;
    ASSERT_TRUE(ParsePotentialRange(AxisTexts::From("-500", "500 mV"), millivolts));
    EXPECT_EQ(FormatAxisValue(-0.12345L, millivolts), "-123.5");
    EXPECT_EQ(FormatAxisValue(millivolts.Min.Value(), millivolts), "-500.0");

    // A zoom writes the ends back as texts; they parse to the same unit.
    AxisRange back;
    // The minimum is written without a unit and relies on the one added to the maximum. "-250.0" /
    // "300.0 mV" therefore reads both ends as millivolts, and the typed 300 gives one decimal
    // again.
    const std::string minText = FormatAxisValue(-0.25L, millivolts);
    const std::string maxText = FormatAxisValue(0.3L, millivolts) + " " + millivolts.UnitName;
    ASSERT_TRUE(ParsePotentialRange(AxisTexts::From(minText, maxText), back));
    EXPECT_EQ(back.UnitName, "mV");
    EXPECT_EQ(FormatAxisValue(back.Min.Value(), back), "-250.0");
    EXPECT_EQ(FormatAxisValue(back.Max.Value(), back), "300.0");
}

}  // namespace

namespace {

// The expected values are those of "0" / "100 s" and "-1" / "1 V". Whole numbers this small are
// exact in a Real6, so they can be compared directly.
TEST(HeaderAxes, DefaultsAreTheParseOfTheDefaultTexts)
{
    const AxisRange time = DefaultTimeAxis();
    EXPECT_EQ(time.Min.Value(), 0.0L);
    EXPECT_EQ(time.Max.Value(), 100.0L);
    EXPECT_EQ(time.MaxAbs.Value(), 100.0L);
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
    // Both records are passed in and overwritten. The result tells for each axis whether its own
    // pair of texts was accepted.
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
    // Moves both axes away from their defaults first, so that keeping the old range can be told
    // from falling back to the default.
    ASSERT_TRUE(ParseHeaderAxes("0", "10 s", "0", "2 V", time, potential).TimeParsed);
    const AxisRange timeBefore = time;
    const AxisRange potentialBefore = potential;

    // Empty texts, as a header read from an odd file may hold.
    HeaderAxesParse result = ParseHeaderAxes("", "", "0", "5 mV", time, potential);
    EXPECT_FALSE(result.TimeParsed);
    EXPECT_TRUE(result.PotentialParsed);
    EXPECT_EQ(time, timeBefore);
    EXPECT_EQ(potential.UnitName, "mV");

    // The call before changed this axis to mV, so it is put back before the second half, where it
    // is the potential that fails: "1 V" / "1 V" has equal ends.
    potential = potentialBefore;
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
    // "100" lacks a unit, and "1 s" has none that the potential axis knows, so both axes fail in
    // one call.
    const HeaderAxesParse result = ParseHeaderAxes("0", "100", "x", "1 s", time, potential);
    EXPECT_FALSE(result.TimeParsed);
    EXPECT_FALSE(result.PotentialParsed);
    EXPECT_EQ(time, DefaultTimeAxis());
    EXPECT_EQ(potential, DefaultPotentialAxis());
}

}  // namespace
