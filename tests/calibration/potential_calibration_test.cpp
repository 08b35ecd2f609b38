// The computations of the potential calibration, without its dialog.

#include "calibration/potential_calibration.h"

#include "testsupport/fake_modules.h"
#include "testsupport/real6_literals.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// The tables have eight entries, 0 to 7, so range 8 is the first without one and shows empty
// texts, not zeros.
TEST(CalibrationEntries, ShowSixDecimalsAndNothingForARangeWithoutEntry)
{
    CalibrationRecord record = DefaultCalibration();
    // The seventh decimal is a 6, so -0.0123456789 is rounded to -0.012346, not cut to -0.012345.
    record.ConverterZero[3] = R6(-0.0123456789L);
    record.ConverterGain[3] = R6(1.25L);
    const CalibrationEntryTexts shown = ShowCalibrationEntry(record, 3);
    EXPECT_EQ(shown.Zero, "-0.012346");
    EXPECT_EQ(shown.Gain, "1.250000");
    EXPECT_EQ(ShowCalibrationEntry(record, 0).Zero, "0.000000");
    EXPECT_EQ(ShowCalibrationEntry(record, 0).Gain, "1.000000");
    EXPECT_TRUE(ShowCalibrationEntry(record, 8).Zero.empty());
    EXPECT_TRUE(ShowCalibrationEntry(record, 8).Gain.empty());
}

TEST(CalibrationEntries, ValidTextsReplaceAndInvalidOnesLeaveTheValue)
{
    // The entry starts as 0.25 and 1.5, so those numbers in the expected columns mean that the
    // text was refused. Zero and gain are judged apart: with "abc" and "2" the zero stays and the
    // gain becomes 2. Leading blanks, a plus sign and a bare decimal point are accepted, a decimal
    // comma is not.
    const struct {
        const char* zero;
        const char* gain;
        long double expectedZero;
        long double expectedGain;
    } cases[] = {
        {"0.5", "1.1", 0.5L, 1.1L},
        {"abc", "2", 0.25L, 2.0L},
        {"-1e-3", "", -0.001L, 1.5L},
        {"0,5", "1.5 ", 0.25L, 1.5L},
        {"1e39", "  +3.", 0.25L, 3.0L},  // 1e39 cannot be stored
        // 19 characters are read, 20 are not: a long shown value is never
        // stored back cut short.
        {"1234567890.12345678", "1000000000000000.000000", 1234567890.12345678L, 1.5L},
        {"12345678901.12345678", "1", 0.25L, 1.0L},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.zero) + " / " + c.gain);
        CalibrationRecord record = DefaultCalibration();
        record.ConverterZero[5] = R6(0.25L);
        record.ConverterGain[5] = R6(1.5L);
        // The expected record is a full copy with just entry 5 altered, so a change to another
        // range or table fails the comparison too.
        CalibrationRecord expected = record;
        expected.ConverterZero[5] = R6(c.expectedZero);
        expected.ConverterGain[5] = R6(c.expectedGain);
        TakeCalibrationEntries(record, 5, c.zero, c.gain);
        EXPECT_EQ(record, expected);
    }

    CalibrationRecord record = DefaultCalibration();
    // Range 8 has no entry: valid numbers must be dropped without touching the record.
    TakeCalibrationEntries(record, 8, "3", "4");
    EXPECT_EQ(record, DefaultCalibration());
}

