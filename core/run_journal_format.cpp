/*
 * Encodes and reads back a journal of a measurement run, built from records that each hold a
 * length, a type byte, a payload and a checksum. The Encode functions build payloads and let Frame
 * wrap them. ReadJournal walks the bytes from the front, checks each frame and passes the payload
 * to Take, which adds it to the contents. Reading ends at the first record that does not fit, and
 * what was taken before it is kept.
 */
#include "core/run_journal_format.h"

#include "core/byte_io.h"

#include <cstring>

namespace {

constexpr std::array<std::uint8_t, 4> kMagic = {'Q', 'R', 'V', 'J'};
// Magic at 0, version at 4, process id at 6 and process start time at 10: 18 bytes in all.
constexpr std::size_t kStartPayloadSize = 4 + 2 + 4 + 8;
constexpr std::size_t kSamplePotentialPayloadSize = 4 + 6;
// No record is longer than the header's; a larger length is damage.
constexpr std::size_t kMaxPayloadSize = kHeaderSize;

constexpr std::array<std::uint32_t, 256> MakeCrcTable()
{
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        // Divides one byte value by the reflected CRC-32 polynomial, bit by bit. For n = 128,
        // seven shifts bring c to 1 and the eighth leaves 0xEDB88320.
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> kCrcTable = MakeCrcTable();

// Frames `payload` as a record of `type` into `out`, which holds exactly
// kJournalFrameSize + payload.size() bytes.
void Frame(JournalRecordType type, std::span<const std::uint8_t> payload, std::span<std::uint8_t> out)
{
    WriteU32(out, 0, static_cast<std::uint32_t>(payload.size()));
    WriteU8(out, 4, static_cast<std::uint8_t>(type));
    // An empty span may have a null data pointer, which memcpy does not allow even for zero bytes.
    if (!payload.empty())
        std::memcpy(out.data() + 5, payload.data(), payload.size());
    // The checksum covers the type byte and the payload but not the length; ReadJournal must check
    // the same stretch.
    WriteU32(out, 5 + payload.size(), Crc32(out.subspan(4, 1 + payload.size())));
}

std::vector<std::uint8_t> Record(JournalRecordType type, std::span<const std::uint8_t> payload)
{
    std::vector<std::uint8_t> out(kJournalFrameSize + payload.size());
    Frame(type, payload, out);
    return out;
}

void WriteU64(ByteSpan b, std::size_t at, std::uint64_t v)
{
    // The low half goes first, and ReadU64 joins the halves in the same order.
    WriteU32(b, at, static_cast<std::uint32_t>(v));
    WriteU32(b, at + 4, static_cast<std::uint32_t>(v >> 32));
}

std::uint64_t ReadU64(ConstByteSpan b, std::size_t at)
{
    return std::uint64_t(ReadU32(b, at)) | (std::uint64_t(ReadU32(b, at + 4)) << 32);
}

// Takes one whole record's payload into `contents`; false when it makes no
// sense there (the reader then stops as at damage).
bool Take(JournalRecordType type, ConstByteSpan payload, JournalContents& contents)
{
    // ReadJournal counts a record only after it is taken, so zero here means this is the first
    // one. It must be a Start record, and its size is compared before the magic and version are
    // read from it.
    if (contents.WholeRecords == 0) {
        if (type != JournalRecordType::Start || payload.size() != kStartPayloadSize ||
            !std::equal(kMagic.begin(), kMagic.end(), payload.begin()) ||
            ReadU16(payload, 4) != kJournalVersion)
            return false;
        contents.Recognised = true;
        contents.Writer.ProcessId = ReadU32(payload, 6);
        contents.Writer.ProcessStartTime = ReadU64(payload, 10);
        return true;
    }
    switch (type) {
    case JournalRecordType::Header:
        if (payload.size() != kHeaderSize)
            return false;
        // A later header record replaces an earlier one. The size check above is what allows the
        // fixed-size first().
        contents.Header = MeasurementHeader::Read(payload.first<kHeaderSize>());
        return true;
    case JournalRecordType::Sample:
        if (payload.size() != kSamplePointSize)
            return false;
        contents.Samples.push_back(SamplePoint::Read(payload.first<kSamplePointSize>()));
        return true;
    case JournalRecordType::SamplePotential: {
        if (payload.size() != kSamplePotentialPayloadSize)
            return false;
        const std::uint32_t index = ReadU32(payload, 0);
        // A new potential may only refer to a sample already taken: after three samples, index 2
        // is accepted and index 3 is refused.
        if (index >= contents.Samples.size())
            return false;
        contents.Samples[index].Potential = ReadReal6(payload, 4);
        return true;
    }
    // A second Start record is refused, as is a type byte that matches no case.
    case JournalRecordType::Start:
        break;
    }
    return false;
}

}  // namespace

std::uint32_t Crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc)
{
    // Inverting on entry and exit lets a sum be continued: passing the result for one block as crc
    // for the next gives the sum of both blocks joined.
    crc = ~crc;
    for (std::uint8_t byte : bytes)
        crc = kCrcTable[(crc ^ byte) & 0xFFu] ^ (crc >> 8);
    return ~crc;
}

