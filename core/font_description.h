#pragma once
// The platform's font description (LOGFONT, 16-bit layout) as stored in the
// page settings.
//
// Byte image, 50 bytes:
//   offset  0  int16     Height
//   offset  2  int16     Width
//   offset  4  int16     Escapement
//   offset  6  int16     Orientation
//   offset  8  int16     Weight
//   offset 10  byte      Italic
//   offset 11  byte      Underline
//   offset 12  byte      StrikeOut
//   offset 13  byte      CharSet
//   offset 14  byte      OutPrecision
//   offset 15  byte      ClipPrecision
//   offset 16  byte      Quality
//   offset 17  byte      PitchAndFamily
//   offset 18  char[32]  FaceName

#include "core/text_fields.h"

#include <cstddef>
#include <cstdint>
#include <span>

inline constexpr std::size_t kFontDescriptionSize = 50;
inline constexpr std::size_t kFaceNameSize = 32;

struct FontDescription {
    static constexpr std::size_t kSize = kFontDescriptionSize;

    std::int16_t Height = 0;
    std::int16_t Width = 0;
    std::int16_t Escapement = 0;
    std::int16_t Orientation = 0;
    std::int16_t Weight = 0;
    std::uint8_t Italic = 0;
    std::uint8_t Underline = 0;
    std::uint8_t StrikeOut = 0;
    std::uint8_t CharSet = 0;
    std::uint8_t OutPrecision = 0;
    std::uint8_t ClipPrecision = 0;
    std::uint8_t Quality = 0;
    std::uint8_t PitchAndFamily = 0;
    CharField<kFaceNameSize> FaceName;

    static FontDescription Read(std::span<const std::uint8_t, kSize> image);
    void Write(std::span<std::uint8_t, kSize> image) const;
};

// Times New Roman, height 12, output precision 3, clip precision 2, quality 2,
// everything else 0.
FontDescription DefaultPrintFont();
