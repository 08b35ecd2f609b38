/*
 * Translates text between Windows-1252 bytes and Unicode through one 32-entry table for 0x80 to
 * 0x9F; other bytes equal their code points. Decoding indexes the table and encoding searches it,
 * so the two stay inverse. Decoding accepts every byte, while encoding stops at the first
 * character without one.
 */
#include "core/windows1252.h"

#include <array>

namespace {

// 0x80..0x9F; the undefined bytes keep their own value.
constexpr std::array<char32_t, 32> kHighControls = {
    U'\u20AC', U'\u0081', U'\u201A', U'\u0192', U'\u201E', U'\u2026', U'\u2020', U'\u2021',
    U'\u02C6', U'\u2030', U'\u0160', U'\u2039', U'\u0152', U'\u008D', U'\u017D', U'\u008F',
    U'\u0090', U'\u2018', U'\u2019', U'\u201C', U'\u201D', U'\u2022', U'\u2013', U'\u2014',
    U'\u02DC', U'\u2122', U'\u0161', U'\u203A', U'\u0153', U'\u009D', U'\u017E', U'\u0178',
};

// Appends c as one, two or three bytes. U+00E9 becomes C3 A9, and U+20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        // Every character of the set lies in the basic plane.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

char32_t Windows1252ToUnicode(std::uint8_t byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return kHighControls[byte - 0x80];
    return byte;
}

std::optional<std::uint8_t> UnicodeToWindows1252(char32_t c)
{
    // U+0080 to U+009F are left out here, so they pass only if the table lists them.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<std::uint8_t>(c);
    // The position gives the byte: U+2019 sits at index 18, so it encodes to 0x80 + 18 = 0x92.
    for (std::size_t i = 0; i < kHighControls.size(); ++i)
        if (kHighControls[i] == c)
            return static_cast<std::uint8_t>(0x80 + i);
    return std::nullopt;
}

std::u32string DecodeWindows1252(std::string_view bytes)
{
    std::u32string text;
    text.reserve(bytes.size());
    for (const char b : bytes)
        text += Windows1252ToUnicode(static_cast<std::uint8_t>(b));
    return text;
}

std::string Windows1252ToUtf8(std::string_view bytes)
{
    std::string text;
    // Only a starting size: one byte can grow to three, and the string then reallocates.
    text.reserve(bytes.size());
    for (const char b : bytes)
        AppendUtf8(text, Windows1252ToUnicode(static_cast<std::uint8_t>(b)));
    return text;
}

Windows1252Encoding EncodeWindows1252(std::u32string_view text)
{
    Windows1252Encoding result;
    result.Bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::optional<std::uint8_t> byte = UnicodeToWindows1252(text[i]);
        if (!byte) {
            // Bytes holds exactly i bytes here, one for each character already accepted. Setting
            // RefusedAt makes the result test false.
            result.RefusedAt = i;
            result.Refused = text[i];
            return result;
        }
        result.Bytes += static_cast<char>(*byte);
    }
    return result;
}
