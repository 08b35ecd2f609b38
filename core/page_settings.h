#pragma once
// The layout of the printed report.
//
// Byte image, 82 bytes:
//   offset  0  Real6     FrameWidth      centimetres
//   offset  6  Real6     FrameHeight     centimetres
//   offset 12  Real6     MarginLeft      centimetres
//   offset 18  Real6     MarginTop       centimetres
//   offset 24  font      PrintFont       50-byte font description
//   offset 74  colour    TextColor
//   offset 78  colour    PrintLineColor

#include "core/colour.h"
#include "core/font_description.h"
#include "core/real6.h"

#include <cstddef>
#include <cstdint>
#include <span>

inline constexpr std::size_t kPageSettingsSize = 82;

struct PageSettings {
    static constexpr std::size_t kSize = kPageSettingsSize;

    Real6 FrameWidth;
    Real6 FrameHeight;
    Real6 MarginLeft;
    Real6 MarginTop;
    FontDescription PrintFont;
    Colour TextColor;
    Colour PrintLineColor;

    static PageSettings Read(std::span<const std::uint8_t, kSize> image);
    void Write(std::span<std::uint8_t, kSize> image) const;
};

// A 16 x 24 cm frame, 2 cm left and 1 cm top margin, the default print font,
// black text and line.
PageSettings DefaultPageSettings();
