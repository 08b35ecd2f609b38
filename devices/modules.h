#pragma once
// The four driver modules of the measurement system, as the program calls them.
// Each operation carries its library's export number. Texts are short strings
// (at most 255 characters); reals pass as Real6; input and range numbers and
// electrode counts are unsigned bytes. No operation reports an error other
// than through its result.

#include <cstdint>
#include <string>

#include "core/real6.h"

// VIRO: the analog-to-digital converter that measures the electrode potential.
class ViroModule {
public:
    virtual ~ViroModule() = default;
    virtual bool ViroIsReady() = 0;                                     // export 1
    virtual std::string ViroIdent() = 0;                                // export 2
    virtual void ViroClaim(const std::string& name) = 0;                // export 3: "" releases
    virtual std::string ViroOwner() = 0;                                // export 4: "" when free
    virtual std::uint8_t ViroFirstInput() = 0;                          // export 5
    virtual std::uint8_t ViroLastInput() = 0;                           // export 6
    virtual std::string ViroInputName(std::uint8_t input) = 0;          // export 7
    virtual std::uint8_t ViroFirstRange() = 0;                          // export 8
    virtual std::uint8_t ViroLastRange() = 0;                           // export 9
    virtual std::string ViroRangeName(std::uint8_t input, std::uint8_t range) = 0;  // export 10
    virtual std::string ViroRangeNameFor(std::uint8_t input, Real6 volts) = 0;      // export 11
    virtual std::uint8_t ViroRangeFor(std::uint8_t input, Real6 volts) = 0;         // export 12
    virtual Real6 ViroRangeFullScale(std::uint8_t input, std::uint8_t range) = 0;   // export 13
    virtual void ViroSelect(std::uint8_t input, std::uint8_t range) = 0;            // export 15
    virtual std::uint8_t ViroCurrentInput() = 0;                        // export 17
    virtual std::uint8_t ViroCurrentRange() = 0;                        // export 18
    virtual void ViroPrepare() = 0;                                     // export 19
    virtual Real6 ViroResult() = 0;                                     // export 27: volts, uncalibrated
    virtual void ViroConvert() = 0;                                     // export 30
};

// MERU: the digital-to-analog output module, used by the calibration.
class MeruModule {
public:
    virtual ~MeruModule() = default;
    virtual bool MeruIsReady() = 0;                       // export 1
    virtual std::string MeruIdent() = 0;                  // export 2
    virtual void MeruSetRange(Real6 fullScale) = 0;       // export 6
    virtual std::uint8_t MeruCurrentRange() = 0;          // export 8: 0..7
    virtual void MeruSetOutput(Real6 volts) = 0;          // export 9
};

// KLOS: the potential-control module that switches the electrode circuit.
class KlosModule {
public:
    virtual ~KlosModule() = default;
    virtual bool KlosIsReady() = 0;                                   // export 1
    virtual std::string KlosIdent() = 0;                              // export 2
    virtual void KlosClaim(const std::string& name) = 0;              // export 3: "" releases
    virtual std::string KlosOwner() = 0;                              // export 4: "" when free
    virtual bool KlosHasElectrodeMode(std::uint8_t electrodes) = 0;   // export 6: 2, 3 or 4
    virtual void KlosSetMode(int mode) = 0;                           // export 7
    virtual void KlosCalRangeStep() = 0;                              // export 10
    virtual void KlosRunStepC() = 0;                                  // export 11
    virtual void KlosCalZeroStep() = 0;                               // export 13
    virtual void KlosRunStepA() = 0;                                  // export 14
    virtual void KlosCalApplyStep() = 0;                              // export 15
    virtual void KlosRunStepB() = 0;                                  // export 19
    virtual void KlosSetScale(Real6 value) = 0;                       // export 23
    virtual void KlosReset() = 0;                                     // export 27
};

// BEXAN: the timer module, a free-running millisecond clock and short waits.
class BexanModule {
public:
    virtual ~BexanModule() = default;
    virtual bool BexanIsReady() = 0;                      // export 1
    virtual std::string BexanIdent() = 0;                 // export 2
    virtual std::int32_t BexanMilliseconds() = 0;         // export 3: wraps as signed 32-bit
    virtual void BexanDelay(Real6 milliseconds) = 0;      // export 4
};

class InstrumentLink;

// The module set handed to the main window; it does not own the modules.
// `instrument` is set for a real instrument (devices/instrument_link.h).
struct ModuleSet {
    ViroModule* viro = nullptr;
    MeruModule* meru = nullptr;
    KlosModule* klos = nullptr;
    BexanModule* bexan = nullptr;
    InstrumentLink* instrument = nullptr;
};
