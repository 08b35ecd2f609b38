#pragma once
// The block that describes one measurement: the working header of the
// document, the last entry of a data file and one method of the configuration.
//
// Byte image, 732 bytes:
//   offset   0  char[64]      DateText          date of the run start (control 101)
//   offset  64  char[64]      TimeText          time of day of the run start (102)
//   offset 128  char[64]      NameText          name of the measurement (103)
//   offset 192  char[64]      OperatorText      operator (104)
//   offset 256  char[64] x 6  NoteLines         free note lines (105..110)
//   offset 640  char[21]      TimeMinText       start of the time axis, number with optional unit
//   offset 661  char[21]      TimeMaxText       end of the time axis
//   offset 682  char[21]      PotentialMinText  bottom of the potential axis
//   offset 703  char[21]      PotentialMaxText  top of the potential axis
//   offset 724  int16         Damping           percent
//   offset 726  Real6         Period            seconds
// The first 640 bytes are the ten description lines, in control order.

#include "core/real6.h"
#include "core/text_fields.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

inline constexpr std::size_t kHeaderSize = 732;
inline constexpr std::size_t kDescriptionTextSize = 64;
inline constexpr std::size_t kDescriptionLineCount = 10;
inline constexpr std::size_t kNoteLineCount = 6;
inline constexpr std::size_t kAxisTextSize = 21;

using DescriptionText = CharField<kDescriptionTextSize>;
using AxisText = CharField<kAxisTextSize>;
// Date, time, name, operator and the six note lines, index i for control 101 + i.
using DescriptionLines = std::array<DescriptionText, kDescriptionLineCount>;

struct MeasurementHeader {
    static constexpr std::size_t kSize = kHeaderSize;

    DescriptionText DateText;
    DescriptionText TimeText;
    DescriptionText NameText;
    DescriptionText OperatorText;
    std::array<DescriptionText, kNoteLineCount> NoteLines;
    AxisText TimeMinText;
    AxisText TimeMaxText;
    AxisText PotentialMinText;
    AxisText PotentialMaxText;
    std::int16_t Damping = 0;
    Real6 Period;

    // Description line i (0..9, control 101 + i); throws std::out_of_range above 9.
    DescriptionText& DescriptionLine(std::size_t i);
    const DescriptionText& DescriptionLine(std::size_t i) const;
    // All ten description lines at once, for the description dialog's copy.
    DescriptionLines CopyDescription() const;
    void SetDescription(const DescriptionLines& lines);

    static MeasurementHeader Read(std::span<const std::uint8_t, kSize> image);
    void Write(std::span<std::uint8_t, kSize> image) const;
};

// Empty description, axes "0" .. "100 s" and "-1" .. "1 V", damping 50,
// period 0.01 s; every other byte zero.
MeasurementHeader DefaultHeader();
