/*
 * Turns a series and its header into the bytes of a data file and back. Both directions walk the
 * same layout with a running offset: a fixed prefix, then typed entries, the header entry last.
 * Decoding checks the remaining length before it reads each part and stops at the first fault, so
 * a document is handed out only when the whole series has been read. The fault codes have their
 * wording for the operator here too.
 */
#include "files/data_file.h"

#include "core/byte_io.h"

#include <algorithm>

std::vector<std::uint8_t> EncodeDataFile(const SampleSeries& series, const MeasurementHeader& header)
{
    const std::size_t n = series.Count();
    // The full size is known beforehand: two samples need 8 + 2 * 14 + 734 = 770 bytes.
    std::vector<std::uint8_t> bytes(kSeriesPrefixSize + n * kSampleEntrySize + kHeaderEntrySize);
    const ByteSpan out(bytes);
    // The header travels as one more entry of the series while it is written,
    // so the capacity written is the series' own.
    WriteU16(out, 0, kSeriesType);
    // The header counts as an entry, so two samples are stored as 3.
    WriteInt16(out, 2, static_cast<std::int16_t>(n + 1));
    // The field is a signed 16-bit number; a larger capacity is held at 32767 instead of wrapping
    // to a negative value in the cast.
    WriteInt16(out, 4, static_cast<std::int16_t>(std::min<std::size_t>(series.Capacity(), 32767)));
    WriteInt16(out, 6, 0);
    std::size_t at = kSeriesPrefixSize;
    for (const SamplePoint& point : series) {
        WriteU16(out, at, kSampleType);
        point.Write(SliceAt<kSamplePointSize>(out, at + 2));
        at += kSampleEntrySize;
    }
    WriteU16(out, at, kHeaderType);
    header.Write(SliceAt<kHeaderSize>(out, at + 2));
    return bytes;
}

DataFileRead DecodeDataFile(std::span<const std::uint8_t> bytes)
{
    DataFileRead result;
    auto fail = [&result](DataFileFault fault) {
        result.Fault = fault;
        return result;
    };
    // The length is tested first so that the type is read only when its two bytes exist. An empty
    // or one-byte file is therefore Truncated, not NotASeries.
    if (bytes.size() < 2 || ReadU16(bytes, 0) != kSeriesType)
        return fail(bytes.size() < 2 ? DataFileFault::Truncated : DataFileFault::NotASeries);
    if (bytes.size() < kSeriesPrefixSize)
        return fail(DataFileFault::Truncated);
    const int count = ReadInt16(bytes, 2);
    const int limit = ReadInt16(bytes, 4);
    // A Limit of 200, or a negative one, still gives the usual capacity; only a larger one raises
    // it.
    const std::size_t capacity = std::max<int>(limit, static_cast<int>(kSeriesCapacity));
    if (count <= 0)
        return fail(DataFileFault::NoEntry);
    if (static_cast<std::size_t>(count) > capacity)
        return fail(DataFileFault::TooManyEntries);

    SampleSeries series(capacity);
    std::size_t at = kSeriesPrefixSize;
    for (int entry = 0; entry < count; ++entry) {
        // The type must be read before the entry's length is known (14 or 734 bytes), so the
        // length is checked here for the type and again below for the whole entry.
        if (bytes.size() < at + 2)
            return fail(DataFileFault::Truncated);
        const std::uint16_t type = ReadU16(bytes, at);
        const bool last = entry == count - 1;
        if (type == kSampleType) {
            if (last)
                return fail(DataFileFault::NoHeaderAtEnd);
            if (bytes.size() < at + kSampleEntrySize)
                return fail(DataFileFault::Truncated);
            // At most count - 1 samples get here, and count does not exceed the capacity, so there
            // is room for each.
            series.Append(SamplePoint::Read(SliceAt<kSamplePointSize>(bytes, at + 2)));
            at += kSampleEntrySize;
        } else if (type == kHeaderType) {
            if (!last)
                return fail(DataFileFault::MisplacedHeader);
            if (bytes.size() < at + kHeaderEntrySize)
                return fail(DataFileFault::Truncated);
            // Fault keeps its initial value on success; callers must test Document first.
            result.Document = LoadedDocument{std::move(series),
                                             MeasurementHeader::Read(SliceAt<kHeaderSize>(bytes, at + 2))};
            return result;
        } else {
            return fail(DataFileFault::UnknownType);
        }
    }
    return fail(DataFileFault::NoHeaderAtEnd);
}

const char* DescribeDataFileFault(DataFileFault fault)
{
    switch (fault) {
    case DataFileFault::NotASeries: return "It is not an experiment data file.";
    case DataFileFault::Truncated: return "The file ends before its last entry.";
    case DataFileFault::UnknownType: return "The file holds an entry of an unknown kind.";
    case DataFileFault::NoEntry: return "The file holds no entry.";
    case DataFileFault::TooManyEntries: return "The file holds more entries than a measurement can.";
    case DataFileFault::NoHeaderAtEnd: return "The file does not end with the measurement's description.";
    case DataFileFault::MisplacedHeader: return "The measurement's description stands before its last sample.";
    }
    // Reached only by a value that is none of the enumerators. The switch has no default, so a
    // compiler can warn when a new fault lacks its sentence.
    return "The file cannot be read.";
}
