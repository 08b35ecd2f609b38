// The entries of the measuring-parameters dialog, what OK applies, and the
// report's parameter lines.

#include "testsupport/fake_modules.h"
#include "units/axis_range.h"
#include "description/measuring_parameters.h"
#include "acquisition/run_timing.h"
#include "testsupport/real6_literals.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Reduces the entries to their texts, so one comparison covers the whole buffer in order.
std::vector<std::string> EntryTexts(const ParametersBuffer& buffer)
{
    std::vector<std::string> texts;
    for (const ParameterEntry& entry : buffer)
        texts.push_back(entry.Text());
    return texts;
}

TEST(ParametersBufferFill, ShowsTheHeaderAndTheConverterRangeForTheAxisPlusAFifth)
{
    FakeModules viro;
    viro.answers.inputNames[3] = "Electrode potential input";  // 25 characters
    // A fixed answer of the fake. It need not match the request, since the requested value is
    // checked through the recorded calls.
    viro.answers.rangeNameFor = "2.5 V";
    MeasurementHeader header = DefaultHeader();
    header.PotentialMinText.SetText("-500 mV");
    header.PotentialMaxText.SetText("2 V");
    header.Period = R6(0.5L);
    AxisRange potential = DefaultPotentialAxis();
    // The axis is parsed from the same texts as the header holds, because the function takes both
    // and does not derive one from the other here.
    ASSERT_TRUE(ParsePotentialRange(AxisTexts::From("-500 mV", "2 V"), potential));

    const ParametersBuffer buffer = FillParametersBuffer(header, potential, viro, 3);

    // The input name is cut after 20 characters, which leaves the trailing space behind
    // "potential".
    EXPECT_EQ(EntryTexts(buffer), (std::vector<std::string>{"0", "100 s", "-500 mV", "2 V", "50", "0.50",
                                                           "2.5 V", "Electrode potential "}));
    // Exactly two calls are expected, the range before the name, both for input 3.
    EXPECT_EQ(viro.Calls(), (std::vector<std::string>{"ViroRangeNameFor(3,2.4)", "ViroInputName(3)"}));
}

TEST(ParametersBufferFill, PeriodHasTwoDecimals)
{
    FakeModules viro;
    const std::pair<long double, const char*> cases[] = {
        {0.01L, "0.01"}, {0.052L, "0.05"}, {0.5L, "0.50"}, {100.0L, "100.00"}, {0.055L, "0.06"},
    };
    for (const auto& [period, shown] : cases) {
        SCOPED_TRACE(shown);
        MeasurementHeader header = DefaultHeader();
        header.Period = R6(period);
        const ParametersBuffer buffer = FillParametersBuffer(header, DefaultPotentialAxis(), viro, 2);
        // The text is rounded to two decimals and padded: 0.5 shows as 0.50, 0.052 as 0.05 and
        // 0.055 as 0.06.
        EXPECT_EQ(buffer[ENTRY_PERIOD].Text(), shown);
    }
}

// The limits 0.05 and 100 apply to the typed number, and accepted values below 0.055 are then
// raised to 0.055. So 0.052 gives 0.055, while 0.049 is refused and not raised. An exponent, a
// leading blank, a plus sign and a missing leading zero are allowed; a unit, a decimal comma and a
// number too large are not.
TEST(ParameterEntries, PeriodFromAFiftiethUpToAHundredSecondsAtLeast55Ms)
{
    const std::pair<const char*, std::optional<long double>> cases[] = {
        {"0.05", 0.055L}, {"0.052", 0.055L}, {"0.0549", 0.055L}, {"0.055", 0.055L},
        {"0.2", 0.2L}, {"100", 100.0L}, {"1e2", 100.0L}, {" +.5", 0.5L},
        {"0.049", std::nullopt}, {"0.01", std::nullopt}, {"100.01", std::nullopt},
        {"101", std::nullopt}, {"-1", std::nullopt}, {"abc", std::nullopt}, {"", std::nullopt},
        {"1 s", std::nullopt}, {"0,5", std::nullopt}, {"1e5000", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        const std::optional<Real6> got = AcceptParameterPeriod(text);
        // Has to be an assertion: it ends the test when the two disagree, before an empty result
        // is dereferenced below.
        ASSERT_EQ(got.has_value(), expected.has_value());
        if (expected) {
            EXPECT_EQ(*got, R6(*expected));
        }
    }
}

// Halves go to the even neighbour: 0.5 gives 0, while 1.5 and 2.5 both give 2. The range is
// checked before rounding, so 100.1 and -0.1 are refused although they would round to 100 and 0.
TEST(ParameterEntries, DampingIsAnyNumberFrom0To100RoundedHalfToEven)
{
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"50", 50}, {"0", 0}, {"100", 100}, {"99.5", 100}, {"0.5", 0}, {"1.5", 2}, {"2.5", 2},
        {"33.4", 33}, {"5e1", 50}, {"-0", 0},
        {"-0.1", std::nullopt}, {"100.1", std::nullopt}, {"abc", std::nullopt}, {"", std::nullopt},
        {"50 %", std::nullopt}, {"1e400", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        const std::optional<std::int16_t> got = AcceptParameterDamping(text);
        ASSERT_EQ(got.has_value(), expected.has_value());
        if (expected) {
            EXPECT_EQ(*got, *expected);
        }
    }
}

