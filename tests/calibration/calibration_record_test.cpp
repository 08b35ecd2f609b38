// The calibration record's byte image and its defaults.

#include "calibration/calibration_record.h"

#include "core/byte_io.h"
#include "testsupport/real6_literals.h"

#include <array>
#include <cstdint>
#include <gtest/gtest.h>

namespace {

using Image = std::array<std::uint8_t, CalibrationRecord::kSize>;

// The tables by their number in the file.
const CalibrationTable& Table(const CalibrationRecord& r, int k)
{
    const CalibrationTable* tables[] = {&r.ZeroA,         &r.GainA,         &r.ZeroB,
                                        &r.GainB,         &r.ConverterZero, &r.ConverterGain,
                                        &r.OutputZero,    &r.OutputGain};
    return *tables[k];
}

TEST(CalibrationRecord, EntryOfRangeIOfTableKLiesAt48KPlus6I)
{
    static_assert(CalibrationRecord::kSize == 384);
    Image image{};
    for (int k = 0; k < 8; ++k)
        for (int i = 0; i < 8; ++i)
            WriteReal6(image, std::size_t(48 * k + 6 * i), R6(100 * k + i + 0.5L));

    const CalibrationRecord record = CalibrationRecord::Read(image);
    for (int k = 0; k < 8; ++k)
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(Table(record, k)[std::size_t(i)].Value(), 100 * k + i + 0.5L)
                << "table " << k << " range " << i;
    EXPECT_EQ(ImageOf(record), image);
}

TEST(CalibrationRecord, KeepsTheStoredBytesOfEveryEntry)
{
    // Entries no Real6 encoder would produce (exponent 0 with fraction bits,
    // a negative zero) come back byte for byte.
    Image image{};
    for (std::size_t b = 0; b < image.size(); ++b)
        image[b] = static_cast<std::uint8_t>(b * 37 + 11);
    for (std::size_t k = 0; k < 8; ++k)
        image[48 * k] = 0;
    image[48 * 3 + 6 * 7 + 5] = 0x80;
    EXPECT_EQ(ImageOf(CalibrationRecord::Read(image)), image);
}

TEST(CalibrationRecord, DefaultsAreZeroAndOneForEveryRange)
{
    const CalibrationRecord record = DefaultCalibration();
    for (int k = 0; k < 8; ++k)
        for (const Real6& entry : Table(record, k))
            EXPECT_EQ(entry, R6(k % 2 == 0 ? 0.0L : 1.0L)) << "table " << k;
    // Zero is stored as six zero bytes; one as exponent 129 and nothing else.
    const Image image = ImageOf(record);
    EXPECT_EQ(image[0], 0);
    EXPECT_EQ(image[48], 129);
    EXPECT_EQ(image[48 + 5], 0);
}

}  // namespace
