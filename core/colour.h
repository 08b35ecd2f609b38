#pragma once
// A stored colour (COLORREF): red, green, blue and a fourth byte that the
// program writes as zero. The fourth byte is kept as read, so a record that
// carries something else there is written back unchanged.

#include <cstdint>

struct Colour {
    std::uint8_t Red = 0;
    std::uint8_t Green = 0;
    std::uint8_t Blue = 0;
    std::uint8_t Extra = 0;

    static constexpr Colour Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) { return {r, g, b, 0}; }

    bool operator==(const Colour&) const = default;
};

inline constexpr Colour kBlack = Colour::Rgb(0, 0, 0);
inline constexpr Colour kWhite = Colour::Rgb(255, 255, 255);
inline constexpr Colour kRed = Colour::Rgb(255, 0, 0);
inline constexpr Colour kGrey = Colour::Rgb(128, 128, 128);
