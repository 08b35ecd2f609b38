#pragma once
// A SCPI digital multimeter as the program's module set. VIRO is the meter:
// one input, the DC voltage ranges of its profile, one READ? per conversion.
// BEXAN is the system's steady clock. The meter has no output module and no
// potential control: MERU and KLOS do nothing (the operator shorts the input
// or connects a reference during a calibration), and KLOS offers no electrode
// configuration to choose (a meter measures between its two terminals).
// VIRO and KLOS are claimed in claim files named after the instrument, as
// the simulated modules are, so a second copy of the program is refused.

#include "devices/instrument_link.h"
#include "devices/module_claim_file.h"
#include "devices/modules.h"
#include "devices/scpi_session.h"

#include <filesystem>
#include <memory>
#include <string>

class ScpiModuleSet : private ViroModule,
                      private MeruModule,
                      private KlosModule,
                      private BexanModule,
                      private InstrumentLink {
public:
    // The meter's one input carries the number of the default converter
    // input, so the stored setting needs no change.
    static constexpr std::uint8_t kInput = 2;

    ScpiModuleSet(std::unique_ptr<ScpiChannel> channel, std::string url,
                  const std::filesystem::path& claimDirectory = DefaultClaimDirectory());
    ScpiModuleSet(const ScpiModuleSet&) = delete;
    ScpiModuleSet& operator=(const ScpiModuleSet&) = delete;
    ~ScpiModuleSet() override;

    ModuleSet Modules();
    ScpiSession& Session() { return session_; }

private:
    // VIRO
    bool ViroIsReady() override;
    std::string ViroIdent() override;
    void ViroClaim(const std::string& name) override;
    std::string ViroOwner() override { return viroClaim_.Owner(); }
    std::uint8_t ViroFirstInput() override { return kInput; }
    std::uint8_t ViroLastInput() override { return kInput; }
    std::string ViroInputName(std::uint8_t input) override;
    std::uint8_t ViroFirstRange() override { return 0; }
    std::uint8_t ViroLastRange() override { return session_.Profile().LastRange(); }
    std::string ViroRangeName(std::uint8_t input, std::uint8_t range) override;
    std::string ViroRangeNameFor(std::uint8_t input, Real6 volts) override;
    std::uint8_t ViroRangeFor(std::uint8_t input, Real6 volts) override;
    Real6 ViroRangeFullScale(std::uint8_t input, std::uint8_t range) override;
    void ViroSelect(std::uint8_t input, std::uint8_t range) override;
    std::uint8_t ViroCurrentInput() override { return kInput; }
    std::uint8_t ViroCurrentRange() override { return range_; }
    void ViroPrepare() override { session_.ForgetRange(); }
    Real6 ViroResult() override { return result_; }
    void ViroConvert() override;

    // MERU: none; the operator applies the calibration voltages.
    bool MeruIsReady() override { return true; }
    std::string MeruIdent() override { return "none (by hand)"; }
    void MeruSetRange(Real6 /*fullScale*/) override {}
    std::uint8_t MeruCurrentRange() override { return 0; }
    void MeruSetOutput(Real6 /*volts*/) override {}

    // KLOS: none; two terminals, claimed with the meter.
    bool KlosIsReady() override { return true; }
    std::string KlosIdent() override { return "none (2 terminals)"; }
    void KlosClaim(const std::string& name) override { klosClaim_.Claim(name); }
    std::string KlosOwner() override { return klosClaim_.Owner(); }
    bool KlosHasElectrodeMode(std::uint8_t /*electrodes*/) override { return false; }
    void KlosSetMode(int /*mode*/) override {}
    void KlosCalRangeStep() override {}
    void KlosRunStepC() override {}
    void KlosCalZeroStep() override {}
    void KlosRunStepA() override {}
    void KlosCalApplyStep() override {}
    void KlosRunStepB() override {}
    void KlosSetScale(Real6 /*value*/) override {}
    void KlosReset() override {}

    // BEXAN: the system's steady clock.
    bool BexanIsReady() override { return true; }
    std::string BexanIdent() override { return "system clock"; }
    std::int32_t BexanMilliseconds() override;
    void BexanDelay(Real6 milliseconds) override;

    // The instrument.
    std::string Url() const override { return session_.Url(); }
    std::string Identification() const override { return session_.Identification(); }
    std::string Readiness() override;
    std::optional<double> ReadingMilliseconds() const override;
    bool LinkLost() const override { return session_.Lost(); }
    std::string LinkProblem() const override;
    std::string Reconnect() override;
    std::string TakeInstrumentErrors() override { return session_.TakeErrors(); }

    // Claimed by another program (not by this set).
    bool HeldElsewhere();

    ScpiSession session_;
    ModuleClaimFile viroClaim_;
    ModuleClaimFile klosClaim_;
    bool claimed_ = false;
    std::uint8_t range_ = 0;
    Real6 result_;
};

// The claim files' name part for an instrument URL: letters and digits kept,
// anything else as '_' ("tcp___lab_5025").
std::string ClaimNameForUrl(const std::string& url);
