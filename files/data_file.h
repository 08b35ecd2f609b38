#pragma once
// The experiment data file: one stream object, the series (type 50), holding
// N sample entries (type 630) and the header entry (type 631) last.
//
//   offset  size     content
//   0       2        type 50
//   2       2        Count: entries that follow, N + 1
//   4       2        Limit: capacity of the series when written, 16100
//   6       2        Delta: growth step, 0 (read, not used)
//   8       14 x N   sample entries: type 630, Time, Potential (Real6 each)
//   8+14N   734      header entry: type 631, the 732-byte header
//
// The file is 742 + 14 x N bytes; there is no signature or version.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/measurement_header.h"
#include "core/sample_series.h"

inline constexpr std::uint16_t kSeriesType = 50;
inline constexpr std::uint16_t kSampleType = 630;
inline constexpr std::uint16_t kHeaderType = 631;
inline constexpr std::size_t kSeriesPrefixSize = 8;
inline constexpr std::size_t kSampleEntrySize = 2 + kSamplePointSize;  // 14
inline constexpr std::size_t kHeaderEntrySize = 2 + kHeaderSize;       // 734

// No data file is longer: the entry count is a signed 16-bit number.
inline constexpr std::size_t kMaxDataFileSize = kSeriesPrefixSize + 32766 * kSampleEntrySize + kHeaderEntrySize;

// Bytes of a data file for this series and header.
std::vector<std::uint8_t> EncodeDataFile(const SampleSeries& series, const MeasurementHeader& header);

// Why a file could not be read as a data file.
enum class DataFileFault {
    NotASeries,       // does not start with a series object
    Truncated,        // the stream ends early
    UnknownType,      // an entry of a type other than sample or header
    NoEntry,          // the series holds no entry
    TooManyEntries,   // more entries than the series' capacity
    NoHeaderAtEnd,    // the last entry is not a header entry
    MisplacedHeader,  // a header entry before the last one
};

struct LoadedDocument {
    SampleSeries Series;  // capacity: the larger of the file's Limit and 16100
    MeasurementHeader Header;
};

struct DataFileRead {
    std::optional<LoadedDocument> Document;
    DataFileFault Fault = DataFileFault::NotASeries;  // when there is no document
};

// Reads one series object from the start of the bytes; bytes after it are
// not read.
DataFileRead DecodeDataFile(std::span<const std::uint8_t> bytes);

// A sentence for the operator saying what is wrong with the file.
const char* DescribeDataFileFault(DataFileFault fault);
