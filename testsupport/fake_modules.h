#pragma once
// A scripted stand-in for the four modules, for tests of the code that drives
// them. Every call is logged as text, e.g. "ViroSelect(2,3)", "BexanDelay(0.1)",
// "KlosClaim(Quorvane)", "ViroClaim()", "ViroIsReady()"; numbers print with up
// to 10 significant digits (%Lg), so 1.0E-6 logs as "KlosSetScale(1e-06)".
// Queries answer from the public `answers`; conversions take the queued
// readings; the clock moves only when told or by a set step per reading.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "devices/modules.h"

class FakeModules : public ViroModule, public MeruModule, public KlosModule, public BexanModule {
public:
    struct Answers {
        bool viroReady = true;
        bool meruReady = true;
        bool klosReady = true;
        bool bexanReady = true;
        std::string viroIdent = "VIRO fake";
        std::string meruIdent = "MERU fake";
        std::string klosIdent = "KLOS fake";
        std::string bexanIdent = "BEXAN fake";
        // "" when free; ViroClaim and KlosClaim store their argument here.
        std::string viroOwner;
        std::string klosOwner;

        std::uint8_t firstInput = 1;
        std::uint8_t lastInput = 4;
        std::map<std::uint8_t, std::string> inputNames;   // missing: "Input <n>"
        std::uint8_t firstRange = 0;
        std::uint8_t lastRange = 7;
        // By range, the same for every input; default 100 mV .. 20 V in
        // ranges 0..7. Missing names read "", missing full scales 0.
        std::map<std::uint8_t, std::string> rangeNames;
        std::map<std::uint8_t, long double> fullScales;
        std::uint8_t rangeFor = 4;                  // ViroRangeFor, whatever is asked
        std::optional<std::string> rangeNameFor;    // nothing: the name of range `rangeFor`
        // Nothing: the input and range of the latest ViroSelect.
        std::optional<std::uint8_t> currentInput;
        std::optional<std::uint8_t> currentRange;

        std::uint8_t meruCurrentRange = 4;
        // KlosHasElectrodeMode per electrode count; missing counts answer false.
        std::map<std::uint8_t, bool> electrodeModes{{2, true}, {3, true}, {4, true}};

        // What a conversion yields when no reading is queued: the last queued
        // reading again when repeatLastReading is on and one was taken,
        // otherwise defaultReading.
        long double defaultReading = 0.0L;
        bool repeatLastReading = true;
    };

    FakeModules();

    Answers answers;

    ModuleSet Modules() { return ModuleSet{this, this, this, this}; }

    // Readings: each ViroConvert takes the next one, ViroResult returns it.
    void QueueReading(long double volts) { readings_.push_back(volts); }
    void QueueReadings(std::initializer_list<long double> volts);
    std::size_t QueuedReadings() const { return readings_.size(); }
    int Conversions() const { return conversions_; }

    // Clock, kept in microseconds; BexanMilliseconds answers the whole
    // milliseconds, wrapped to signed 32 bits.
    void SetClock(std::int32_t milliseconds);
    void AdvanceClock(long double milliseconds);
    // Added after every BexanMilliseconds answer (0: the clock stands still).
    void SetClockStep(long double milliseconds);
    // Whether BexanDelay moves the clock by the time asked (default off).
    void SetDelayAdvancesClock(bool on) { delayAdvancesClock_ = on; }

    // What the last calls set.
    std::uint8_t SelectedInput() const { return selectedInput_; }
    std::uint8_t SelectedRange() const { return selectedRange_; }
    long double MeruOutput() const { return meruOutput_; }
    long double MeruRangeAsked() const { return meruRangeAsked_; }
    int KlosMode() const { return klosMode_; }
    long double KlosScale() const { return klosScale_; }

    // The call log.
    const std::vector<std::string>& Calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }
    // Calls of one operation, e.g. CountCalls("ViroConvert").
    std::size_t CountCalls(std::string_view operation) const;

    // VIRO
    bool ViroIsReady() override;
    std::string ViroIdent() override;
    void ViroClaim(const std::string& name) override;
    std::string ViroOwner() override;
    std::uint8_t ViroFirstInput() override;
    std::uint8_t ViroLastInput() override;
    std::string ViroInputName(std::uint8_t input) override;
    std::uint8_t ViroFirstRange() override;
    std::uint8_t ViroLastRange() override;
    std::string ViroRangeName(std::uint8_t input, std::uint8_t range) override;
    std::string ViroRangeNameFor(std::uint8_t input, Real6 volts) override;
    std::uint8_t ViroRangeFor(std::uint8_t input, Real6 volts) override;
    Real6 ViroRangeFullScale(std::uint8_t input, std::uint8_t range) override;
    void ViroSelect(std::uint8_t input, std::uint8_t range) override;
    std::uint8_t ViroCurrentInput() override;
    std::uint8_t ViroCurrentRange() override;
    void ViroPrepare() override;
    Real6 ViroResult() override;
    void ViroConvert() override;

    // MERU
    bool MeruIsReady() override;
    std::string MeruIdent() override;
    void MeruSetRange(Real6 fullScale) override;
    std::uint8_t MeruCurrentRange() override;
    void MeruSetOutput(Real6 volts) override;

    // KLOS
    bool KlosIsReady() override;
    std::string KlosIdent() override;
    void KlosClaim(const std::string& name) override;
    std::string KlosOwner() override;
    bool KlosHasElectrodeMode(std::uint8_t electrodes) override;
    void KlosSetMode(int mode) override;
    void KlosCalRangeStep() override;
    void KlosRunStepC() override;
    void KlosCalZeroStep() override;
    void KlosRunStepA() override;
    void KlosCalApplyStep() override;
    void KlosRunStepB() override;
    void KlosSetScale(Real6 value) override;
    void KlosReset() override;

    // BEXAN
    bool BexanIsReady() override;
    std::string BexanIdent() override;
    std::int32_t BexanMilliseconds() override;
    void BexanDelay(Real6 milliseconds) override;

private:
    void Log(std::string_view operation, std::string_view arguments = {});

    std::vector<std::string> calls_;
    std::deque<long double> readings_;
    std::optional<long double> lastQueued_;
    long double latest_ = 0.0L;
    int conversions_ = 0;

    std::int64_t clockMicros_ = 0;
    std::int64_t stepMicros_ = 0;
    bool delayAdvancesClock_ = false;

    std::uint8_t selectedInput_ = 0;
    std::uint8_t selectedRange_ = 0;
    long double meruOutput_ = 0.0L;
    long double meruRangeAsked_ = 0.0L;
    int klosMode_ = 0;
    long double klosScale_ = 0.0L;
};
