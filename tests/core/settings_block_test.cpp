/*
 * Pins down the byte layout of the 239-byte settings block. A default image assembled from listed
 * runs is compared with what the program writes for its defaults, and is also read back field by
 * field, so the two directions are checked apart. A table of offsets and lengths then ties single
 * fields to their bytes, and random images go through reading and writing for the block and its
 * nested records. The stop flag gets tests of its own because it remembers the raw byte it was
 * read from.
 */
#include "core/settings_block.h"

#include "testsupport/default_record_images.h"
#include "testsupport/record_test_support.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using SettingsImage = std::array<std::uint8_t, kSettingsSize>;

// The image starts as all zeros, so the runs need to list only the bytes that differ from zero. It
// does not use DefaultSettings, which keeps it an independent reference for both default tests.
SettingsImage ExpectedDefaultImage()
{
    SettingsImage image{};
    PutRuns(image, DefaultSettingsRuns());
    return image;
}

// The complement of a byte never equals the byte, so all four bytes of the colour change whatever
// it held before. The casts are needed because ~ works on int.
Colour Inverted(const Colour& c)
{
    return {static_cast<std::uint8_t>(~c.Red), static_cast<std::uint8_t>(~c.Green),
            static_cast<std::uint8_t>(~c.Blue), static_cast<std::uint8_t>(~c.Extra)};
}

// Gives 3, or 4 if the value is already 3, so the result differs from any input. A fixed
// replacement also avoids flipping raw bits, which might not form an ordinary number.
Real6 Different(const Real6& r)
{
    return Real6::FromValue(r.Value() == 3 ? 4 : 3).value();
}

TEST(SettingsBlockTest, SizesOfTheBlockAndItsParts)
{
    // The parts add up: 1 + 1 for the first two fields, 80 for the graph settings, 4 reserved, 68
    // for the directory, 82 for the page settings, 1 + 2 at the end, together 239. The page
    // settings are four 6-byte numbers, the 50-byte font and two 4-byte colours: 24 + 50 + 8 = 82.
    EXPECT_EQ(kSettingsSize, 239u);
    EXPECT_EQ(kGraphSettingsSize, 80u);
    EXPECT_EQ(kPageSettingsSize, 82u);
    EXPECT_EQ(kFontDescriptionSize, 50u);
}

TEST(SettingsBlockTest, DefaultSettingsHaveTheDocumentedBytes)
{
    // Covers the writing direction; the next test reads the same reference image. An error made
    // alike in Read and Write would cancel out in a round trip but not here.
    ExpectSameImage(ImageOf(DefaultSettings()), ExpectedDefaultImage());
}

TEST(SettingsBlockTest, DefaultImageReadsAsTheDefaultFields)
{
    const auto s = SettingsBlock::Read(ExpectedDefaultImage());
    EXPECT_EQ(s.Electrodes, 2);
    EXPECT_FALSE(s.StopAtMaxTime);
    EXPECT_EQ(s.GraphSettings.MarkStyle, 2);
    EXPECT_EQ(s.GraphSettings.Partitions, 10);
    EXPECT_EQ(s.GraphSettings.LineColor, Colour::Rgb(255, 0, 0));
    EXPECT_EQ(s.GraphSettings.MarkColor, Colour::Rgb(128, 128, 128));
    EXPECT_EQ(s.GraphSettings.BackgroundColor, Colour::Rgb(255, 255, 255));
    for (const auto& c : s.GraphSettings.CustomColors)
        EXPECT_EQ(c, Colour::Rgb(255, 255, 255));
    EXPECT_EQ(s.CurrentDirectory.Text(), "");
    // These numbers are small integers, which Real6 holds exactly, so no tolerance is needed.
    EXPECT_EQ(s.PageSettings.FrameWidth.Value(), 16.0L);
    EXPECT_EQ(s.PageSettings.FrameHeight.Value(), 24.0L);
    EXPECT_EQ(s.PageSettings.MarginLeft.Value(), 2.0L);
    EXPECT_EQ(s.PageSettings.MarginTop.Value(), 1.0L);
    const auto& font = s.PageSettings.PrintFont;
    EXPECT_EQ(font.Height, 12);
    EXPECT_EQ(font.Weight, 0);
    EXPECT_EQ(font.OutPrecision, 3);
    EXPECT_EQ(font.ClipPrecision, 2);
    EXPECT_EQ(font.Quality, 2);
    EXPECT_EQ(font.FaceName.Text(), "Times New Roman");
    EXPECT_EQ(s.PageSettings.TextColor, Colour::Rgb(0, 0, 0));
    EXPECT_EQ(s.PageSettings.PrintLineColor, Colour::Rgb(0, 0, 0));
    EXPECT_EQ(s.ConverterInput, 2);
    EXPECT_EQ(s.SlopeAnalysis, 0);
}

