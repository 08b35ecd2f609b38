// Stored text is Windows-1252: the table, decoding and encoding.

#include "core/windows1252.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Windows1252, EveryByteDecodesToACharacterThatEncodesBackToIt)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    const std::u32string decoded = DecodeWindows1252(all);
    ASSERT_EQ(decoded.size(), 256u);
    const Windows1252Encoding encoded = EncodeWindows1252(decoded);
    ASSERT_TRUE(encoded);
    EXPECT_EQ(encoded.Bytes, all);
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(UnicodeToWindows1252(Windows1252ToUnicode(std::uint8_t(b))), std::uint8_t(b)) << b;
}

TEST(Windows1252, TheBytesFrom80To9FHoldTheTypographicCharacters)
{
    struct Case {
        std::uint8_t byte;
        char32_t character;
    };
    const Case cases[] = {
        {0x80, U'€'}, {0x82, U'‚'}, {0x84, U'„'}, {0x85, U'…'}, {0x8A, U'Š'}, {0x8C, U'Œ'},
        {0x8E, U'Ž'}, {0x91, U'‘'}, {0x92, U'’'}, {0x93, U'“'}, {0x94, U'”'}, {0x95, U'•'},
        {0x96, U'–'}, {0x97, U'—'}, {0x99, U'™'}, {0x9A, U'š'}, {0x9C, U'œ'}, {0x9E, U'ž'},
        {0x9F, U'Ÿ'},
        // Latin-1 above them, and plain ASCII, are their own code points.
        {0xB0, U'°'}, {0xE9, U'é'}, {0xF6, U'ö'}, {0xFF, U'ÿ'}, {0x41, U'A'},
        // The five bytes the set leaves undefined keep their value.
        {0x81, U'\u0081'}, {0x8D, U'\u008D'}, {0x8F, U'\u008F'}, {0x90, U'\u0090'},
        {0x9D, U'\u009D'},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Windows1252ToUnicode(c.byte), c.character) << int(c.byte);
        EXPECT_EQ(UnicodeToWindows1252(c.character), c.byte) << int(c.byte);
    }
}

TEST(Windows1252, CharactersOutsideTheSetAreRefusedNotReplaced)
{
    // The C1 controls whose bytes stand for other characters are refused too.
    for (const char32_t c : {U'ř', U'Ł', U'α', U'→', U'😀', U'\u0080', U'\u0096', U'\u009F', U'\uFFFD'})
        EXPECT_FALSE(UnicodeToWindows1252(c)) << std::uint32_t(c);

    const Windows1252Encoding refused = EncodeWindows1252(U"Dvořák – 25 °C");
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.RefusedAt, 3u);
    EXPECT_EQ(refused.Refused, U'ř');
}

TEST(Windows1252, ADescriptionInTheSetEncodesToItsBytes)
{
    const Windows1252Encoding encoded = EncodeWindows1252(U"Dvorak – 25 °C, 5 €");
    ASSERT_TRUE(encoded);
    EXPECT_EQ(encoded.Bytes, "Dvorak \x96 25 \xB0" "C, 5 \x80");
    EXPECT_EQ(DecodeWindows1252(encoded.Bytes), U"Dvorak – 25 °C, 5 €");
}

TEST(Windows1252, DecodesToUtf8ForTextsThatLeaveTheStoredForm)
{
    // One-, two- and three-byte forms of UTF-8.
    EXPECT_EQ(Windows1252ToUtf8("L\xF6sung \x96 \x80 \x81 \xFF"), "Lösung – € \xC2\x81 ÿ");
    EXPECT_EQ(Windows1252ToUtf8(""), "");
}

}  // namespace
