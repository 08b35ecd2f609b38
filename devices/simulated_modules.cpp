/*
 * Puts the module interfaces on top of one shared SimulatedInstrument; most methods convert
 * between Real6 and the instrument's numbers and pass the call on. Since the state is shared, a
 * voltage set through MERU and connected by KLOS is what VIRO then converts. KLOS alone keeps
 * state of its own for this, the mode and the source chosen but not yet connected.
 */
#include "devices/simulated_modules.h"

#include "devices/converter_ranges.h"

namespace {

// A value for which FromValue gives nothing becomes a default Real6, and the caller gets no sign
// of it.
Real6 ToReal6(long double v)
{
    return Real6::FromValue(v).value_or(Real6{});
}

}  // namespace

// VIRO

SimulatedViro::SimulatedViro(SimulatedInstrument& instrument,
                             const std::filesystem::path& claimDirectory)
    : instrument_(instrument), claim_(claimDirectory / "viro.claim")
{
}

std::string SimulatedViro::ViroInputName(std::uint8_t input)
{
    return SimulatedInstrument::InputName(input);
}

std::uint8_t SimulatedViro::ViroLastRange()
{
    return kLastMeasuringRange;
}

// Every input has the same ranges.
std::string SimulatedViro::ViroRangeName(std::uint8_t /*input*/, std::uint8_t range)
{
    // The bound is checked before the table is read, so a range number beyond the last one gives
    // an empty name.
    return range <= kLastMeasuringRange ? kMeasuringRanges[range].name : "";
}

std::string SimulatedViro::ViroRangeNameFor(std::uint8_t input, Real6 volts)
{
    return ViroRangeName(input, ViroRangeFor(input, volts));
}

std::uint8_t SimulatedViro::ViroRangeFor(std::uint8_t /*input*/, Real6 volts)
{
    return RangeCovering(volts.Value());
}

Real6 SimulatedViro::ViroRangeFullScale(std::uint8_t /*input*/, std::uint8_t range)
{
    return range <= kLastMeasuringRange ? ToReal6(kMeasuringRanges[range].fullScale) : Real6{};
}

void SimulatedViro::ViroSelect(std::uint8_t input, std::uint8_t range)
{
    instrument_.Select(input, range);
}

std::uint8_t SimulatedViro::ViroCurrentInput()
{
    return instrument_.SelectedInput();
}

std::uint8_t SimulatedViro::ViroCurrentRange()
{
    // This is the range of the latest conversion, the one ViroResult belongs to. After ViroSelect
    // it keeps the old value until ViroConvert, whereas ViroCurrentInput changes at once.
    return instrument_.LatestRange();
}

Real6 SimulatedViro::ViroResult()
{
    return ToReal6(instrument_.LatestResult());
}

void SimulatedViro::ViroConvert()
{
    instrument_.Convert();
}

// MERU

void SimulatedMeru::MeruSetRange(Real6 fullScale)
{
    instrument_.SetOutputRange(fullScale.Value());
}

std::uint8_t SimulatedMeru::MeruCurrentRange()
{
    return instrument_.OutputRange();
}

void SimulatedMeru::MeruSetOutput(Real6 volts)
{
    instrument_.SetOutput(volts.Value());
}

// KLOS

SimulatedKlos::SimulatedKlos(SimulatedInstrument& instrument,
                             const std::filesystem::path& claimDirectory)
    : instrument_(instrument), claim_(claimDirectory / "klos.claim")
{
}

bool SimulatedKlos::KlosHasElectrodeMode(std::uint8_t electrodes)
{
    return electrodes >= 2 && electrodes <= 4;
}

void SimulatedKlos::KlosCalRangeStep()
{
    // In any other mode the call is ignored without notice. In calibration mode it only notes the
    // choice, and the input stays as it is until KlosCalApplyStep.
    if (mode_ == kCalibrationMode)
        pending_ = ElectrodeInputSource::Output;
}

void SimulatedKlos::KlosCalZeroStep()
{
    if (mode_ == kCalibrationMode)
        pending_ = ElectrodeInputSource::Shorted;
}

void SimulatedKlos::KlosCalApplyStep()
{
    if (mode_ == kCalibrationMode)
        instrument_.Connect(pending_);
}

void SimulatedKlos::KlosRunStepA()
{
    ConnectElectrode();
    instrument_.StartElectrode();
}

void SimulatedKlos::KlosRunStepB()
{
    ConnectElectrode();
}

void SimulatedKlos::KlosRunStepC()
{
    ConnectElectrode();
}

void SimulatedKlos::KlosReset()
{
    // Leaving calibration mode makes the calibration steps ineffective until the mode is set
    // again. The electrode curve is not restarted.
    mode_ = 0;
    ConnectElectrode();
}

void SimulatedKlos::ConnectElectrode()
{
    // The noted choice is reset too; otherwise a later KlosCalApplyStep could connect a source
    // left over from an earlier calibration.
    pending_ = ElectrodeInputSource::Electrode;
    instrument_.Connect(ElectrodeInputSource::Electrode);
}

// The set

SimulatedModuleSet::SimulatedModuleSet(const SimulatedModuleOptions& options)
    : instrument_(options),
      viro_(instrument_, options.claimDirectory),
      meru_(instrument_),
      klos_(instrument_, options.claimDirectory),
      bexan_(instrument_)
{
}

ModuleSet SimulatedModuleSet::Modules()
{
    // The modules refer to instrument_, which is declared before them and so is built first and
    // destroyed last.
    return ModuleSet{&viro_, &meru_, &klos_, &bexan_};
}
