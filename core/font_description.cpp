/*
 * Moves a font description field by field between the struct and its 50-byte image. Read and Write
 * spell out the same offsets by hand, so a field moved in one must move in the other, or fonts
 * already stored are read back wrongly.
 */
#include "core/font_description.h"

#include "core/byte_io.h"

FontDescription FontDescription::Read(std::span<const std::uint8_t, kSize> image)
{
    FontDescription f;
    // The first five fields are signed; a LOGFONT uses the sign of the height to tell cell height
    // from character height.
    f.Height = ReadInt16(image, 0);
    f.Width = ReadInt16(image, 2);
    f.Escapement = ReadInt16(image, 4);
    f.Orientation = ReadInt16(image, 6);
    f.Weight = ReadInt16(image, 8);
    f.Italic = ReadU8(image, 10);
    f.Underline = ReadU8(image, 11);
    f.StrikeOut = ReadU8(image, 12);
    f.CharSet = ReadU8(image, 13);
    f.OutPrecision = ReadU8(image, 14);
    f.ClipPrecision = ReadU8(image, 15);
    f.Quality = ReadU8(image, 16);
    f.PitchAndFamily = ReadU8(image, 17);
    // The face name fills the rest of the image: 18 + 32 = 50.
    f.FaceName = CharField<kFaceNameSize>::Read(SliceAt<kFaceNameSize>(image, 18));
    return f;
}

void FontDescription::Write(std::span<std::uint8_t, kSize> image) const
{
    WriteInt16(image, 0, Height);
    WriteInt16(image, 2, Width);
    WriteInt16(image, 4, Escapement);
    WriteInt16(image, 6, Orientation);
    WriteInt16(image, 8, Weight);
    WriteU8(image, 10, Italic);
    WriteU8(image, 11, Underline);
    WriteU8(image, 12, StrikeOut);
    WriteU8(image, 13, CharSet);
    WriteU8(image, 14, OutPrecision);
    WriteU8(image, 15, ClipPrecision);
    WriteU8(image, 16, Quality);
    WriteU8(image, 17, PitchAndFamily);
    FaceName.Write(SliceAt<kFaceNameSize>(image, 18));
}

FontDescription DefaultPrintFont()
{
    // The member initialisers have already zeroed the numbers, so only the nonzero ones are set
    // below.
    FontDescription f;
    f.Height = 12;
    f.OutPrecision = 3;
    f.ClipPrecision = 2;
    f.Quality = 2;
    f.FaceName.SetText("Times New Roman");
    return f;
}
