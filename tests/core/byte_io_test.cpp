/*
 * Checks the byte order, the width and the bounds checks of the readers and writers that work at
 * an offset into a span. A write test starts from a buffer made by Filled, writes one value at kAt
 * and usually compares the whole buffer with what Surrounded builds, so the order of the bytes and
 * the untouched neighbours are checked together. The matching reader then has to return the same
 * value. Two further tests cover access past the end and a slice that shares its bytes with the
 * buffer.
 */
#include "core/byte_io.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <vector>

namespace {

// Each write lands at offset 3 of a buffer filled with 0xEE, so a write that
// spills over its width or starts in the wrong place shows up.
constexpr std::size_t kAt = 3;

// N may be at most 9, because the copy starts at offset 3 of a 12-byte array and operator[] does
// not check the index.
template <std::size_t N>
std::array<std::uint8_t, 12> Surrounded(const std::array<std::uint8_t, N>& bytes)
{
    std::array<std::uint8_t, 12> b;
    b.fill(0xEE);
    for (std::size_t i = 0; i < N; ++i)
        b[kAt + i] = bytes[i];
    return b;
}

std::array<std::uint8_t, 12> Filled()
{
    std::array<std::uint8_t, 12> b;
    b.fill(0xEE);
    return b;
}

TEST(ByteIoTest, WholeNumbersAreLittleEndian)
{
    auto b = Filled();
    WriteInt16(b, kAt, -2);
    EXPECT_EQ(b, Surrounded(std::array<std::uint8_t, 2>{0xFE, 0xFF}));
    EXPECT_EQ(ReadInt16(b, kAt), -2);
    // The same two bytes read without a sign give 65534, so the signed and unsigned readers must
    // differ only in how they interpret them.
    EXPECT_EQ(ReadU16(b, kAt), 0xFFFE);

    b = Filled();
    WriteInt16(b, kAt, 405);
    // 405 is 0x0195, that is 1 * 256 + 149, so 0x95 comes first.
    EXPECT_EQ(b, Surrounded(std::array<std::uint8_t, 2>{0x95, 0x01}));
    EXPECT_EQ(ReadInt16(b, kAt), 405);

    b = Filled();
    WriteInt16(b, kAt, -32768);
    EXPECT_EQ(b, Surrounded(std::array<std::uint8_t, 2>{0x00, 0x80}));
    EXPECT_EQ(ReadInt16(b, kAt), -32768);

    b = Filled();
    WriteU16(b, kAt, 0xABCD);
    EXPECT_EQ(b, Surrounded(std::array<std::uint8_t, 2>{0xCD, 0xAB}));
    EXPECT_EQ(ReadU16(b, kAt), 0xABCD);

    b = Filled();
    WriteU32(b, kAt, 0x12345678u);
    EXPECT_EQ(b, Surrounded(std::array<std::uint8_t, 4>{0x78, 0x56, 0x34, 0x12}));
    EXPECT_EQ(ReadU32(b, kAt), 0x12345678u);

    b = Filled();
    // With the top bit set, a sign extension while the four bytes are joined would show up here.
    WriteU32(b, kAt, 0xFFFFFFFEu);
    EXPECT_EQ(ReadU32(b, kAt), 0xFFFFFFFEu);

    b = Filled();
    WriteU8(b, kAt, 0x5A);
    EXPECT_EQ(b, Surrounded(std::array<std::uint8_t, 1>{0x5A}));
    EXPECT_EQ(ReadU8(b, kAt), 0x5A);
}

TEST(ByteIoTest, ColourIsRedGreenBlueThenTheFourthByteAsStored)
{
    auto b = Filled();
    WriteColour(b, kAt, Colour::Rgb(0x80, 0x40, 0x20));
    EXPECT_EQ(b, Surrounded(std::array<std::uint8_t, 4>{0x80, 0x40, 0x20, 0x00}));

    // A nonzero fourth byte survives reading and writing back.
    const auto stored = Surrounded(std::array<std::uint8_t, 4>{0x01, 0x02, 0x03, 0x04});
    const Colour c = ReadColour(stored, kAt);
    EXPECT_EQ(c, (Colour{0x01, 0x02, 0x03, 0x04}));
    auto rewritten = Filled();
    WriteColour(rewritten, kAt, c);
    EXPECT_EQ(rewritten, stored);
}

TEST(ByteIoTest, Real6KeepsItsStoredBytes)
{
    // E = 0 with other bytes set reads as 0 but is written back unchanged.
    const auto stored = Surrounded(std::array<std::uint8_t, 6>{0x00, 0x11, 0x22, 0x33, 0x44, 0xD5});
    const Real6 r = ReadReal6(stored, kAt);
    EXPECT_EQ(r.Value(), 0.0L);
    auto rewritten = Filled();
    WriteReal6(rewritten, kAt, r);
    EXPECT_EQ(rewritten, stored);
}

TEST(ByteIoTest, AccessBeyondTheSpanThrows)
{
    std::array<std::uint8_t, 4> b{};
    EXPECT_THROW(ReadU8(b, 4), std::out_of_range);
    // One byte is left at offset 3, so a check of the start offset alone would let this two-byte
    // read through.
    EXPECT_THROW(ReadInt16(b, 3), std::out_of_range);
    EXPECT_THROW(ReadU32(b, 1), std::out_of_range);
    EXPECT_THROW(ReadReal6(b, 0), std::out_of_range);
    EXPECT_THROW(ReadColour(b, 1), std::out_of_range);
    EXPECT_THROW(WriteU16(b, 3, 1), std::out_of_range);
    // The offset is the largest size_t. Adding the width 4 would wrap round to 3, which looks as
    // if it fits in 4 bytes, so the bounds check must not depend on that sum.
    EXPECT_THROW(WriteU32(b, static_cast<std::size_t>(-1), 1), std::out_of_range);
    EXPECT_THROW((SliceAt<3>(std::span<const std::uint8_t>(b), 2)), std::out_of_range);
    EXPECT_NO_THROW(ReadU32(b, 0));
    EXPECT_NO_THROW(ReadU8(b, 3));
    EXPECT_EQ(b, (std::array<std::uint8_t, 4>{}));  // failed writes changed nothing
}

TEST(ByteIoTest, SliceAtViewsTheBytesInPlace)
{
    std::vector<std::uint8_t> b = {0, 1, 2, 3, 4, 5};
    const auto view = SliceAt<2>(std::span<std::uint8_t>(b), 3);
    EXPECT_EQ(view[0], 3);
    // Index 1 of a view that starts at 3 is element 4 of the vector.
    view[1] = 0x99;
    EXPECT_EQ(b[4], 0x99);
}

}  // namespace