// A field added, moved or resized shifts the offsets of those behind it, so the table has to be
// updated from that point on.
TEST(SettingsBlockTest, EachFieldOccupiesItsOwnBytes)
{
    using F = FieldFootprint<SettingsBlock>;
    // An entry gives a name, the offset in the block, the length in bytes and a change to that
    // field. The offsets follow without gaps: FrameWidth at 154 with 6 bytes is followed by
    // FrameHeight at 160. The changes to integers and colours flip all their bits, so they work
    // from any starting value. Reserved changes just the last of its four bytes, which lies at 82
    // + 3 = 85.
    std::vector<F> fields = {
        {"Electrodes", 0, 1, [](auto& s) { s.Electrodes = static_cast<std::uint8_t>(~s.Electrodes); }},
        {"StopAtMaxTime", 1, 1, [](auto& s) { s.StopAtMaxTime = !s.StopAtMaxTime; }},
        {"MarkStyle", 2, 2, [](auto& s) { s.GraphSettings.MarkStyle = static_cast<std::int16_t>(~s.GraphSettings.MarkStyle); }},
        {"Partitions", 4, 2, [](auto& s) { s.GraphSettings.Partitions = static_cast<std::int16_t>(~s.GraphSettings.Partitions); }},
        {"LineColor", 6, 4, [](auto& s) { s.GraphSettings.LineColor = Inverted(s.GraphSettings.LineColor); }},
        {"MarkColor", 10, 4, [](auto& s) { s.GraphSettings.MarkColor = Inverted(s.GraphSettings.MarkColor); }},
        {"BackgroundColor", 14, 4, [](auto& s) { s.GraphSettings.BackgroundColor = Inverted(s.GraphSettings.BackgroundColor); }},
        {"Reserved", 82, 4, [](auto& s) { s.Reserved[3] = static_cast<std::uint8_t>(~s.Reserved[3]); }},
        {"CurrentDirectory", 86, 68, [](auto& s) { s.CurrentDirectory.SetText("C:\\QRV\\DATA"); }},
        {"FrameWidth", 154, 6, [](auto& s) { s.PageSettings.FrameWidth = Different(s.PageSettings.FrameWidth); }},
        {"FrameHeight", 160, 6, [](auto& s) { s.PageSettings.FrameHeight = Different(s.PageSettings.FrameHeight); }},
        {"MarginLeft", 166, 6, [](auto& s) { s.PageSettings.MarginLeft = Different(s.PageSettings.MarginLeft); }},
        {"MarginTop", 172, 6, [](auto& s) { s.PageSettings.MarginTop = Different(s.PageSettings.MarginTop); }},
        {"PrintFont.Height", 178, 2, [](auto& s) { s.PageSettings.PrintFont.Height = static_cast<std::int16_t>(~s.PageSettings.PrintFont.Height); }},
        {"PrintFont.Width", 180, 2, [](auto& s) { s.PageSettings.PrintFont.Width = static_cast<std::int16_t>(~s.PageSettings.PrintFont.Width); }},
        {"PrintFont.Escapement", 182, 2, [](auto& s) { s.PageSettings.PrintFont.Escapement = static_cast<std::int16_t>(~s.PageSettings.PrintFont.Escapement); }},
        {"PrintFont.Orientation", 184, 2, [](auto& s) { s.PageSettings.PrintFont.Orientation = static_cast<std::int16_t>(~s.PageSettings.PrintFont.Orientation); }},
        {"PrintFont.Weight", 186, 2, [](auto& s) { s.PageSettings.PrintFont.Weight = static_cast<std::int16_t>(~s.PageSettings.PrintFont.Weight); }},
        {"PrintFont.Italic", 188, 1, [](auto& s) { s.PageSettings.PrintFont.Italic ^= 0xFF; }},
        {"PrintFont.Underline", 189, 1, [](auto& s) { s.PageSettings.PrintFont.Underline ^= 0xFF; }},
        {"PrintFont.StrikeOut", 190, 1, [](auto& s) { s.PageSettings.PrintFont.StrikeOut ^= 0xFF; }},
        {"PrintFont.CharSet", 191, 1, [](auto& s) { s.PageSettings.PrintFont.CharSet ^= 0xFF; }},
        {"PrintFont.OutPrecision", 192, 1, [](auto& s) { s.PageSettings.PrintFont.OutPrecision ^= 0xFF; }},
        {"PrintFont.ClipPrecision", 193, 1, [](auto& s) { s.PageSettings.PrintFont.ClipPrecision ^= 0xFF; }},
        {"PrintFont.Quality", 194, 1, [](auto& s) { s.PageSettings.PrintFont.Quality ^= 0xFF; }},
        {"PrintFont.PitchAndFamily", 195, 1, [](auto& s) { s.PageSettings.PrintFont.PitchAndFamily ^= 0xFF; }},
        {"PrintFont.FaceName", 196, 32, [](auto& s) { s.PageSettings.PrintFont.FaceName.SetText("Arial"); }},
        {"TextColor", 228, 4, [](auto& s) { s.PageSettings.TextColor = Inverted(s.PageSettings.TextColor); }},
        {"PrintLineColor", 232, 4, [](auto& s) { s.PageSettings.PrintLineColor = Inverted(s.PageSettings.PrintLineColor); }},
        {"ConverterInput", 236, 1, [](auto& s) { s.ConverterInput = static_cast<std::uint8_t>(~s.ConverterInput); }},
        {"SlopeAnalysis", 237, 2, [](auto& s) { s.SlopeAnalysis = static_cast<std::int16_t>(~s.SlopeAnalysis); }},
    };
    // The custom colours start at 18, right behind BackgroundColor at 14 + 4, and take 4 bytes
    // apiece. Entry 2, for example, lies at 18 + 4 x 2 = 26. The span up to Reserved at 82 has
    // room for (82 - 18) / 4 = 16 of them. The index is captured by value because the change runs
    // after the loop has ended.
    for (std::size_t k = 0; k < kCustomColorCount; ++k)
        fields.push_back({"CustomColors[" + std::to_string(k) + "]", 18 + 4 * k, 4,
                          [k](auto& s) { s.GraphSettings.CustomColors[k] = Inverted(s.GraphSettings.CustomColors[k]); }});
    ExpectFootprints(fields, 21);
}