// Starts from entries that agree with the header, so a test changes only what it is about. What
// Apply changes is visible in the members, and refusals are collected in the order they are
// reported.
class ApplyParameters : public ::testing::Test {
protected:
    ApplyParameters()
    {
        header = DefaultHeader();
        // One second replaces the default period because the default 0.01 lies below the accepted
        // range and would be refused in all the tests.
        header.Period = R6(1.0L);
        buffer[ENTRY_TIME_MIN].SetText("0");
        buffer[ENTRY_TIME_MAX].SetText("100 s");
        buffer[ENTRY_POTENTIAL_MIN].SetText("-1");
        buffer[ENTRY_POTENTIAL_MAX].SetText("1 V");
        buffer[ENTRY_DAMPING].SetText("50");
        buffer[ENTRY_PERIOD].SetText("1.00");
    }

    // The refusal callback runs while the buffer is being applied. It also notes the damping at
    // that moment, which shows whether later fields had already been changed.
    bool Apply()
    {
        return ApplyParametersBuffer(buffer, {header, timeAxis, potentialAxis, averagingWindow},
                                     [this](ParameterField field) {
                                         refused.push_back(field);
                                         dampingWhenRefused.push_back(header.Damping);
                                     });
    }

    MeasurementHeader header;
    AxisRange timeAxis = DefaultTimeAxis();
    AxisRange potentialAxis = DefaultPotentialAxis();
    // An unlikely value that reveals whether the window was recomputed or left alone.
    std::int32_t averagingWindow = 999;
    ParametersBuffer buffer;
    std::vector<ParameterField> refused;
    std::vector<std::int16_t> dampingWhenRefused;
};

// The damping is valid and is applied even though the period is refused, so the window is
// recomputed with the kept period: 50 x 0.01 x 4 = 2. The refused period makes the result false.
TEST_F(ApplyParameters, DefaultEntriesRefuseOnlyTheDefaultPeriod)
{
    header.Period = R6(0.01L);
    buffer[ENTRY_PERIOD].SetText("0.01");
    const MeasurementHeader before = header;

    EXPECT_FALSE(Apply());

    EXPECT_EQ(refused, std::vector<ParameterField>{ParameterField::Period});
    EXPECT_EQ(header.Period, R6(0.01L));
    EXPECT_EQ(averagingWindow, 2);  // 50 % of 0.01 s x 4, recomputed
    EXPECT_EQ(timeAxis, DefaultTimeAxis());
    EXPECT_EQ(potentialAxis, DefaultPotentialAxis());
    EXPECT_EQ(header.TimeMaxText, before.TimeMaxText);
    EXPECT_EQ(header.PotentialMinText, before.PotentialMinText);
}

// Damping is applied before the period, so the window still follows from the previous period of 1
// s. The entry 74.5 is rounded to the even 74 before it is used.
TEST_F(ApplyParameters, NewValuesAreStoredAndTheWindowUsesTheOldPeriod)
{
    buffer[ENTRY_TIME_MIN].SetText("500 ms");
    buffer[ENTRY_TIME_MAX].SetText("2 min");
    buffer[ENTRY_POTENTIAL_MIN].SetText("-200");
    buffer[ENTRY_POTENTIAL_MAX].SetText("800 mV");
    buffer[ENTRY_DAMPING].SetText("74.5");
    buffer[ENTRY_PERIOD].SetText("0.2");

    EXPECT_TRUE(Apply());

    EXPECT_TRUE(refused.empty());
    EXPECT_EQ(header.TimeMinText.Text(), "500 ms");
    EXPECT_EQ(header.TimeMaxText.Text(), "2 min");
    // The axis is held in seconds whatever the unit: 500 ms becomes 0.5 and 2 min becomes 120. The
    // tolerance allows for the rounding of Real6.
    EXPECT_NEAR(timeAxis.Min.Value(), 0.5L, 1e-9L);
    EXPECT_NEAR(timeAxis.Max.Value(), 120.0L, 1e-9L);
    EXPECT_EQ(timeAxis.UnitName, "min");
    // The lower limit was typed without a unit and is stored that way; the axis takes mV from the
    // upper limit.
    EXPECT_EQ(header.PotentialMinText.Text(), "-200");
    EXPECT_EQ(header.PotentialMaxText.Text(), "800 mV");
    EXPECT_EQ(potentialAxis.UnitName, "mV");
    EXPECT_NEAR(potentialAxis.MaxAbs.Value(), 0.8L, 1e-9L);
    EXPECT_EQ(header.Damping, 74);
    EXPECT_EQ(averagingWindow, 296);  // 74 x 1 s x 4, not 74 x 0.2 s x 4
    EXPECT_EQ(header.Period, R6(0.2L));
}

