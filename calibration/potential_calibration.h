#pragma once
// The computations of the potential calibration, apart from its dialog: the
// zero and gain entries of one converter range, the outputs driven in Zero
// and Range mode, the real potential typed by the operator, the measurement
// of the input and the new zero or gain computed from it.

#include "calibration/calibration_record.h"
#include "devices/modules.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The zero and gain entries are read up to 19 characters, the real potential
// up to 20; range names are shown up to 47.
inline constexpr std::size_t kCalibrationEntryLength = 19;
inline constexpr std::size_t kRealPotentialLength = 20;
inline constexpr std::size_t kRangeNameLength = 47;
// Zero and gain are shown with 6 decimals.
inline constexpr int kCalibrationDecimals = 6;
// Conversions summed by one measurement.
inline constexpr int kCalibrationConversions = 2000;

// Whether the tables hold an entry for a converter or output range number.
bool HasCalibrationEntry(std::uint8_t range);

// A value as the zero and gain edits show it: fixed point, 6 decimals.
std::string CalibrationValueText(Real6 value);

// The texts of the zero and gain edits for a converter range; empty for a
// range the tables have no entry for.
struct CalibrationEntryTexts {
    std::string Zero;
    std::string Gain;
};
CalibrationEntryTexts ShowCalibrationEntry(const CalibrationRecord& record, std::uint8_t range);

// A zero or gain entry: a number text that a Real6 can hold. A text longer
// than 19 characters is not a valid entry, so that a long value shown in the
// edit is never stored back cut short.
std::optional<Real6> ReadCalibrationEntry(std::string_view text);

// Taking the edits: each valid text replaces the range's zero or gain; an
// invalid one leaves it as it was. A range without an entry takes nothing.
void TakeCalibrationEntries(CalibrationRecord& record, std::uint8_t range,
                            std::string_view zeroText, std::string_view gainText);

// What one mode drives: the target voltage v (of which the output module
// gets 80 %) and the real potential proposed in the edit, in millivolts.
struct CalibrationOutput {
    long double Target = 0.0L;
    std::string ProposedPotential;
};
// Zero mode drives 0 V and proposes "0".
CalibrationOutput ZeroModeOutput();
// Range mode drives 80 % of the range's full scale, the full scale taken as
// 2 V at most, and proposes that voltage in millivolts without decimals.
CalibrationOutput RangeModeOutput(Real6 fullScale);

// The value sent to the output module for a target v in output range m:
// (v x 0.8 - OutputZero[m]) x OutputGain[m]. A range without an entry is
// driven uncorrected.
Real6 OutputValueFor(long double target, const CalibrationRecord& record, std::uint8_t outputRange);

// The real potential in volts, read from its millivolt text; nothing when
// it is refused ("Invalid value of potential"): not a number, longer than 20
// characters, or 0 in Range mode.
std::optional<long double> ReadRealPotential(std::string_view text, bool zeroMode);

// One measurement of the input: a wait of 100 ms, then 2000 conversions, each
// result added to the sum (held at storage precision) and followed by a wait
// of 0.1 ms. Returns the sum.
long double MeasureCalibrationSum(ViroModule& viro, BexanModule& bexan);

// The mean raw reading of a measurement: sum / 2000.
long double CalibrationMean(long double sum);

// M, the potential that the present calibration gives for a sum of 2000
// readings: (sum / 2000 - zero) x gain.
long double CalibratedMean(long double sum, Real6 zero, Real6 gain);

// Why Execute cannot be carried out before anything is measured: no entry
// for the range, or a gain of 0 in Zero mode with a real potential other
// than 0 (the zero is then moved by E / G). Empty when it can.
std::string RefusalBeforeMeasuring(const CalibrationRecord& record, std::uint8_t range,
                                   bool zeroMode, long double real);

// The range's zero and gain after Execute, or the reason why nothing changes.
struct CalibrationResult {
    Real6 Zero;
    Real6 Gain;
    std::string Problem;  // empty when Zero and Gain are the new values

    bool Done() const { return Problem.empty(); }
};

// Zero mode, real potential E (volts) and the mean raw reading: with E = 0
// the zero becomes Z + M / G, which is the mean raw reading itself, whatever
// the earlier zero and gain (a gain of 0 included); otherwise Z + E / G, and
// the measurement is not used. The gain stays. Refused for E other than 0
// with a gain of 0, and for a zero that cannot be stored.
CalibrationResult ZeroModeResult(Real6 zero, Real6 gain, long double meanReading, long double real);

// Range mode: the gain becomes G x E / M, so that the measured input reads E.
// The zero stays. Refused for M = 0 and for a gain that cannot be stored.
CalibrationResult RangeModeResult(Real6 zero, Real6 gain, long double measured, long double real);

// The message when saving the calibration file failed: the file, the
// system's reason, and that the new calibration is used all the same.
std::string CalibrationWriteFailureMessage(const std::filesystem::path& path,
                                           const std::string& reason);
