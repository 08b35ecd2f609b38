// The data-file decoder: any bytes are refused with a fault or decoded, and a
// decoded file re-encodes to the bytes it was read from, except that the
// capacity written is the series' own (at least 16100) and the growth step 0.

#include "core/byte_io.h"
#include "files/data_file.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    const DataFileRead read = DecodeDataFile(bytes);
    if (!read.Document) {
        if (DescribeDataFileFault(read.Fault)[0] == '\0')
            std::abort();
        return 0;
    }
    const LoadedDocument& document = *read.Document;
    const std::vector<std::uint8_t> encoded = EncodeDataFile(document.Series, document.Header);
    if (encoded.size() > size || encoded.size() > kMaxDataFileSize)
        std::abort();
    // Count and the entries as read.
    if (!std::equal(encoded.begin(), encoded.begin() + 4, bytes.begin()) ||
        !std::equal(encoded.begin() + kSeriesPrefixSize, encoded.end(),
                    bytes.begin() + kSeriesPrefixSize))
        std::abort();
    const int limit = ReadInt16(bytes, 4);
    if (ReadInt16(std::span<const std::uint8_t>(encoded), 4) != std::max<int>(limit, kSeriesCapacity) ||
        ReadInt16(std::span<const std::uint8_t>(encoded), 6) != 0)
        std::abort();
    // What was written reads back as the same document.
    const DataFileRead again = DecodeDataFile(encoded);
    if (!again.Document || !(again.Document->Series.Count() == document.Series.Count()) ||
        !std::equal(again.Document->Series.begin(), again.Document->Series.end(),
                    document.Series.begin()) ||
        ImageOf(again.Document->Header) != ImageOf(document.Header))
        std::abort();
    return 0;
}
