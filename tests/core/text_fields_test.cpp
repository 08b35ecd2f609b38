/*
 * Covers two fixed-size text fields that differ in how they mark the end of the text. CharField
 * ends at the first zero byte or at the end of the field, and when set it keeps one byte for the
 * terminator. StringField starts with a length byte, so zeros may be part of its text and all N
 * characters are usable. In both, setting a text clears the unused rest, while reading and writing
 * back preserves all bytes, including those the text does not cover.
 */
#include "core/text_fields.h"

#include "testsupport/record_test_support.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

// Copies the text and leaves the rest zero. A text of N or more characters fills the array without
// a terminator, which is what the test of the unterminated field relies on.
template <std::size_t N>
std::array<std::uint8_t, N> ImageOfText(const std::string& text)
{
    std::array<std::uint8_t, N> image{};
    for (std::size_t i = 0; i < text.size() && i < N; ++i)
        image[i] = static_cast<std::uint8_t>(text[i]);
    return image;
}

TEST(CharFieldTest, SetTextKeepsAtMostSizeMinusOneCharactersAndTheTerminator)
{
    struct Case {
        std::string Text;
        std::string Stored;
    };
    const std::string s63(63, 'a');
    const std::string s20 = "abcdefghijklmnopqrst";
    // With 64 bytes the limit is 63 characters: s63 fits exactly, and one or five more characters
    // are dropped.
    const std::vector<Case> long_cases = {{"", ""}, {"x", "x"}, {s63, s63}, {s63 + "b", s63}, {s63 + "bcdef", s63}};
    for (const auto& c : long_cases) {
        CharField<64> f;
        f.SetText(c.Text);
        EXPECT_EQ(f.Text(), c.Stored);
        EXPECT_EQ(f.Bytes()[63], 0) << "the last byte holds the terminator";
        ExpectSameImage(f.Bytes(), TextBytes(c.Stored, 64));
    }
    const std::vector<Case> short_cases = {{s20, s20}, {s20 + "u", s20}, {"1 V", "1 V"}};
    for (const auto& c : short_cases) {
        // Goes through the constructor instead of SetText; the same rule applies, so 21 characters
        // in a 21-byte field keep 20.
        CharField<21> f(c.Text);
        EXPECT_EQ(f.Text(), c.Stored);
        ExpectSameImage(f.Bytes(), TextBytes(c.Stored, 21));
    }
}

TEST(CharFieldTest, ReadingWithoutATerminatorStopsAtTheFieldEnd)
{
    // All 21 bytes are text here. Reading returns them all, although SetText would have kept only
    // 20.
    const std::string full(21, 'z');
    const auto f = CharField<21>::Read(ImageOfText<21>(full));
    EXPECT_EQ(f.Text(), full);
}

TEST(CharFieldTest, BytesAfterTheTerminatorAreIgnoredByReadersButKept)
{
    auto image = ImageOfText<21>("100 s");
    // Index 5 is the terminator behind the five characters of "100 s". The bytes placed after it
    // must not appear in the text but must come out of Write again, so that an untouched record
    // stays identical.
    image[5] = 0;
    image[6] = 'o';
    image[7] = 'l';
    image[20] = 0xAB;
    const auto f = CharField<21>::Read(image);
    EXPECT_EQ(f.Text(), "100 s");
    std::array<std::uint8_t, 21> rewritten{};
    f.Write(rewritten);
    EXPECT_EQ(rewritten, image);
}

TEST(CharFieldTest, SetTextClearsWhatALongerTextLeftBehind)
{
    // Random contents stand for an arbitrary earlier text; after SetText the 59 bytes behind
    // "short" must all be zero.
    auto f = CharField<64>::Read(RandomImage<64>(7));
    f.SetText("short");
    EXPECT_EQ(f.Text(), "short");
    ExpectSameImage(f.Bytes(), TextBytes("short", 64));
}

TEST(CharFieldTest, ZeroCharacterEndsTheStoredText)
{
    // The explicit length 5 carries the embedded zero and the two characters behind it into the
    // string; a plain literal would stop at "ab". Neither c nor d may reach the bytes.
    CharField<21> f(std::string("ab\0cd", 5));
    EXPECT_EQ(f.Text(), "ab");
    ExpectSameImage(f.Bytes(), TextBytes("ab", 21));
}

TEST(CharFieldTest, EightBitCharactersPassUnchanged)
{
    const std::string text = "Mes\xE9 \xB5V \xFF";
    CharField<64> f(text);
    EXPECT_EQ(f.Text(), text);
    ExpectSameImage(f.Bytes(), TextBytes(text, 64));
    EXPECT_EQ(CharField<64>::Read(f.Bytes()).Text(), text);
}

TEST(StringFieldTest, LengthByteThenCharacters)
{
    StringField<64> f("C:\\DATA");
    EXPECT_EQ(f.Length(), 7u);
    EXPECT_EQ(f.Text(), "C:\\DATA");
    // The expected image is 1 + 64 = 65 bytes, the length byte not counting towards the capacity.
    std::vector<std::uint8_t> expected = {7};
    const auto chars = TextBytes("C:\\DATA", 64);
    expected.insert(expected.end(), chars.begin(), chars.end());
    ExpectSameImage(f.Bytes(), expected);
}

// Eight characters fit in StringField<8> because no terminator is reserved. The embedded zero in
// the last case counts as a character, giving a length of 3.
TEST(StringFieldTest, SetTextKeepsAtMostNCharactersZerosIncluded)
{
    struct Case {
        std::string Text;
        std::string Stored;
    };
    const std::vector<Case> cases = {
        {"", ""},
        {"abcd", "abcd"},
        {"abcdefgh", "abcdefgh"},
        {"abcdefghi", "abcdefgh"},
        {std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const auto& c : cases) {
        StringField<8> f;
        f.SetText("zzzzzzzz");  // leaves nothing behind
        f.SetText(c.Text);
        EXPECT_EQ(f.Text(), c.Stored);
        EXPECT_EQ(f.Bytes()[0], c.Stored.size());
        // Starts at the first byte behind the stored characters, index 1 + size, so leftovers of
        // the earlier eight z's would be found.
        for (std::size_t i = 1 + c.Stored.size(); i < f.Bytes().size(); ++i)
            EXPECT_EQ(f.Bytes()[i], 0) << i;
    }
}

TEST(StringFieldTest, LengthAboveCapacityCountsAsCapacityAndIsKept)
{
    // A length byte of 200 exceeds the 8 characters present. Length and Text limit it to 8, which
    // keeps reading inside the field, while Write puts back the original 200.
    std::array<std::uint8_t, 9> image = {200, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'};
    const auto f = StringField<8>::Read(image);
    EXPECT_EQ(f.Length(), 8u);
    EXPECT_EQ(f.Text(), "abcdefgh");
    std::array<std::uint8_t, 9> rewritten{};
    f.Write(rewritten);
    EXPECT_EQ(rewritten, image);
}

TEST(StringFieldTest, CharactersBeyondTheLengthAreIgnoredButKept)
{
    // The length 3 alone decides where the text ends; the zero and the bytes behind it are plain
    // leftovers that survive rewriting.
    std::array<std::uint8_t, 9> image = {3, 'a', 'b', 'c', 0, 'x', 'y', 0xFE, 1};
    const auto f = StringField<8>::Read(image);
    EXPECT_EQ(f.Text(), "abc");
    std::array<std::uint8_t, 9> rewritten{};
    f.Write(rewritten);
    EXPECT_EQ(rewritten, image);
}

}  // namespace