TEST(CalibrationOutputs, ZeroDrivesNothingAndRangeDrivesEightyPercentOfAtMostTwoVolts)
{
    const CalibrationOutput zero = ZeroModeOutput();
    EXPECT_EQ(zero.Target, 0.0L);
    EXPECT_EQ(zero.ProposedPotential, "0");

    // The target is the full scale, held to 2 V at most, and the proposal is 80 % of it in
    // millivolts: 5 V gives 2 V and "1600", 0.1 V gives 0.1 V and "80".
    const struct {
        long double fullScale;
        long double target;
        const char* proposed;
    } cases[] = {
        {5.0L, 2.0L, "1600"}, {20.0L, 2.0L, "1600"}, {2.0L, 2.0L, "1600"},
        {1.0L, 1.0L, "800"},  {0.1L, 0.1L, "80"},    {0.5L, 0.5L, "400"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(double(c.fullScale));
        const CalibrationOutput range = RangeModeOutput(R6(c.fullScale));
        // The full scale went in as a Real6, so 0.1 comes back slightly rounded. Rounding both
        // sides alike makes an exact comparison possible.
        EXPECT_EQ(R6(range.Target), R6(c.target));
        EXPECT_EQ(range.ProposedPotential, c.proposed);
    }
}

TEST(CalibrationOutputs, OutputValueIsCorrectedByTheOutputRange)
{
    // The output is 80 % of the target, less the zero, times the gain: for 2 V that is (1.6 -
    // 0.01) * 1.25 = 1.9875. A target of 0 still gives -0.0125, as the correction applies there
    // too.
    CalibrationRecord record = DefaultCalibration();
    record.OutputZero[4] = R6(0.01L);
    record.OutputGain[4] = R6(1.25L);
    EXPECT_EQ(OutputValueFor(2.0L, record, 4), R6((1.6L - R6(0.01L).Value()) * 1.25L));
    EXPECT_EQ(OutputValueFor(0.0L, record, 4), R6(-R6(0.01L).Value() * 1.25L));
    EXPECT_EQ(OutputValueFor(1.0L, record, 3), R6(0.8L));
    // An output range the tables have no entry for is driven uncorrected.
    EXPECT_EQ(OutputValueFor(1.0L, record, 9), R6(0.8L));
}

TEST(RealPotential, MillivoltTextsBecomeVoltsAndZeroIsRefusedInRangeMode)
{
    // Texts are millivolts, so "1600" becomes 1.6 V. Leading blanks are accepted; trailing ones, a
    // comma and an empty text are not. Twenty characters are read and 21 refused, one more than
    // for the calibration entries above. In Range mode "-0.0" counts as zero.
    const struct {
        const char* text;
        bool zeroMode;
        std::optional<long double> volts;
    } cases[] = {
        {"0", true, 0.0L},          {"0", false, std::nullopt},
        {"-0.0", false, std::nullopt}, {"1600", false, 1.6L},
        {" -5", true, -0.005L},     {"1e3", false, 1.0L},
        {"abc", true, std::nullopt}, {"", true, std::nullopt},
        {"1,5", false, std::nullopt}, {"800 ", false, std::nullopt},
        {"12345678901234567890", false, 12345678901234567.89L},
        {"123456789012345678901", false, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.zeroMode ? " zero" : " range"));
        const std::optional<long double> volts = ReadRealPotential(c.text, c.zeroMode);
        // This has to be an ASSERT: the value is dereferenced below and must be there whenever one
        // is expected.
        ASSERT_EQ(volts.has_value(), c.volts.has_value());
        if (c.volts) {
            // The tolerance is relative to the expected value, so for an expected 0 it is 0 and
            // the match must be exact.
            EXPECT_NEAR(double(*volts), double(*c.volts), std::abs(double(*c.volts)) * 1e-15);
        }
    }
}

TEST(CalibrationMeasurement, WaitsThenConvertsTwoThousandTimesWithAShortWaitEach)
{
    FakeModules fake;
    // Two readings are queued and the default of 0.5 serves the other 1998 conversions, so the sum
    // is 1 + 999 = 1000.
    fake.QueueReadings({0.25L, 0.75L});
    fake.answers.repeatLastReading = false;
    fake.answers.defaultReading = 0.5L;
    const long double sum = MeasureCalibrationSum(fake, fake);
    EXPECT_EQ(sum, 0.25L + 0.75L + 1998 * 0.5L);

    const std::vector<std::string>& calls = fake.Calls();
    // There is one long wait and then three calls per conversion, so conversion i takes places 1 +
    // 3i to 3 + 3i in the list. The short wait comes after the result has been read.
    ASSERT_EQ(calls.size(), 1u + 3u * kCalibrationConversions);
    EXPECT_EQ(calls[0], "BexanDelay(100)");
    for (int i = 0; i < kCalibrationConversions; ++i) {
        SCOPED_TRACE(i);
        // ASSERT ends the test at the first wrong call; otherwise one shifted entry would be
        // reported thousands of times.
        ASSERT_EQ(calls[1 + 3 * i], "ViroConvert()");
        ASSERT_EQ(calls[2 + 3 * i], "ViroResult()");
        ASSERT_EQ(calls[3 + 3 * i], "BexanDelay(0.1)");
    }
}

