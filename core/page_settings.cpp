/*
 * Converts the printed report's layout to and from its 82-byte image, leaving the font to
 * FontDescription as a 50-byte slice. Read and Write use the same offsets and must be changed
 * together.
 */
#include "core/page_settings.h"

#include "core/byte_io.h"

namespace {
constexpr std::size_t kPrintFontAt = 24;
constexpr std::size_t kTextColorAt = 74;
constexpr std::size_t kPrintLineColorAt = 78;
// The font's 24 + 50 ends where the text colour starts, and the line colour's 78 + 4 ends the
// image, so a resized font fails to compile instead of overlapping the colours.
static_assert(kPrintFontAt + kFontDescriptionSize == kTextColorAt);
static_assert(kPrintLineColorAt + 4 == kPageSettingsSize);
}  // namespace

PageSettings PageSettings::Read(std::span<const std::uint8_t, kSize> image)
{
    PageSettings p;
    p.FrameWidth = ReadReal6(image, 0);
    p.FrameHeight = ReadReal6(image, 6);
    p.MarginLeft = ReadReal6(image, 12);
    p.MarginTop = ReadReal6(image, 18);
    p.PrintFont = FontDescription::Read(SliceAt<kFontDescriptionSize>(image, kPrintFontAt));
    p.TextColor = ReadColour(image, kTextColorAt);
    p.PrintLineColor = ReadColour(image, kPrintLineColorAt);
    return p;
}

void PageSettings::Write(std::span<std::uint8_t, kSize> image) const
{
    WriteReal6(image, 0, FrameWidth);
    WriteReal6(image, 6, FrameHeight);
    WriteReal6(image, 12, MarginLeft);
    WriteReal6(image, 18, MarginTop);
    PrintFont.Write(SliceAt<kFontDescriptionSize>(image, kPrintFontAt));
    WriteColour(image, kTextColorAt, TextColor);
    WriteColour(image, kPrintLineColorAt, PrintLineColor);
}

PageSettings DefaultPageSettings()
{
    PageSettings p;
    // These small whole numbers are stored exactly: 24 is 1.5 * 2^4, giving exponent byte 129 + 4
    // = 133 and fraction 2^38. FromValue therefore has a result and value() does not throw.
    p.FrameWidth = Real6::FromValue(16).value();
    p.FrameHeight = Real6::FromValue(24).value();
    p.MarginLeft = Real6::FromValue(2).value();
    p.MarginTop = Real6::FromValue(1).value();
    p.PrintFont = DefaultPrintFont();
    p.TextColor = kBlack;
    p.PrintLineColor = kBlack;
    return p;
}
