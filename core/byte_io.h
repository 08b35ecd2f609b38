#pragma once
// Little-endian readers and writers for the stored records.
//
// Every record is read and written field by field at its documented offset,
// never by copying a struct, so the layout does not depend on the compiler.
// An access that reaches past the end of the span throws std::out_of_range:
// it is a programming error (or a caller that did not check a file's length),
// never silently undefined.

#include "core/colour.h"
#include "core/real6.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

using ConstByteSpan = std::span<const std::uint8_t>;
using ByteSpan = std::span<std::uint8_t>;

// Throws std::out_of_range: the access of `size` bytes at `at` does not fit.
[[noreturn]] void ThrowByteRange(std::size_t span_size, std::size_t at, std::size_t size);

// Throws std::out_of_range unless [at, at + size) lies within a span of
// span_size bytes. Inline, as every field of every record passes it; the
// throw, which never happens in a correct program, stays out of line.
inline void CheckByteRange(std::size_t span_size, std::size_t at, std::size_t size)
{
    if (at > span_size || span_size - at < size) [[unlikely]]
        ThrowByteRange(span_size, at, size);
}

std::uint8_t ReadU8(ConstByteSpan b, std::size_t at);
std::int16_t ReadInt16(ConstByteSpan b, std::size_t at);
std::uint16_t ReadU16(ConstByteSpan b, std::size_t at);
std::uint32_t ReadU32(ConstByteSpan b, std::size_t at);
// The six bytes as stored, so even a value with E = 0 and other bytes set survives.
Real6 ReadReal6(ConstByteSpan b, std::size_t at);
Colour ReadColour(ConstByteSpan b, std::size_t at);

void WriteU8(ByteSpan b, std::size_t at, std::uint8_t v);
void WriteInt16(ByteSpan b, std::size_t at, std::int16_t v);
void WriteU16(ByteSpan b, std::size_t at, std::uint16_t v);
void WriteU32(ByteSpan b, std::size_t at, std::uint32_t v);
void WriteReal6(ByteSpan b, std::size_t at, const Real6& v);
void WriteColour(ByteSpan b, std::size_t at, const Colour& v);

// The Size bytes at offset at, as a fixed-size span for the reader or writer
// of a sub-record or text field. Works on spans of const and mutable bytes.
template <std::size_t Size, class Byte, std::size_t Extent>
std::span<Byte, Size> SliceAt(std::span<Byte, Extent> b, std::size_t at)
{
    static_assert(sizeof(Byte) == 1, "a slice is taken of bytes");
    static_assert(Extent == std::dynamic_extent || Size <= Extent, "slice larger than its record");
    CheckByteRange(b.size(), at, Size);
    return std::span<Byte, Size>(b.data() + at, Size);
}

// The byte image of any record type R that has kSize and Write(span<uint8_t, kSize>).
template <class R>
std::array<std::uint8_t, R::kSize> ImageOf(const R& record)
{
    std::array<std::uint8_t, R::kSize> image{};
    record.Write(image);
    return image;
}
