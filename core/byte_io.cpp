/*
 * Reads and writes single record fields at given offsets, low byte first. Each function checks the
 * whole field against the span before touching a byte, directly or through the unsigned function
 * it calls, so a write that does not fit throws with the span unchanged. Values are assembled by
 * shifts, which makes the result independent of the machine's own byte order.
 */
#include "core/byte_io.h"

#include <stdexcept>
#include <string>

void ThrowByteRange(std::size_t span_size, std::size_t at, std::size_t size)
{
    throw std::out_of_range("byte access of " + std::to_string(size) + " at " + std::to_string(at) +
                            " beyond " + std::to_string(span_size) + " bytes");
}

std::uint8_t ReadU8(ConstByteSpan b, std::size_t at)
{
    CheckByteRange(b.size(), at, 1);
    return b[at];
}

std::uint16_t ReadU16(ConstByteSpan b, std::size_t at)
{
    CheckByteRange(b.size(), at, 2);
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

std::int16_t ReadInt16(ConstByteSpan b, std::size_t at)
{
    // Reinterprets the 16 bits as two's complement: bytes FE FF give -2.
    return static_cast<std::int16_t>(ReadU16(b, at));
}

std::uint32_t ReadU32(ConstByteSpan b, std::size_t at)
{
    CheckByteRange(b.size(), at, 4);
    // Each byte is widened before its shift; as a plain int, a byte of 0x80 or more moved up by 24
    // would run into the sign bit.
    return std::uint32_t(b[at]) | (std::uint32_t(b[at + 1]) << 8) | (std::uint32_t(b[at + 2]) << 16) |
           (std::uint32_t(b[at + 3]) << 24);
}

Real6 ReadReal6(ConstByteSpan b, std::size_t at)
{
    CheckByteRange(b.size(), at, 6);
    // FromBytes receives a bare pointer without a length, so the check above is what keeps it
    // inside the span.
    return Real6::FromBytes(b.data() + at);
}

Colour ReadColour(ConstByteSpan b, std::size_t at)
{
    CheckByteRange(b.size(), at, 4);
    return {b[at], b[at + 1], b[at + 2], b[at + 3]};
}

void WriteU8(ByteSpan b, std::size_t at, std::uint8_t v)
{
    CheckByteRange(b.size(), at, 1);
    b[at] = v;
}

void WriteU16(ByteSpan b, std::size_t at, std::uint16_t v)
{
    CheckByteRange(b.size(), at, 2);
    // The cast keeps the low eight bits: 0x1234 is stored as 34 12.
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

void WriteInt16(ByteSpan b, std::size_t at, std::int16_t v)
{
    WriteU16(b, at, static_cast<std::uint16_t>(v));
}

void WriteU32(ByteSpan b, std::size_t at, std::uint32_t v)
{
    CheckByteRange(b.size(), at, 4);
    for (std::size_t i = 0; i < 4; ++i)
        b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

void WriteReal6(ByteSpan b, std::size_t at, const Real6& v)
{
    CheckByteRange(b.size(), at, 6);
    const auto& image = v.ByteImage();
    for (std::size_t i = 0; i < image.size(); ++i)
        b[at + i] = image[i];
}

void WriteColour(ByteSpan b, std::size_t at, const Colour& v)
{
    CheckByteRange(b.size(), at, 4);
    b[at] = v.Red;
    b[at + 1] = v.Green;
    b[at + 2] = v.Blue;
    b[at + 3] = v.Extra;
}
