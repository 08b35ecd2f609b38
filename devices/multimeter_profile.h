#pragma once
// What the program knows of a SCPI multimeter, chosen by its *IDN? reply: the
// DC voltage ranges that stand for the converter's range numbers 0, 1, ...
// (at most eight) and whether it has the high-impedance input that
// INP:IMP:AUTO ON asks for. An instrument the table does not know gets the
// generic profile.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct MultimeterProfile {
    std::string name;                // shown in the module test
    std::vector<double> fullScales;  // volts, ascending; index = range number
    bool highImpedance = false;      // INP:IMP:AUTO ON is understood

    std::uint8_t LastRange() const { return std::uint8_t(fullScales.size() - 1); }
    // The full scale of a range; the nearest end for one outside the table.
    double FullScale(std::uint8_t range) const;
    // The smallest range that covers |volts|, the largest when none does.
    std::uint8_t RangeFor(double volts) const;
    // "100 mV", "1 V", "1000 V".
    std::string RangeName(std::uint8_t range) const;
};

// The profile for an *IDN? reply ("MAKER,MODEL,SERIAL,FIRMWARE").
const MultimeterProfile& ProfileForIdentification(std::string_view idn);

// 100 mV, 1 V, 10 V, 100 V, 1000 V, no high-impedance command.
const MultimeterProfile& GenericMultimeterProfile();

// The full scale as CONF:VOLT:DC takes it ("0.1", "1000").
std::string FullScaleArgument(double volts);
