// The data file's bytes, and the files it refuses to read.

#include "files/data_file.h"
#include "testsupport/real6_literals.h"

#include <gtest/gtest.h>

namespace {

// The values mix fractions that binary cannot hold exactly, such as 0.01, with ones it can, such
// as -0.5 and 0.25.
SampleSeries ThreeSamples()
{
    SampleSeries series;
    series.Append({R6(0.01L), R6(-0.5L)});
    series.Append({R6(0.02L), R6(0.25L)});
    series.Append({R6(0.03L), R6(1.0L)});
    return series;
}

// The size adds up as 8 bytes of prefix, 3 samples of 14 bytes, and a header entry of a 2-byte
// type and 732 bytes: 8 + 42 + 734 = 784.
TEST(DataFile, ThreeSamplesGiveThe784ByteLayout)
{
    const MeasurementHeader header = DefaultHeader();
    const std::vector<std::uint8_t> bytes = EncodeDataFile(ThreeSamples(), header);
    ASSERT_EQ(bytes.size(), 784u);
    // Numbers are stored low byte first. The count at bytes 2 and 3 is 4, since the header is an
    // entry after the three samples, and the limit at bytes 4 and 5 is 0x3EE4, or 16100.
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 8),
              (std::vector<std::uint8_t>{0x32, 0x00, 0x04, 0x00, 0xE4, 0x3E, 0x00, 0x00}));
    // Sample 1: type 630, then Time 0.01 and Potential -0.5 as stored reals.
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 8, bytes.begin() + 22),
              (std::vector<std::uint8_t>{0x76, 0x02, 0x7A, 0x71, 0x3D, 0x0A, 0xD7, 0x23, 0x80,
                                         0x00, 0x00, 0x00, 0x00, 0x80}));
    // Entry n starts at 8 + 14 * n, so the second and third samples' types are at 22 and 36. The
    // header's type, 0x0277 or 631, follows at 50, and its contents at 52.
    EXPECT_EQ(bytes[22], 0x76);
    EXPECT_EQ(bytes[36], 0x76);
    EXPECT_EQ(bytes[50], 0x77);
    EXPECT_EQ(bytes[51], 0x02);
    std::array<std::uint8_t, kHeaderSize> image{};
    header.Write(image);
    EXPECT_TRUE(std::equal(image.begin(), image.end(), bytes.begin() + 52));
}

TEST(DataFile, RoundTripKeepsSamplesAndHeader)
{
    MeasurementHeader header = DefaultHeader();
    header.NameText.SetText("Titration 4");
    header.Damping = 70;
    // The empty series is the smallest valid file: the prefix and the header entry alone, 8 + 734
    // = 742 bytes.
    for (const SampleSeries& series : {SampleSeries{}, ThreeSamples()}) {
        const std::vector<std::uint8_t> bytes = EncodeDataFile(series, header);
        EXPECT_EQ(bytes.size(), 742u + 14u * series.Count());
        const DataFileRead read = DecodeDataFile(bytes);
        ASSERT_TRUE(read.Document.has_value());
        EXPECT_EQ(read.Document->Series.Count(), series.Count());
        EXPECT_GE(read.Document->Series.Capacity(), kSeriesCapacity);
        for (std::size_t i = 0; i < series.Count(); ++i)
            EXPECT_EQ(read.Document->Series.At(i), series.At(i));
        EXPECT_EQ(read.Document->Header.NameText.Text(), "Titration 4");
        EXPECT_EQ(read.Document->Header.Damping, 70);
        // Writing what was read gives the same file.
        EXPECT_EQ(EncodeDataFile(read.Document->Series, read.Document->Header), bytes);
    }
}

TEST(DataFile, ALargerLimitGivesALargerCapacity)
{
    std::vector<std::uint8_t> bytes = EncodeDataFile(ThreeSamples(), DefaultHeader());
    // 20000 is 0x4E20, stored low byte first as 20 4E. The entries stay as they are, so only the
    // limit can account for the larger capacity.
    bytes[4] = 0x20;  // Limit 20000
    bytes[5] = 0x4E;
    const DataFileRead read = DecodeDataFile(bytes);
    ASSERT_TRUE(read.Document.has_value());
    EXPECT_EQ(read.Document->Series.Capacity(), 20000u);
}

