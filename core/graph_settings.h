#pragma once
// How the graph is drawn: marks, partitions and colours.
//
// Byte image, 80 bytes:
//   offset  0  int16           MarkStyle
//   offset  2  int16           Partitions
//   offset  4  colour          LineColor
//   offset  8  colour          MarkColor
//   offset 12  colour          BackgroundColor
//   offset 16  colour x 16     CustomColors   the colour chooser's custom colours

#include "core/colour.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

inline constexpr std::size_t kGraphSettingsSize = 80;
inline constexpr std::size_t kCustomColorCount = 16;
// The partition counts that make sense: 2 to 255. Only a damaged
// configuration file holds another.
inline constexpr std::int16_t kMinPartitions = 2;
inline constexpr std::int16_t kMaxPartitions = 255;

struct GraphSettings {
    static constexpr std::size_t kSize = kGraphSettingsSize;

    std::int16_t MarkStyle = 0;
    std::int16_t Partitions = 0;
    Colour LineColor;
    Colour MarkColor;
    Colour BackgroundColor;
    std::array<Colour, kCustomColorCount> CustomColors{};

    static GraphSettings Read(std::span<const std::uint8_t, kSize> image);
    void Write(std::span<std::uint8_t, kSize> image) const;
};

// Mark style 2, 10 partitions, a red line, grey marks, white background and
// sixteen white custom colours.
GraphSettings DefaultGraphSettings();
