/*
 * Computes the corrections of one converter range and runs the measurement behind them. Typed text
 * is turned into values, a target is corrected for the output module, and the summed conversions
 * yield a mean from which a new zero or gain follows. The result functions do not touch the
 * record: they return both values, with the old ones and a reason when refused, and storing them
 * is left to the caller.
 */
#include "calibration/potential_calibration.h"

#include "units/fixed_point.h"
#include "units/number_syntax.h"

#include <algorithm>
#include <utility>

namespace {

constexpr long double kOutputFullScale = 2.0L;  // volts
// Shared by the proposed potential and the value sent to the output module; the two must use the
// same factor, or the operator would be offered a voltage that is not the one driven.
constexpr long double kOutputShare = 0.8L;

const char* const kZeroGainProblem =
    "The gain of this range is 0: no zero can be computed with it.";

// For constants known to fit a Real6; the result is dereferenced without a check.
Real6 Stored(long double v)
{
    return *Real6::FromValue(v);
}

CalibrationResult Refused(Real6 zero, Real6 gain, std::string problem)
{
    return {zero, gain, std::move(problem)};
}

}  // namespace

bool HasCalibrationEntry(std::uint8_t range)
{
    return range < kCalibrationRanges;
}

std::string CalibrationValueText(Real6 value)
{
    return FormatFixed(value.Value(), kCalibrationDecimals);
}

CalibrationEntryTexts ShowCalibrationEntry(const CalibrationRecord& record, std::uint8_t range)
{
    if (!HasCalibrationEntry(range))
        return {};
    return {CalibrationValueText(record.ConverterZero[range]),
            CalibrationValueText(record.ConverterGain[range])};
}

std::optional<Real6> ReadCalibrationEntry(std::string_view text)
{
    if (text.size() > kCalibrationEntryLength)
        return std::nullopt;
    return ReadReal6(text);
}

void TakeCalibrationEntries(CalibrationRecord& record, std::uint8_t range,
                            std::string_view zeroText, std::string_view gainText)
{
    if (!HasCalibrationEntry(range))
        return;
    // Zero and gain are judged separately, so an unreadable gain does not keep a valid zero from
    // being taken.
    if (const std::optional<Real6> zero = ReadCalibrationEntry(zeroText))
        record.ConverterZero[range] = *zero;
    if (const std::optional<Real6> gain = ReadCalibrationEntry(gainText))
        record.ConverterGain[range] = *gain;
}

CalibrationOutput ZeroModeOutput()
{
    return {0.0L, "0"};
}

CalibrationOutput RangeModeOutput(Real6 fullScale)
{
    // A full scale of 10 V gives a target of 2 V and the text "1600"; one of 0.5 V gives 0.5 V and
    // "400". The target is returned before the 80 % is applied, because OutputValueFor applies it.
    const long double target = std::min(fullScale.Value(), kOutputFullScale);
    return {target, FormatFixed(target * kOutputShare * 1000.0L, 0)};
}

Real6 OutputValueFor(long double target, const CalibrationRecord& record, std::uint8_t outputRange)
{
    const bool known = HasCalibrationEntry(outputRange);
    const long double zero = known ? record.OutputZero[outputRange].Value() : 0.0L;
    const long double gain = known ? record.OutputGain[outputRange].Value() : 1.0L;
    // With target 2, zero 0.1 and gain 1.01 this is (1.6 - 0.1) x 1.01 = 1.515.
    return Real6::Saturated((target * kOutputShare - zero) * gain);
}

std::optional<long double> ReadRealPotential(std::string_view text, bool zeroMode)
{
    if (text.size() > kRealPotentialLength)
        return std::nullopt;
    const std::optional<long double> millivolts = ReadNumber(text);
    if (!millivolts)
        return std::nullopt;
    const long double volts = *millivolts / 1000.0L;
    // In Range mode a real potential of 0 would make the new gain 0, and every later reading of
    // the range with it.
    if (!zeroMode && volts == 0.0L)
        return std::nullopt;
    return volts;
}

long double MeasureCalibrationSum(ViroModule& viro, BexanModule& bexan)
{
    // The delays are in milliseconds. This first one comes before any conversion, so that the
    // input can settle; the pauses alone add another 200 ms over the loop, during which the call
    // does not return.
    bexan.BexanDelay(Stored(100.0L));
    const Real6 pause = Stored(0.1L);
    long double sum = 0.0L;
    for (int i = 0; i < kCalibrationConversions; ++i) {
        viro.ViroConvert();
        const long double next = sum + viro.ViroResult().Value();
        // Kept at storage precision between additions; a sum beyond what can
        // be stored (no converter reads that) is kept as it is.
        sum = RoundToReal6(next).value_or(next);
        bexan.BexanDelay(pause);
    }
    return sum;
}

long double CalibrationMean(long double sum)
{
    return sum / kCalibrationConversions;
}

long double CalibratedMean(long double sum, Real6 zero, Real6 gain)
{
    // The zero is in raw reading units, so it is subtracted before the gain is applied: sum 3000,
    // zero 0.5 and gain 2 give (1.5 - 0.5) x 2 = 2 V.
    return (CalibrationMean(sum) - zero.Value()) * gain.Value();
}

std::string RefusalBeforeMeasuring(const CalibrationRecord& record, std::uint8_t range,
                                   bool zeroMode, long double real)
{
    if (!HasCalibrationEntry(range))
        return "This range has no calibration entry.";
    // ZeroModeResult makes the same test; making it here as well spares the operator a measurement
    // whose result would be refused. A real potential of 0 passes, as its zero is found without
    // dividing by the gain.
    if (zeroMode && real != 0.0L && record.ConverterGain[range].Value() == 0.0L)
        return kZeroGainProblem;
    return {};
}

CalibrationResult ZeroModeResult(Real6 zero, Real6 gain, long double meanReading, long double real)
{
    std::optional<Real6> newZero;
    if (real == 0.0L) {
        // Z + M / G = Z + (mean - Z) x G / G: the mean itself, taken directly
        // so that a gain of 0 does not stand in the way.
        newZero = Real6::FromValue(meanReading);
    } else {
        if (gain.Value() == 0.0L)
            return Refused(zero, gain, kZeroGainProblem);
        // Dividing by the gain turns volts into raw reading units: zero 0.1, real 0.5 and gain 2
        // give 0.1 + 0.25 = 0.35.
        newZero = Real6::FromValue(zero.Value() + real / gain.Value());
    }
    if (!newZero)
        return Refused(zero, gain, "The new zero is too large to be stored.");
    return {*newZero, gain, {}};
}

CalibrationResult RangeModeResult(Real6 zero, Real6 gain, long double measured, long double real)
{
    // This also catches a present gain of 0, since CalibratedMean then yields 0 whatever was read.
    if (measured == 0.0L)
        return Refused(zero, gain, "The measured potential is 0: no gain can be computed from it.");
    // Gain 1.5, real 1.6 and measured 1.2 give a new gain of 2. The measured value must have been
    // computed with this same zero and gain, or the ratio corrects the wrong gain.
    const std::optional<Real6> newGain = Real6::FromValue(gain.Value() * real / measured);
    if (!newGain)
        return Refused(zero, gain, "The new gain is too large to be stored.");
    return {zero, *newGain, {}};
}

std::string CalibrationWriteFailureMessage(const std::filesystem::path& path,
                                           const std::string& reason)
{
    return "The calibration file \"" + path.string() + "\" could not be written: " + reason +
           ".\nThe file was left as it was; the new calibration is used until the program ends.";
}