TEST(CalibrationMeasurement, SumIsHeldAtStoragePrecision)
{
    // 2^-45 is below half a storage step of 1, so each addition rounds back.
    FakeModules fake;
    // Added up without rounding, 1999 such readings would come to about 2^-34, more than the
    // storage step of 2^-39 at 1. Rounding once at the end would therefore not give exactly 1.
    fake.QueueReadings({1.0L, std::ldexp(1.0L, -45)});
    EXPECT_EQ(MeasureCalibrationSum(fake, fake), 1.0L);
}

TEST(CalibrationMeasurement, MeasuredPotentialUsesThePresentZeroAndGain)
{
    // The mean is the sum over 2000 conversions, so 1000 gives 0.5. The calibrated value takes off
    // the zero and then applies the gain: (0.5 - 0.25) * 2 = 0.5.
    EXPECT_EQ(CalibrationMean(1000.0L), 0.5L);
    EXPECT_EQ(CalibratedMean(1000.0L, R6(0.25L), R6(2.0L)), 0.5L);
    EXPECT_EQ(CalibratedMean(-500.0L, R6(0.0L), R6(1.0L)), -0.25L);
}

TEST(ZeroMode, RealPotentialOfZeroMakesTheMeanReadingTheZero)
{
    // Whatever the earlier zero and gain were, a gain of 0 included.
    const long double zeros[] = {0.0L, 0.3L, -0.125L, 12.5L};
    const long double gains[] = {1.0L, 2.5L, -0.75L, 1e-3L, 0.0L};
    const long double means[] = {0.0125L, -0.5L, 0.0L};
    // An input reads (mean - zero) * gain, which is 0 for a zero equal to the mean, whatever the
    // gain. No division is needed, so a gain of 0 is no obstacle here, and the gain comes back
    // unchanged.
    for (long double z : zeros) {
        for (long double g : gains) {
            for (long double mean : means) {
                SCOPED_TRACE(testing::Message() << double(z) << " " << double(g) << " " << double(mean));
                const CalibrationResult result = ZeroModeResult(R6(z), R6(g), mean, 0.0L);
                ASSERT_TRUE(result.Done()) << result.Problem;
                EXPECT_EQ(result.Zero, R6(mean));
                EXPECT_EQ(result.Gain, R6(g));
            }
        }
    }
}

TEST(ZeroMode, OtherRealPotentialShiftsTheZeroAndIgnoresTheMeasurement)
{
    // The new zero is the old one plus the real potential divided by the gain: 0.01 + 0.004 / 2 =
    // 0.012. A mean of 123 would swamp that result if it entered into it.
    const CalibrationResult result = ZeroModeResult(R6(0.01L), R6(2.0L), 123.0L, 0.004L);
    ASSERT_TRUE(result.Done());
    EXPECT_EQ(result.Zero, R6(R6(0.01L).Value() + 0.002L));
    EXPECT_EQ(result.Gain, R6(2.0L));
}

TEST(ZeroMode, OnlyAGainOfZeroWithARealPotentialOrAnUnstorableZeroIsRefused)
{
    const char* const zeroGain = "The gain of this range is 0: no zero can be computed with it.";
    const char* const tooLarge = "The new zero is too large to be stored.";
    // Two things can stop the computation. A gain of 0 does so once a real potential has to be
    // divided by it, whatever its sign; and 1e10 / 1e-30 = 1e40 exceeds the largest Real6, about
    // 1.7e38. In both cases the old zero is returned beside the problem text.
    const struct {
        const char* name;
        long double zero, gain, mean, real;
        const char* problem;  // nullptr: done, with the zero below
        long double newZero;
    } cases[] = {
        {"gain 0, real 0: the mean", 0.1L, 0.0L, 0.025L, 0.0L, nullptr, 0.025L},
        {"gain 0, real 0, mean 0", 0.1L, 0.0L, 0.0L, 0.0L, nullptr, 0.0L},
        {"gain 0, real 0.5 V", 0.1L, 0.0L, 0.025L, 0.5L, zeroGain, 0.1L},
        {"gain 0, real -1 mV", 0.1L, 0.0L, 0.025L, -0.001L, zeroGain, 0.1L},
        {"gain 1, real 0.5 V", 0.1L, 1.0L, 0.025L, 0.5L, nullptr, 0.6L},
        {"zero beyond storage", 1e38L, 1e-30L, 0.0L, 1e10L, tooLarge, 1e38L},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CalibrationResult result = ZeroModeResult(R6(c.zero), R6(c.gain), c.mean, c.real);
        EXPECT_EQ(result.Problem, c.problem ? c.problem : "");
        // The margin is relative and just above the rounding error of a Real6, about 9e-13. For a
        // new zero of 0 it demands equality.
        EXPECT_NEAR(double(result.Zero.Value()), double(c.newZero), 1e-12 * std::fabs(double(c.newZero)));
        EXPECT_EQ(result.Gain, R6(c.gain));
    }
}

