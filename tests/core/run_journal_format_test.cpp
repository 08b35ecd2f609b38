/*
 * Checks the journal format in which a run is stored as a chain of records, each with a length, a
 * type, its content and a CRC. Journal builds a start record, a header and a number of samples
 * with the encoders, and ReadJournal has to return the same contents. Later records may replace
 * the header or correct a sample. The remaining tests cut, damage or extend the bytes and check
 * that the reader keeps what came before the first bad record and reports the damage.
 */
#include "core/run_journal_format.h"

#include "core/byte_io.h"
#include "testsupport/real6_literals.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// The values depend only on i, so a test can work out again what sample i must be, and
// neighbouring samples differ.
SamplePoint Sample(int i)
{
    return {R6(0.5L * i), R6(-0.25L + 0.001L * i)};
}

void Append(Bytes& out, std::span<const std::uint8_t> record)
{
    out.insert(out.end(), record.begin(), record.end());
}

MeasurementHeader NamedHeader(std::string_view name)
{
    MeasurementHeader header = DefaultHeader();
    header.NameText.SetText(std::string(name));
    header.DateText.SetText("24.12.2026");
    return header;
}

// A journal of a start, a header and `samples` samples.
Bytes Journal(int samples)
{
    Bytes out = EncodeJournalStart({4242, 987654321012ULL});
    Append(out, EncodeJournalHeader(NamedHeader("Cell 7")));
    for (int i = 0; i < samples; ++i)
        Append(out, EncodeJournalSample(Sample(i)));
    return out;
}

TEST(RunJournalFormatTest, Crc32IsZlibs)
{
    const std::string_view check = "123456789";
    // This is the published check value of the CRC-32 that zlib uses.
    EXPECT_EQ(Crc32({reinterpret_cast<const std::uint8_t*>(check.data()), check.size()}), 0xCBF43926u);
    EXPECT_EQ(Crc32({}), 0u);
}

TEST(RunJournalFormatTest, SampleRecordIsLengthTypeImageAndCheck)
{
    const auto record = EncodeJournalSample(Sample(3));
    ASSERT_EQ(record.size(), 21u);
    // The length 12 counts only the sample image, not the type byte or the check. The whole record
    // is 4 + 1 + 12 + 4 = 21 bytes.
    EXPECT_EQ(Bytes(record.begin(), record.begin() + 5), (Bytes{12, 0, 0, 0, 3}));
    const auto image = ImageOf(Sample(3));
    EXPECT_EQ(Bytes(record.begin() + 5, record.begin() + 17), Bytes(image.begin(), image.end()));
    // The check covers the type byte and the image, 13 bytes from offset 4. The length in front is
    // left out.
    const std::uint32_t crc = Crc32(std::span(record).subspan(4, 13));
    EXPECT_EQ(Bytes(record.begin() + 17, record.end()),
              (Bytes{std::uint8_t(crc), std::uint8_t(crc >> 8), std::uint8_t(crc >> 16), std::uint8_t(crc >> 24)}));
}

TEST(RunJournalFormatTest, ReadsBackWriterHeaderAndEverySample)
{
    // The journal passed in is a temporary that is gone after this line, so the result must own
    // its header and samples.
    const JournalContents read = ReadJournal(Journal(50));
    ASSERT_TRUE(read.Recognised);
    EXPECT_EQ(read.Writer, (JournalWriter{4242, 987654321012ULL}));
    ASSERT_TRUE(read.Header);
    EXPECT_EQ(read.Header->NameText.Text(), "Cell 7");
    ASSERT_EQ(read.Samples.size(), 50u);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(read.Samples[i], Sample(i)) << i;
    // The start record, the header and 50 samples make 52.
    EXPECT_EQ(read.WholeRecords, 52u);
    EXPECT_FALSE(read.Damaged);
}

