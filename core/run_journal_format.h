#pragma once
// The run journal's records: what a running measurement appends to its
// journal file so that a crash, a killed process or a power cut does not lose
// it, and the reader that takes back what a journal holds.
//
// A journal is a sequence of records, each framed and checked:
//   offset 0      uint32   payload length L, little-endian
//   offset 4      uint8    record type
//   offset 5      L bytes  payload
//   offset 5 + L  uint32   CRC-32 (IEEE 802.3) of the type byte and the payload
// Records, in the order a journal holds them:
//   Start (1)           "QRVJ", uint16 version, uint32 process id, uint64 the
//                       process's start time (clock ticks since boot, 0 unknown)
//   Header (2)          the working header's 732-byte image; a later one
//                       replaces the earlier (an edit during the run)
//   Sample (3)          the sample's 12-byte image, appended to the series
//   SamplePotential (4) uint32 index, Real6 potential: one sample corrected
// The reader stops at the first record that is cut short, fails its check or
// makes no sense; everything before it is whole.

#include "core/measurement_header.h"
#include "core/sample_series.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

enum class JournalRecordType : std::uint8_t {
    Start = 1,
    Header = 2,
    Sample = 3,
    SamplePotential = 4,
};

inline constexpr std::uint16_t kJournalVersion = 1;
// Length, type and check around the payload.
inline constexpr std::size_t kJournalFrameSize = 4 + 1 + 4;
inline constexpr std::size_t kJournalSampleRecordSize = kJournalFrameSize + kSamplePointSize;

// CRC-32 as zlib computes it (reflected polynomial 0xEDB88320).
std::uint32_t Crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc = 0);

// Who wrote a journal: the process and when it started, so that a process id
// handed to a later process is told apart.
struct JournalWriter {
    std::uint32_t ProcessId = 0;
    std::uint64_t ProcessStartTime = 0;

    bool operator==(const JournalWriter&) const = default;
};

std::vector<std::uint8_t> EncodeJournalStart(const JournalWriter& writer);
std::vector<std::uint8_t> EncodeJournalHeader(const MeasurementHeader& header);
std::array<std::uint8_t, kJournalSampleRecordSize> EncodeJournalSample(const SamplePoint& sample);
std::vector<std::uint8_t> EncodeJournalSamplePotential(std::uint32_t index, const Real6& potential);

// What a journal holds, as far as its records are whole.
struct JournalContents {
    // The first record is a Start record of this version; nothing else is read otherwise.
    bool Recognised = false;
    JournalWriter Writer;
    // The last header recorded; none when no header record was whole.
    std::optional<MeasurementHeader> Header;
    std::vector<SamplePoint> Samples;
    // Records read whole, the Start record included.
    std::size_t WholeRecords = 0;
    // Bytes follow the last whole record: a torn or damaged tail.
    bool Damaged = false;
};

JournalContents ReadJournal(std::span<const std::uint8_t> bytes);
