#pragma once
// The zero and gain corrections per range, as kept in klos.cal.
//
// Byte image, 384 bytes: eight tables of eight Real6 values. Table k starts
// at byte 48 x k; its entry for range number i (0..7) is at 48 x k + 6 x i.
//   table 0  ZeroA          carried along unchanged        default 0
//   table 1  GainA          carried along unchanged        default 1
//   table 2  ZeroB          carried along unchanged        default 0
//   table 3  GainB          carried along unchanged        default 1
//   table 4  ConverterZero  reading standing for 0 V, per converter range
//   table 5  ConverterGain  factor from the zero-corrected reading to volts
//   table 6  OutputZero     output-module zero in volts, per output range
//   table 7  OutputGain     output-module gain, per output range
// The values are kept as their stored bytes, so tables the program never
// changes are written back exactly as they were read.

#include "core/real6.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

inline constexpr std::size_t kCalibrationRanges = 8;
inline constexpr std::size_t kCalibrationTables = 8;
inline constexpr std::size_t kCalibrationTableSize = 6 * kCalibrationRanges;
inline constexpr std::size_t kCalibrationRecordSize = kCalibrationTables * kCalibrationTableSize;

// One entry per range number 0..7.
using CalibrationTable = std::array<Real6, kCalibrationRanges>;

struct CalibrationRecord {
    static constexpr std::size_t kSize = kCalibrationRecordSize;

    CalibrationTable ZeroA;
    CalibrationTable GainA;
    CalibrationTable ZeroB;
    CalibrationTable GainB;
    CalibrationTable ConverterZero;
    CalibrationTable ConverterGain;
    CalibrationTable OutputZero;
    CalibrationTable OutputGain;

    static CalibrationRecord Read(std::span<const std::uint8_t, kSize> image);
    void Write(std::span<std::uint8_t, kSize> image) const;

    bool operator==(const CalibrationRecord&) const = default;
};

// Every zero table 0.0 and every gain table 1.0: readings pass uncorrected.
CalibrationRecord DefaultCalibration();
