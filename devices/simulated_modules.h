#pragma once
// The simulated measurement modules, the program's default module set: the
// four modules act on one SimulatedInstrument, and the claims of VIRO and KLOS
// live in claim files that other running copies of the program see.

#include <memory>
#include <string>

#include "devices/modules.h"
#include "devices/module_claim_file.h"
#include "devices/simulated_instrument.h"

class SimulatedViro : public ViroModule {
public:
    SimulatedViro(SimulatedInstrument& instrument, const std::filesystem::path& claimDirectory);

    bool ViroIsReady() override { return true; }
    std::string ViroIdent() override { return "VIRO A/D simulated"; }
    void ViroClaim(const std::string& name) override { claim_.Claim(name); }
    std::string ViroOwner() override { return claim_.Owner(); }
    std::uint8_t ViroFirstInput() override { return SimulatedInstrument::kFirstInput; }
    std::uint8_t ViroLastInput() override { return SimulatedInstrument::kLastInput; }
    std::string ViroInputName(std::uint8_t input) override;
    std::uint8_t ViroFirstRange() override { return 0; }
    std::uint8_t ViroLastRange() override;
    std::string ViroRangeName(std::uint8_t input, std::uint8_t range) override;
    std::string ViroRangeNameFor(std::uint8_t input, Real6 volts) override;
    std::uint8_t ViroRangeFor(std::uint8_t input, Real6 volts) override;
    Real6 ViroRangeFullScale(std::uint8_t input, std::uint8_t range) override;
    void ViroSelect(std::uint8_t input, std::uint8_t range) override;
    std::uint8_t ViroCurrentInput() override;
    std::uint8_t ViroCurrentRange() override;
    void ViroPrepare() override {}
    Real6 ViroResult() override;
    void ViroConvert() override;

private:
    SimulatedInstrument& instrument_;
    ModuleClaimFile claim_;
};

class SimulatedMeru : public MeruModule {
public:
    explicit SimulatedMeru(SimulatedInstrument& instrument) : instrument_(instrument) {}

    bool MeruIsReady() override { return true; }
    std::string MeruIdent() override { return "MERU D/A simulated"; }
    void MeruSetRange(Real6 fullScale) override;
    std::uint8_t MeruCurrentRange() override;
    void MeruSetOutput(Real6 volts) override;

private:
    SimulatedInstrument& instrument_;
};

// The switching of the electrode circuit. KlosSetMode(2) enables the
// calibration steps: KlosCalZeroStep or KlosCalRangeStep chooses what the
// electrode input is connected to, and KlosCalApplyStep switches it (input
// shorted, or the output module). Any run step connects the electrode again;
// KlosReset returns to the idle state, also with the electrode connected.
// The first step of the run set-up (KlosRunStepA) sets the cell up for a new
// experiment: the electrode curve starts again, so every run (and every
// monitoring started from idle) begins before the step of the curve. A run
// resumed after a pause makes no set-up and goes on along the curve.
class SimulatedKlos : public KlosModule {
public:
    static constexpr int kCalibrationMode = 2;

    SimulatedKlos(SimulatedInstrument& instrument, const std::filesystem::path& claimDirectory);

    bool KlosIsReady() override { return true; }
    std::string KlosIdent() override { return "KLOS ctrl simulated"; }
    void KlosClaim(const std::string& name) override { claim_.Claim(name); }
    std::string KlosOwner() override { return claim_.Owner(); }
    bool KlosHasElectrodeMode(std::uint8_t electrodes) override;
    void KlosSetMode(int mode) override { mode_ = mode; }
    void KlosCalRangeStep() override;
    void KlosRunStepC() override;
    void KlosCalZeroStep() override;
    void KlosRunStepA() override;
    void KlosCalApplyStep() override;
    void KlosRunStepB() override;
    // The simulated cell measures no current, so the scale changes nothing.
    void KlosSetScale(Real6 /*value*/) override {}
    void KlosReset() override;

private:
    void ConnectElectrode();

    SimulatedInstrument& instrument_;
    ModuleClaimFile claim_;
    int mode_ = 0;
    ElectrodeInputSource pending_ = ElectrodeInputSource::Electrode;
};

class SimulatedBexan : public BexanModule {
public:
    explicit SimulatedBexan(SimulatedInstrument& instrument) : instrument_(instrument) {}

    bool BexanIsReady() override { return true; }
    std::string BexanIdent() override { return "BEXAN clk simulated"; }
    std::int32_t BexanMilliseconds() override { return instrument_.Milliseconds(); }
    void BexanDelay(Real6 milliseconds) override { WaitMilliseconds(milliseconds.Value()); }

private:
    SimulatedInstrument& instrument_;
};

// Owns the shared instrument and the four modules; Modules() hands them out
// for as long as this object lives.
class SimulatedModuleSet {
public:
    explicit SimulatedModuleSet(const SimulatedModuleOptions& options = {});
    SimulatedModuleSet(const SimulatedModuleSet&) = delete;
    SimulatedModuleSet& operator=(const SimulatedModuleSet&) = delete;

    ModuleSet Modules();

    SimulatedViro& Viro() { return viro_; }
    SimulatedMeru& Meru() { return meru_; }
    SimulatedKlos& Klos() { return klos_; }
    SimulatedBexan& Bexan() { return bexan_; }
    const SimulatedInstrument& Instrument() const { return instrument_; }

private:
    SimulatedInstrument instrument_;
    SimulatedViro viro_;
    SimulatedMeru meru_;
    SimulatedKlos klos_;
    SimulatedBexan bexan_;
};