TEST(RangeMode, GainIsScaledSoThatTheInputReadsTheRealPotential)
{
    // The gain is multiplied by real over measured potential: 1.25 * 1.6 / 1.5 is about 1.333. The
    // zero takes no part and is passed through.
    const CalibrationResult result = RangeModeResult(R6(0.02L), R6(1.25L), 1.5L, 1.6L);
    ASSERT_TRUE(result.Done());
    EXPECT_EQ(result.Zero, R6(0.02L));
    EXPECT_EQ(result.Gain, R6(1.25L * 1.6L / 1.5L));
    // Negative readings scale alike.
    EXPECT_EQ(RangeModeResult(R6(0.0L), R6(1.0L), -0.8L, 0.8L).Gain, R6(-1.0L));
}

TEST(RangeMode, MeasurementOfZeroOrAnUnstorableGainIsRefusedAndKeepsTheValues)
{
    // The measured potential is the divisor, so 0 leaves no gain to compute. The result then
    // carries the old pair, so storing it would change nothing.
    const CalibrationResult zero = RangeModeResult(R6(0.1L), R6(1.0L), 0.0L, 1.6L);
    EXPECT_FALSE(zero.Done());
    EXPECT_EQ(zero.Problem, "The measured potential is 0: no gain can be computed from it.");
    EXPECT_EQ(zero.Zero, R6(0.1L));
    EXPECT_EQ(zero.Gain, R6(1.0L));

    // 1e30 * 1e10 / 1e-10 is 1e50, far beyond what a Real6 can hold.
    const CalibrationResult huge = RangeModeResult(R6(0.1L), R6(1e30L), 1e-10L, 1e10L);
    EXPECT_EQ(huge.Problem, "The new gain is too large to be stored.");
    EXPECT_EQ(huge.Gain, R6(1e30L));
}

// The check runs ahead of the long measurement and returns an empty text when nothing stands in
// its way. A missing entry is refused in both modes; a gain of 0 is refused just where the zero
// would have to be computed with it.
TEST(CalibrationRefusals, BeforeMeasuringOnlyAMissingEntryOrAZeroGainThatMustDivide)
{
    CalibrationRecord record = DefaultCalibration();
    record.ConverterGain[2] = R6(0.0L);
    const char* const zeroGain = "The gain of this range is 0: no zero can be computed with it.";
    const struct {
        const char* name;
        std::uint8_t range;
        bool zeroMode;
        long double real;
        const char* refusal;
    } cases[] = {
        {"Zero mode, gain 0, real 4 mV", 2, true, 0.004L, zeroGain},
        // The zero becomes the mean reading: no division by the gain.
        {"Zero mode, gain 0, real 0", 2, true, 0.0L, ""},
        // In Range mode the measurement itself shows whether a gain follows.
        {"Range mode, gain 0", 2, false, 1.6L, ""},
        {"Zero mode, gain 1, real 4 mV", 1, true, 0.004L, ""},
        {"no entry", 8, false, 1.6L, "This range has no calibration entry."},
        {"no entry, Zero mode, real 0", 8, true, 0.0L, "This range has no calibration entry."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RefusalBeforeMeasuring(record, c.range, c.zeroMode, c.real), c.refusal) << c.name;
}

TEST(CalibrationWrite, FailureMessageNamesTheFileAndTheReason)
{
    // The message carries the path in quotes and the system's reason word for word, then says what
    // becomes of the old file and of the new values.
    EXPECT_EQ(CalibrationWriteFailureMessage("/lab/klos.cal", "Permission denied"),
              "The calibration file \"/lab/klos.cal\" could not be written: Permission denied.\n"
              "The file was left as it was; the new calibration is used until the program ends.");
}

}  // namespace
