/*
 * Simulates a measuring chain: the potential at the selected input gets noise, then the fixed gain
 * and offset error of the range, and is quantised to that range. Select only notes input and
 * range; Convert does the work and stores the result for later reading. The output value and the
 * source connected to the electrode input are part of the same state, so a voltage put out can be
 * measured back through input 2.
 */
#include "devices/simulated_instrument.h"

#include <cmath>
#include <numbers>

#include "devices/converter_ranges.h"

namespace {

// A fixed pseudo-random value in [-1, 1) for a key (splitmix64), so that
// every copy of the program simulates the same instrument with the same
// range errors.
double FixedScatter(std::uint64_t key)
{
    std::uint64_t z = key + 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    // The upper 53 bits divided by 2^52 lie in [0, 2), and taking off 1 gives [-1, 1); a shifted
    // value of 2^52 gives exactly 0.
    return static_cast<double>(z >> 11) / 4503599627370496.0 - 1.0;  // 2^52
}

// Offsets up to 0.03 % of full scale, gain errors up to 0.2 %: the size a
// calibration is there to remove.
constexpr double kMaxOffsetFraction = 3e-4;
constexpr double kMaxGainError = 2e-3;

}  // namespace

// origin_ is set by Now(), which calls clock_, so clock_ has to stay declared before origin_ in
// the class.
SimulatedInstrument::SimulatedInstrument(const SimulatedModuleOptions& options)
    : electrode_(options.seed),
      noiseSource_(options.seed),
      conversionTime_(options.conversionTime),
      clock_(options.clock),
      origin_(Now()),
      electrodeOrigin_(origin_)
{
    using namespace std::chrono;
    clockStart_ = options.clockStart
                      ? *options.clockStart
                      : duration_cast<milliseconds>(origin_.time_since_epoch()).count();
    for (std::size_t r = 0; r < kMeasuringRanges.size(); ++r) {
        // Even keys give the offsets and odd keys the gains, so the two errors of a range are
        // unrelated. The seed plays no part in them.
        offset_[r] = kMeasuringRanges[r].fullScale * kMaxOffsetFraction * FixedScatter(2 * r);
        gain_[r] = 1.0 + kMaxGainError * FixedScatter(2 * r + 1);
    }
}

std::string SimulatedInstrument::InputName(std::uint8_t input)
{
    switch (input) {
    case 1: return "Input 1 - ground";
    case 2: return "Input 2 - electrode";
    case 3: return "Input 3 - ref 1.25 V";
    case 4: return "Input 4 - auxiliary";
    default: return {};
    }
}

void SimulatedInstrument::Select(std::uint8_t input, std::uint8_t range)
{
    selectedInput_ = input;
    // Convert uses this index on the range tables without a check, so it is limited here.
    selectedRange_ = ClampRange(range);
}

double SimulatedInstrument::InputPotential(std::uint8_t input) const
{
    switch (input) {
    case 1:
        return 0.0;
    case 2:
        switch (source_) {
        case ElectrodeInputSource::Electrode: return electrode_.PotentialAt(ElectrodeSeconds());
        case ElectrodeInputSource::Shorted: return 0.0;
        case ElectrodeInputSource::Output: return output_;
        }
        return 0.0;
    case 3:
        return kReferenceVolts;
    case 4:
        // A slowly wandering auxiliary signal, e.g. a temperature sensor.
        return 0.25 + 0.05 * std::sin(2.0 * std::numbers::pi * Seconds() / 60.0);
    default:
        return 0.0;  // not an input: nothing connected
    }
}

void SimulatedInstrument::Convert()
{
    // The end time is taken before the calculation, so that the calculation counts as part of the
    // conversion time.
    const SteadyTime done = std::chrono::steady_clock::now() + conversionTime_;
    const std::uint8_t r = selectedRange_;
    const double input = InputPotential(selectedInput_) + noise_(noiseSource_);
    latestResult_ = Quantise(gain_[r] * input + offset_[r], kMeasuringRanges[r].fullScale);
    // Kept apart from selectedRange_, which a later Select may change while the result still
    // belongs to this range.
    latestRange_ = r;
    WaitUntil(done);
}

void SimulatedInstrument::SetOutputRange(long double fullScale)
{
    outputRange_ = RangeCovering(fullScale);
    // The value now put out is quantised again; the voltage once asked for is not kept, so a
    // change back to the earlier range does not bring it back.
    output_ = Quantise(output_, kMeasuringRanges[outputRange_].fullScale);
}

void SimulatedInstrument::SetOutput(long double volts)
{
    output_ = Quantise(static_cast<double>(volts), kMeasuringRanges[outputRange_].fullScale);
}

void SimulatedInstrument::StartElectrode()
{
    // Only the electrode curve starts again; Milliseconds and Seconds go on counting from origin_.
    electrodeOrigin_ = Now();
}

SteadyTime SimulatedInstrument::Now() const
{
    return clock_ ? clock_() : std::chrono::steady_clock::now();
}

std::int32_t SimulatedInstrument::Milliseconds() const
{
    using namespace std::chrono;
    const auto elapsed = duration_cast<milliseconds>(Now() - origin_).count();
    // The sum is formed in 64 bits and wrapped only at the end.
    return WrapMilliseconds(clockStart_ + elapsed);
}

double SimulatedInstrument::Seconds() const
{
    return std::chrono::duration<double>(Now() - origin_).count();
}

double SimulatedInstrument::ElectrodeSeconds() const
{
    return std::chrono::duration<double>(Now() - electrodeOrigin_).count();
}
