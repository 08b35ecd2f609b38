#pragma once
// Stored text: every char[N] and string[N] field of the records and files
// (description lines, axis texts, method names, the font's face name, the
// stored directory) holds Windows-1252 bytes, as typed on the Windows
// systems the files come from. Every text shown or printed from such a field
// is decoded here, and every text typed into one is encoded here; nothing
// else converts stored bytes.
//
// Windows-1252 is Latin-1 with 27 printable characters in 0x80..0x9F
// (€ ‚ ƒ „ … † ‡ ˆ ‰ Š ‹ Œ Ž ‘ ’ “ ” • – — ˜ ™ š › œ ž Ÿ). The five bytes it
// leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) decode to the C1 control
// characters of the same value, so that any field read and written back keeps
// its bytes. Encoding is the exact inverse of decoding: those five C1
// characters encode to their bytes, while the other C1 characters
// (U+0080..U+009F apart from the five) are refused, since their bytes stand
// for other characters here. A character outside the set is refused, never
// replaced: the caller names it to the operator.
//
// File names are not stored text: they come from the file system in its own
// encoding and are shown as the toolkit decodes them.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The character that `byte` stands for.
char32_t Windows1252ToUnicode(std::uint8_t byte);
// The byte that stands for `c`, or nothing when the set has no such character.
std::optional<std::uint8_t> UnicodeToWindows1252(char32_t c);

std::u32string DecodeWindows1252(std::string_view bytes);
// The same as UTF-8, for texts that leave the stored form (the printed report).
std::string Windows1252ToUtf8(std::string_view bytes);

struct Windows1252Encoding {
    std::string Bytes;  // the encoded text; the characters before the refused one when refused
    std::optional<std::size_t> RefusedAt;  // index of the first character that cannot be encoded
    char32_t Refused = 0;                  // that character

    explicit operator bool() const { return !RefusedAt; }
};

Windows1252Encoding EncodeWindows1252(std::u32string_view text);