// The two limits are equal, 10 s, so the time axis is refused as a whole and neither text is
// stored. The result is still true: a refused axis alone does not make it false, unlike a refused
// period.
TEST_F(ApplyParameters, ARefusedAxisKeepsItsTextsAndRangeWhileTheDampingIsApplied)
{
    buffer[ENTRY_TIME_MIN].SetText("10");
    buffer[ENTRY_TIME_MAX].SetText("10 s");
    buffer[ENTRY_DAMPING].SetText("75");

    EXPECT_TRUE(Apply());

    EXPECT_EQ(refused, std::vector<ParameterField>{ParameterField::Time});
    EXPECT_EQ(header.TimeMinText.Text(), "0");
    EXPECT_EQ(header.TimeMaxText.Text(), "100 s");
    EXPECT_EQ(timeAxis, DefaultTimeAxis());
    EXPECT_EQ(header.Damping, 75);
    // Recomputed from the new damping and the unchanged period: 75 x 1 x 4 = 300.
    EXPECT_EQ(averagingWindow, 300);
}

// A refusal does not end the pass. All four fields are tried in the order time, potential,
// damping, period, and each one refused is reported.
TEST_F(ApplyParameters, EveryFieldRefusedInOrderEachBeforeTheNextIsApplied)
{
    buffer[ENTRY_TIME_MAX].SetText("100");       // no unit
    buffer[ENTRY_POTENTIAL_MAX].SetText("1 s");  // not a potential unit
    buffer[ENTRY_DAMPING].SetText("101");
    buffer[ENTRY_PERIOD].SetText("0.049");
    header.Damping = 20;
    const MeasurementHeader before = header;

    EXPECT_FALSE(Apply());

    EXPECT_EQ(refused, (std::vector<ParameterField>{ParameterField::Time, ParameterField::Potential,
                                                    ParameterField::Damping, ParameterField::Period}));
    EXPECT_EQ(dampingWhenRefused, (std::vector<std::int16_t>{20, 20, 20, 20}));
    std::array<std::uint8_t, kHeaderSize> beforeImage{}, afterImage{};
    // Comparing the written images covers the whole header in one step, including fields this test
    // does not name.
    before.Write(beforeImage);
    header.Write(afterImage);
    EXPECT_EQ(afterImage, beforeImage);
    EXPECT_EQ(timeAxis, DefaultTimeAxis());
    EXPECT_EQ(potentialAxis, DefaultPotentialAxis());
    // Without a valid damping the window is not recomputed, so the starting value remains.
    EXPECT_EQ(averagingWindow, 999);
}

TEST_F(ApplyParameters, ARefusalIsReportedBeforeLaterFieldsChange)
{
    buffer[ENTRY_TIME_MAX].SetText("x");
    buffer[ENTRY_DAMPING].SetText("80");
    header.Damping = 20;

    Apply();

    ASSERT_EQ(refused, std::vector<ParameterField>{ParameterField::Time});
    // The refused time entry is reported while the damping is still 20; the valid 80 is stored
    // afterwards. A message shown from the callback therefore appears before later fields take
    // effect.
    EXPECT_EQ(dampingWhenRefused, std::vector<std::int16_t>{20});
    EXPECT_EQ(header.Damping, 80);
}

// The axis lines repeat the stored texts with the units as typed, so 500 ms is not converted to
// match 2 min, and the lower potential limit keeps its missing unit.
TEST(ReportLines, DampingPeriodAndTheAxesAsTyped)
{
    MeasurementHeader header = DefaultHeader();
    header.Period = R6(0.5L);
    header.TimeMinText.SetText("500 ms");
    header.TimeMaxText.SetText("2 min");
    EXPECT_EQ(MeasuringParameterLines(header),
              (std::array<std::string, 4>{"Damping:  50 %", "Period:   0.5 s", "X Axis:   500 ms .. 2 min",
                                          "Y Axis:   -1 .. 1 V"}));

    header.Damping = 100;
    header.Period = R6(100.0L);
    const auto lines = MeasuringParameterLines(header);
    EXPECT_EQ(lines[0], "Damping:  100 %");
    // A whole number of seconds still gets one decimal, 100.0, and the longer values do not shift
    // the label column.
    EXPECT_EQ(lines[1], "Period:   100.0 s");
}

}  // namespace