TEST(DataFile, DamagedFilesAreRefused)
{
    const std::vector<std::uint8_t> good = EncodeDataFile(ThreeSamples(), DefaultHeader());
    using Edit = std::function<void(std::vector<std::uint8_t>&)>;
    struct Case {
        const char* name;
        // Changes a fresh copy of the good file in place, so no case sees the damage of another.
        Edit edit;
        DataFileFault fault;
    };
    // Each case expects one particular fault, which also fixes the order of the checks. Count
    // 0x3EE5 is 16101, one above the limit, and is refused as such before the missing entries
    // could count as truncation. Count 0x8004 is negative as a signed 16-bit number. With count 3
    // the last entry is a sample; with count 5 the header is fourth of five, and is reported as
    // misplaced although the file also ends there.
    const Case cases[] = {
        {"empty file", [](auto& b) { b.clear(); }, DataFileFault::Truncated},
        {"truncated in the prefix", [](auto& b) { b.resize(5); }, DataFileFault::Truncated},
        {"truncated in a sample", [](auto& b) { b.resize(30); }, DataFileFault::Truncated},
        {"truncated in the header", [](auto& b) { b.resize(783); }, DataFileFault::Truncated},
        {"not a series", [](auto& b) { b[0] = 0x33; }, DataFileFault::NotASeries},
        {"unknown entry type", [](auto& b) { b[22] = 0x00; b[23] = 0x00; }, DataFileFault::UnknownType},
        {"no entry", [](auto& b) { b[2] = 0; b[3] = 0; }, DataFileFault::NoEntry},
        {"negative count", [](auto& b) { b[3] = 0x80; }, DataFileFault::NoEntry},
        {"count beyond capacity", [](auto& b) { b[2] = 0xE5; b[3] = 0x3E; }, DataFileFault::TooManyEntries},
        {"last entry a sample", [](auto& b) { b[2] = 3; }, DataFileFault::NoHeaderAtEnd},
        {"header before the end", [](auto& b) { b[2] = 5; }, DataFileFault::MisplacedHeader},
        {"header entry in a sample's place", [](auto& b) { b[36] = 0x77; }, DataFileFault::MisplacedHeader},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> bytes = good;
        c.edit(bytes);
        const DataFileRead read = DecodeDataFile(bytes);
        EXPECT_FALSE(read.Document.has_value());
        EXPECT_EQ(read.Fault, c.fault);
        EXPECT_STRNE(DescribeDataFileFault(read.Fault), "");
    }
}

TEST(DataFile, BytesAfterTheSeriesAreNotRead)
{
    std::vector<std::uint8_t> bytes = EncodeDataFile(ThreeSamples(), DefaultHeader());
    bytes.insert(bytes.end(), {1, 2, 3});
    EXPECT_TRUE(DecodeDataFile(bytes).Document.has_value());
}

}  // namespace

#include <random>

namespace {

// Damaged files of every kind: random bytes changed, cut at random places,
// or random garbage. Reading must refuse or accept them, never crash, and
// whatever it accepts must hold a header and at most its capacity.
TEST(DataFile, RandomDamageIsRefusedOrReadSafely)
{
    // The fixed seed gives the same sequence on every run, so a failing round can be repeated.
    std::mt19937 random(20261222);
    const std::vector<std::uint8_t> good = EncodeDataFile(ThreeSamples(), DefaultHeader());
    int accepted = 0;
    for (int round = 0; round < 20000; ++round) {
        std::vector<std::uint8_t> bytes = good;
        switch (round % 3) {
        case 0:
            // The bound is drawn anew on each pass. The first pass runs whatever is drawn and a
            // fifth never can, so one to four writes are made, possibly to the same byte.
            for (int k = 0; k < 1 + int(random() % 4); ++k)
                bytes[random() % bytes.size()] = std::uint8_t(random());
            break;
        case 1:
            // The remainder is 0 to 783, so at least the header's last byte is cut off.
            bytes.resize(random() % bytes.size());
            break;
        default:
            bytes.resize(random() % 2000);
            for (auto& b : bytes)
                b = std::uint8_t(random());
            // Rounds that reach this branch leave remainder 2 by 3, so the even ones are 2, 8, 14
            // and so on: half of the garbage files. The size check keeps the two writes inside
            // files of 0 or 1 byte.
            if (bytes.size() >= 2 && round % 2 == 0) {
                bytes[0] = 0x32;  // a series, so the entries are really read
                bytes[1] = 0x00;
            }
        }
        const DataFileRead read = DecodeDataFile(bytes);
        if (read.Document) {
            ++accepted;
            // Strictly less, because the header takes up one of the entries the limit allows: a
            // limit of 16100 leaves room for 16099 samples.
            EXPECT_LT(read.Document->Series.Count(), read.Document->Series.Capacity());
            // Damage may lower the stored limit, but the capacity of the series read must not fall
            // below kSeriesCapacity.
            EXPECT_GE(read.Document->Series.Capacity(), kSeriesCapacity);
        }
    }
    // Changes inside the samples' and header's values leave readable files.
    EXPECT_GT(accepted, 0);
}

}  // namespace
