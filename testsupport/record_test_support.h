#pragma once
// Helpers for the byte-image tests: expected images built from tables of
// (offset, bytes), random images, and a check that changing one field of a
// record changes only the bytes of that field.

#include "core/byte_io.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <random>
#include <span>
#include <string>
#include <vector>

struct ByteRun {
    std::size_t Offset;
    std::vector<std::uint8_t> Bytes;
};

// Text in a field of `size` bytes: its characters, then zeros to the end.
inline std::vector<std::uint8_t> TextBytes(const std::string& text, std::size_t size)
{
    std::vector<std::uint8_t> b(size, 0);
    for (std::size_t i = 0; i < text.size() && i < size; ++i)
        b[i] = static_cast<std::uint8_t>(text[i]);
    return b;
}

inline std::vector<std::uint8_t> Repeat(const std::vector<std::uint8_t>& unit, std::size_t times)
{
    std::vector<std::uint8_t> b;
    for (std::size_t i = 0; i < times; ++i)
        b.insert(b.end(), unit.begin(), unit.end());
    return b;
}

// Writes every run into image, shifted by `base`; the rest of image is untouched.
inline void PutRuns(std::span<std::uint8_t> image, const std::vector<ByteRun>& runs, std::size_t base = 0)
{
    for (const auto& run : runs) {
        ASSERT_LE(base + run.Offset + run.Bytes.size(), image.size()) << "run at " << run.Offset;
        for (std::size_t i = 0; i < run.Bytes.size(); ++i)
            image[base + run.Offset + i] = run.Bytes[i];
    }
}

// Compares two images of equal length and names the first few differing offsets.
inline void ExpectSameImage(std::span<const std::uint8_t> actual, std::span<const std::uint8_t> expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    int reported = 0;
    for (std::size_t i = 0; i < actual.size() && reported < 12; ++i) {
        if (actual[i] != expected[i]) {
            ADD_FAILURE() << "byte " << i << ": got " << int(actual[i]) << ", expected " << int(expected[i]);
            ++reported;
        }
    }
}

template <std::size_t N>
std::array<std::uint8_t, N> RandomImage(std::uint32_t seed)
{
    std::mt19937 gen(seed);
    std::uniform_int_distribution<int> byte(0, 255);
    std::array<std::uint8_t, N> image{};
    for (auto& b : image)
        b = static_cast<std::uint8_t>(byte(gen));
    return image;
}

// One field of record R: how to change it, and where its bytes lie.
template <class R>
struct FieldFootprint {
    std::string Name;
    std::size_t Offset;
    std::size_t Size;
    std::function<void(R&)> Change;
};

// Reads a random image, applies each change, writes the record again and
// checks that some byte of the field changed and no byte outside it did.
template <class R>
void ExpectFootprints(const std::vector<FieldFootprint<R>>& fields, std::uint32_t seed)
{
    const auto original = RandomImage<R::kSize>(seed);
    for (const auto& field : fields) {
        SCOPED_TRACE(field.Name);
        R record = R::Read(original);
        field.Change(record);
        const auto written = ImageOf(record);
        bool changed_inside = false;
        for (std::size_t i = 0; i < R::kSize; ++i) {
            const bool inside = i >= field.Offset && i < field.Offset + field.Size;
            if (inside)
                changed_inside = changed_inside || written[i] != original[i];
            else if (written[i] != original[i])
                ADD_FAILURE() << "byte " << i << " outside [" << field.Offset << ", "
                              << field.Offset + field.Size << ") changed";
        }
        EXPECT_TRUE(changed_inside) << "no byte of the field changed";
    }
}

// Read followed by Write gives back the very bytes read, whatever they are.
template <class R>
void ExpectRoundTrip(std::uint32_t seed)
{
    const auto original = RandomImage<R::kSize>(seed);
    const auto written = ImageOf(R::Read(original));
    ExpectSameImage(written, original);
}
