#pragma once
// One stored sample, created by the sampling tick.
//
// Byte image, 12 bytes (the payload of a sample entry in a data file):
//   offset 0  Real6  Time       seconds since the start of the run, pauses not counted
//   offset 6  Real6  Potential  electrode potential in volts, after calibration

#include "core/real6.h"

#include <cstddef>
#include <cstdint>
#include <span>

inline constexpr std::size_t kSamplePointSize = 12;

struct SamplePoint {
    static constexpr std::size_t kSize = kSamplePointSize;

    Real6 Time;
    Real6 Potential;

    static SamplePoint Read(std::span<const std::uint8_t, kSize> image);
    void Write(std::span<std::uint8_t, kSize> image) const;

    bool operator==(const SamplePoint&) const = default;
};