TEST(SettingsBlockTest, StopAtMaxTimeReadsAnyNonzeroByteAsTrue)
{
    struct Case {
        std::uint8_t Raw;
        bool Value;
    };
    for (const Case c : {Case{0x00, false}, Case{0x01, true}, Case{0x5A, true}, Case{0xFF, true}}) {
        auto image = ExpectedDefaultImage();
        // Byte 1 is the flag, as in the footprint table. The rest of the image stays at the
        // defaults.
        image[1] = c.Raw;
        const auto s = SettingsBlock::Read(image);
        // The flag is not a plain bool: it converts to one, yet keeps the raw byte, so 0x5A reads
        // as true and is still 0x5A when written.
        EXPECT_EQ(static_cast<bool>(s.StopAtMaxTime), c.Value) << int(c.Raw);
        EXPECT_EQ(ImageOf(s)[1], c.Raw) << "an unchanged flag is written back as read";
    }
}

TEST(SettingsBlockTest, StopAtMaxTimeSetByTheProgramIsWrittenAsOneOrZero)
{
    auto image = ExpectedDefaultImage();
    image[1] = 0x5A;
    auto s = SettingsBlock::Read(image);
    // The flag was already true through 0x5A. Assigning true still replaces the raw byte by 1, so
    // an assignment counts as a change even when the truth value stays the same.
    s.StopAtMaxTime = true;
    EXPECT_EQ(ImageOf(s)[1], 0x01);
    // The negation yields a plain truth value and the assignment stores it as 0 or 1, so toggling
    // twice ends at 1 and not at the original 0x5A.
    s.StopAtMaxTime = !s.StopAtMaxTime;
    EXPECT_EQ(ImageOf(s)[1], 0x00);
    s.StopAtMaxTime = !s.StopAtMaxTime;
    EXPECT_EQ(ImageOf(s)[1], 0x01);
}

TEST(SettingsBlockTest, ReadThenWriteReproducesAnyBlock)
{
    // Several seeds give several images for the whole block. The nested records are also run
    // alone, which narrows a failure down to the part that loses bytes.
    for (std::uint32_t seed : {22u, 23u, 24u})
        ExpectRoundTrip<SettingsBlock>(seed);
    ExpectRoundTrip<GraphSettings>(25);
    ExpectRoundTrip<PageSettings>(26);
    ExpectRoundTrip<FontDescription>(27);
}

}  // namespace
