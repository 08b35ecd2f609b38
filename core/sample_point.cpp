/*
 * Copies one sample between memory and its 12-byte image; both directions share offsets 0 and 6.
 */
#include "core/sample_point.h"

#include "core/byte_io.h"

SamplePoint SamplePoint::Read(std::span<const std::uint8_t, kSize> image)
{
    return {ReadReal6(image, 0), ReadReal6(image, 6)};
}

void SamplePoint::Write(std::span<std::uint8_t, kSize> image) const
{
    WriteReal6(image, 0, Time);
    WriteReal6(image, 6, Potential);
}