TEST(RunJournalFormatTest, LaterHeaderAndCorrectionsReplaceEarlierOnes)
{
    Bytes out = Journal(3);
    Append(out, EncodeJournalHeader(NamedHeader("Renamed")));
    Append(out, EncodeJournalSamplePotential(1, R6(0.75L)));
    Append(out, EncodeJournalSample(Sample(3)));
    const JournalContents read = ReadJournal(out);
    ASSERT_TRUE(read.Header);
    EXPECT_EQ(read.Header->NameText.Text(), "Renamed");
    ASSERT_EQ(read.Samples.size(), 4u);
    // A correction replaces the potential of an existing sample and leaves its time alone.
    EXPECT_EQ(read.Samples[1], (SamplePoint{Sample(1).Time, R6(0.75L)}));
    EXPECT_EQ(read.Samples[3], Sample(3));
    EXPECT_FALSE(read.Damaged);
}

// A journal cut anywhere inside its last record keeps every record before it.
TEST(RunJournalFormatTest, TornLastRecordIsIgnored)
{
    const Bytes whole = Journal(10);
    // The cut stops one byte short of a whole record. Removing all of it would leave an undamaged
    // journal of nine samples.
    for (std::size_t cut = 1; cut < kJournalSampleRecordSize; ++cut) {
        const Bytes torn(whole.begin(), whole.end() - static_cast<std::ptrdiff_t>(cut));
        const JournalContents read = ReadJournal(torn);
        EXPECT_TRUE(read.Recognised) << cut;
        EXPECT_EQ(read.Samples.size(), 9u) << cut;
        EXPECT_TRUE(read.Damaged) << cut;
    }
}

// A damaged byte anywhere in a record ends the journal before that record.
TEST(RunJournalFormatTest, CorruptedRecordEndsWhatIsWhole)
{
    const Bytes whole = Journal(10);
    // Five of the ten samples lie from here to the end, so five whole ones come before the damage.
    const std::size_t sixthSample = whole.size() - 5 * kJournalSampleRecordSize;
    for (std::size_t offset = 0; offset < kJournalSampleRecordSize; ++offset) {
        Bytes damaged = whole;
        // One flipped bit is enough. In the first byte it changes the length from 12 to 28, so the
        // reader looks for the check in the wrong place.
        damaged[sixthSample + offset] ^= 0x10;
        const JournalContents read = ReadJournal(damaged);
        EXPECT_EQ(read.Samples.size(), 5u) << offset;
        EXPECT_TRUE(read.Damaged) << offset;
        for (std::size_t i = 0; i < read.Samples.size(); ++i)
            EXPECT_EQ(read.Samples[i], Sample(static_cast<int>(i)));
    }
}

TEST(RunJournalFormatTest, NonsenseRecordsStopTheReader)
{
    struct Case {
        const char* what;
        Bytes tail;
    };
    const std::vector<Case> cases = {
        {"correction past the samples", EncodeJournalSamplePotential(2, R6(0.1L))},
        {"second start", EncodeJournalStart({1, 2})},
        {"garbage", Bytes(40, 0xAB)},
        {"zeros", Bytes(40, 0)},
    };
    for (const Case& c : cases) {
        Bytes out = Journal(2);
        Append(out, c.tail);
        // This sample is valid, but it follows a bad record and must not be read: the reader stops
        // there and does not search for the next good record.
        Append(out, EncodeJournalSample(Sample(2)));
        const JournalContents read = ReadJournal(out);
        EXPECT_EQ(read.Samples.size(), 2u) << c.what;
        EXPECT_TRUE(read.Damaged) << c.what;
    }
}

TEST(RunJournalFormatTest, ForeignFilesAreNotRecognised)
{
    Bytes wrongVersion = EncodeJournalStart({1, 2});
    // The first 5 bytes are the length and the type, so this is byte 4 of the content.
    wrongVersion[5 + 4] = 2;  // the version byte: the check fails
    const std::vector<Bytes> foreign = {
        {},
        Bytes(100, 0),
        EncodeJournalHeader(DefaultHeader()),
        wrongVersion,
    };
    for (const Bytes& bytes : foreign) {
        const JournalContents read = ReadJournal(bytes);
        EXPECT_FALSE(read.Recognised);
        EXPECT_TRUE(read.Samples.empty());
        EXPECT_FALSE(read.Header);
    }
    // An empty file is not recognised, but it does not count as damaged either.
    EXPECT_FALSE(ReadJournal(Bytes{}).Damaged);
}

}  // namespace