std::vector<std::uint8_t> EncodeJournalStart(const JournalWriter& writer)
{
    std::array<std::uint8_t, kStartPayloadSize> payload{};
    std::copy(kMagic.begin(), kMagic.end(), payload.begin());
    WriteU16(payload, 4, kJournalVersion);
    WriteU32(payload, 6, writer.ProcessId);
    WriteU64(payload, 10, writer.ProcessStartTime);
    return Record(JournalRecordType::Start, payload);
}

std::vector<std::uint8_t> EncodeJournalHeader(const MeasurementHeader& header)
{
    return Record(JournalRecordType::Header, ImageOf(header));
}

// The record size is fixed, so the result is an array and needs no vector as the other encoders
// do.
std::array<std::uint8_t, kJournalSampleRecordSize> EncodeJournalSample(const SamplePoint& sample)
{
    std::array<std::uint8_t, kJournalSampleRecordSize> out{};
    Frame(JournalRecordType::Sample, ImageOf(sample), out);
    return out;
}

// Changes a sample's potential by a further record, leaving the sample's own record as it is. The
// index counts Sample records from 0 in journal order, so this record must come after the one it
// refers to.
std::vector<std::uint8_t> EncodeJournalSamplePotential(std::uint32_t index, const Real6& potential)
{
    std::array<std::uint8_t, kSamplePotentialPayloadSize> payload{};
    WriteU32(payload, 0, index);
    WriteReal6(payload, 4, potential);
    return Record(JournalRecordType::SamplePotential, payload);
}

JournalContents ReadJournal(std::span<const std::uint8_t> bytes)
{
    JournalContents contents;
    std::size_t at = 0;
    while (bytes.size() - at >= kJournalFrameSize) {
        const std::uint32_t length = ReadU32(bytes, at);
        // The loop condition ensures a whole frame is left, so the subtraction cannot wrap. The
        // length is not yet verified and must be bounded here before it is used to slice the
        // bytes.
        if (length > kMaxPayloadSize || bytes.size() - at - kJournalFrameSize < length)
            break;
        const ConstByteSpan checked = bytes.subspan(at + 4, 1 + length);
        if (Crc32(checked) != ReadU32(bytes, at + 5 + length))
            break;
        const auto type = static_cast<JournalRecordType>(checked[0]);
        // A record with a correct checksum still ends the reading if Take refuses it, and is not
        // counted.
        if (!Take(type, checked.subspan(1), contents))
            break;
        ++contents.WholeRecords;
        at += kJournalFrameSize + length;
    }
    // Bytes left over for whatever reason count as damage, including a last record cut short. A
    // Start record alone takes 9 + 18 = 27 bytes; 30 bytes would leave 3, too few for a frame.
    // Empty input is not damaged.
    contents.Damaged = at != bytes.size();
    return contents;
}
