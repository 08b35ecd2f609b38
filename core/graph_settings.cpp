/*
 * Converts the graph's drawing settings to and from their 80-byte image and supplies the default
 * set. Read and Write must agree on every offset, since the image carries no tags or lengths.
 */
#include "core/graph_settings.h"

#include "core/byte_io.h"

namespace {
constexpr std::size_t kCustomColorsAt = 16;
// Sixteen colours of 4 bytes from offset 16 end exactly at 80; the last one starts at 76.
static_assert(kCustomColorsAt + 4 * kCustomColorCount == kGraphSettingsSize);
}  // namespace

GraphSettings GraphSettings::Read(std::span<const std::uint8_t, kSize> image)
{
    GraphSettings g;
    g.MarkStyle = ReadInt16(image, 0);
    // Taken as stored: a count outside kMinPartitions to kMaxPartitions reaches the caller
    // unchanged.
    g.Partitions = ReadInt16(image, 2);
    g.LineColor = ReadColour(image, 4);
    g.MarkColor = ReadColour(image, 8);
    g.BackgroundColor = ReadColour(image, 12);
    for (std::size_t i = 0; i < kCustomColorCount; ++i)
        g.CustomColors[i] = ReadColour(image, kCustomColorsAt + 4 * i);
    return g;
}

void GraphSettings::Write(std::span<std::uint8_t, kSize> image) const
{
    WriteInt16(image, 0, MarkStyle);
    WriteInt16(image, 2, Partitions);
    WriteColour(image, 4, LineColor);
    WriteColour(image, 8, MarkColor);
    WriteColour(image, 12, BackgroundColor);
    for (std::size_t i = 0; i < kCustomColorCount; ++i)
        WriteColour(image, kCustomColorsAt + 4 * i, CustomColors[i]);
}

GraphSettings DefaultGraphSettings()
{
    GraphSettings g;
    g.MarkStyle = 2;
    g.Partitions = 10;
    g.LineColor = kRed;
    g.MarkColor = kGrey;
    g.BackgroundColor = kWhite;
    // Without this fill the custom colours would keep Colour's zero bytes, which is black.
    g.CustomColors.fill(kWhite);
    return g;
}
