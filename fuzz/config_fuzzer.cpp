// The configuration record: the first 7771 bytes of any file read and written
// back give the same bytes; the corrections applied at start-up bring the
// method indexes and the partition count into range, and the operator's
// message is built for whatever was found.

#include "core/byte_io.h"
#include "files/config_file.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ConfigFileRead read;
    if (size < kConfigSize) {
        read.Problems.push_back({ConfigProblem::Kind::TooShort, "", static_cast<long>(size), 0});
    } else {
        const std::span<const std::uint8_t, kConfigSize> image(data, kConfigSize);
        ConfigRecord config = ConfigRecord::Read(image);
        const auto encoded = ImageOf(config);
        if (!std::equal(encoded.begin(), encoded.end(), image.begin()))
            std::abort();
        read.Problems = CorrectConfigRecord(config);
        if (config.LastMethod > 9 || config.CurrentMethod > config.LastMethod)
            std::abort();
        const std::int16_t partitions = config.SavedSettings.GraphSettings.Partitions;
        if (partitions < 2 || partitions > 255)
            std::abort();
        if (CorrectConfigRecord(config).size() != 0)
            std::abort();  // a corrected record needs no more corrections
        read.Config = config;
        read.UsedDefaults = false;
    }
    read.File = "verdanix.ini";
    if (ConfigReadMessage(read).empty() != read.Problems.empty())
        std::abort();
    return 0;
}
