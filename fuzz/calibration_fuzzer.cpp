// The calibration record: any 384 bytes read and written back are the same
// bytes, so tables the program does not change survive a rewrite.

#include "calibration/calibration_record.h"
#include "core/byte_io.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < kCalibrationRecordSize)
        return 0;
    const std::span<const std::uint8_t, kCalibrationRecordSize> image(data, kCalibrationRecordSize);
    const CalibrationRecord record = CalibrationRecord::Read(image);
    const auto encoded = ImageOf(record);
    if (!std::equal(encoded.begin(), encoded.end(), image.begin()))
        std::abort();
    if (CalibrationRecord::Read(encoded) != record)
        std::abort();
    return 0;
}
