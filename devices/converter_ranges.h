#pragma once
// The measuring ranges of the simulated modules and the 16-bit quantisation of
// a reading. The converter and the output module share the same eight ranges.

#include <array>
#include <cstdint>
#include <string>

struct MeasuringRange {
    double fullScale;   // volts; readings span -fullScale .. fullScale
    const char* name;
};

inline constexpr std::array<MeasuringRange, 8> kMeasuringRanges{{
    {0.1, "100 mV"},
    {0.2, "200 mV"},
    {0.5, "500 mV"},
    {1.0, "1 V"},
    {2.0, "2 V"},
    {5.0, "5 V"},
    {10.0, "10 V"},
    {20.0, "20 V"},
}};

inline constexpr std::uint8_t kLastMeasuringRange = kMeasuringRanges.size() - 1;

// The smallest range whose full scale covers |volts|; the largest when none does.
std::uint8_t RangeCovering(long double volts);

// Range numbers above the last one are taken as the last one.
std::uint8_t ClampRange(std::uint8_t range);

// Volts per count of a 16-bit conversion over -fullScale .. fullScale.
double QuantisationStep(double fullScale);

// volts rounded to the nearest count of a 16-bit conversion and clipped to the
// codes -32768 .. 32767, so the result lies in -fullScale .. fullScale - step.
double Quantise(double volts, double fullScale);
