// Reading and writing klos.cal.

#include "calibration/calibration_file.h"

#include "core/byte_io.h"
#include "testsupport/ordinary_user.h"
#include "testsupport/scratch_directory.h"

#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Bytes run 3, 10, 17 and so on, modulo 256. As 7 is odd, the sequence repeats only after 256
// bytes, so a shifted or partial read shows up in a comparison.
Bytes Pattern(std::size_t size)
{
    Bytes bytes(size);
    for (std::size_t b = 0; b < size; ++b)
        bytes[b] = static_cast<std::uint8_t>(b * 7 + 3);
    return bytes;
}

// Needs at least 384 bytes; the span covers the first 384 and leaves the rest out, as
// ReadCalibrationFile is expected to do with longer files.
CalibrationRecord RecordOf(const Bytes& bytes)
{
    return CalibrationRecord::Read(std::span<const std::uint8_t, 384>(bytes.data(), 384));
}

class CalibrationFileTest : public ::testing::Test {
protected:
    ScratchDirectory scratch{CurrentDirectory::Keep};
};

TEST_F(CalibrationFileTest, NoFileGivesTheDefaultsSilently)
{
    // A missing file is a normal start: Found is false and Problem stays empty, unlike the cases
    // below where a file exists but cannot be used.
    const CalibrationFileRead read = ReadCalibrationFile(scratch.Path());
    EXPECT_FALSE(read.Found);
    EXPECT_EQ(read.FileName, "klos.cal");
    EXPECT_EQ(read.Record, DefaultCalibration());
    EXPECT_EQ(read.Problem, "");
    EXPECT_TRUE(fs::is_empty(scratch.Path())) << "nothing is created";
}

TEST_F(CalibrationFileTest, ReadsTheFirst384BytesUnderAnyLetterCase)
{
    struct Case {
        const char* name;
        std::size_t size;
    };
    for (const Case c : {Case{"klos.cal", 384}, Case{"KLOS.CAL", 384}, Case{"Klos.Cal", 500}}) {
        SCOPED_TRACE(c.name);
        // A new directory per case keeps a single spelling of the name in it, so the file found
        // can be no other.
        ScratchDirectory directory{CurrentDirectory::Keep};
        const Bytes bytes = Pattern(c.size);
        WriteBytes(directory.Path() / c.name, bytes);
        const CalibrationFileRead read = ReadCalibrationFile(directory.Path());
        EXPECT_TRUE(read.Found);
        EXPECT_EQ(read.FileName, c.name);
        EXPECT_EQ(read.Problem, "");
        EXPECT_EQ(read.Record, RecordOf(bytes));
    }
}

TEST_F(CalibrationFileTest, ShortFileGivesTheDefaultsAndNamesTheFile)
{
    // The sizes are the empty file, a single byte, and one byte short of a whole record.
    for (std::size_t size : {std::size_t(0), std::size_t(1), std::size_t(383)}) {
        SCOPED_TRACE(size);
        ScratchDirectory directory{CurrentDirectory::Keep};
        WriteBytes(directory.Path() / "KLOS.cal", Pattern(size));
        const CalibrationFileRead read = ReadCalibrationFile(directory.Path());
        // Found tells that the name exists, not that its content was used.
        EXPECT_TRUE(read.Found);
        EXPECT_EQ(read.Record, DefaultCalibration());
        EXPECT_EQ(read.Problem, "The calibration file KLOS.cal holds fewer than 384 bytes. "
                                "The default calibration is used.");
        EXPECT_EQ(ReadBytes(directory.Path() / "KLOS.cal"), Pattern(size)) << "left as it was";
    }
}

TEST_F(CalibrationFileTest, DirectoryOfThatNameGivesTheDefaultsAndNamesIt)
{
    // A directory matches the name but has no bytes to read. It is reported as a problem, not
    // passed over as if no file were there.
    fs::create_directory(scratch.Path() / "Klos.cal");
    const CalibrationFileRead read = ReadCalibrationFile(scratch.Path());
    EXPECT_EQ(read.Record, DefaultCalibration());
    EXPECT_EQ(read.Problem,
              "The calibration file Klos.cal cannot be opened. The default calibration is used.");
}

TEST_F(CalibrationFileTest, UnreadableFileGivesTheDefaultsAndNamesIt)
{
    WriteBytes(scratch.Path() / "klos.cal", Pattern(384));
    // The modes are set before the change of user, while this process still owns the right to do
    // so.
    fs::permissions(scratch.Path() / "klos.cal", fs::perms::none);
    fs::permissions(scratch.Path(), fs::perms::all);  // the file is found, only not read
    // The result is declared outside the block so that it outlives the ordinary user, who is given
    // up before the checks.
    CalibrationFileRead read;
    {
        OrdinaryUser user;  // under root, whom permission bits do not stop
        ASSERT_TRUE(user.Active());
        read = ReadCalibrationFile(scratch.Path());
    }
    EXPECT_TRUE(read.Found);
    EXPECT_EQ(read.Record, DefaultCalibration());
    EXPECT_NE(read.Problem.find("klos.cal cannot be opened"), std::string::npos) << read.Problem;
}

TEST_F(CalibrationFileTest, WriteReplacesTheFileWithTheRecordAlone)
{
    // A longer file is read, and the next write keeps only the record.
    const fs::path path = scratch.Path() / "KLOS.CAL";
    // This is 16 bytes more than a record, so the write must also shorten the file.
    const Bytes long_file = Pattern(400);
    WriteBytes(path, long_file);
    CalibrationRecord record = ReadCalibrationFile(scratch.Path()).Record;
    record.ConverterGain[3] = *Real6::FromValue(1.0625L);

    const CalibrationFileWrite written = WriteCalibrationFile(path, record);
    ASSERT_TRUE(written) << written.Error;
    Bytes expected(long_file.begin(), long_file.begin() + 384);
    // The converter gains are table 5 of the record and begin at 5 * 48 = 240. Entry 3 lies 6 * 3
    // = 18 bytes further on, so bytes 258 to 263 are the ones that may differ from the old file.
    WriteReal6(expected, 240 + 6 * 3, *Real6::FromValue(1.0625L));
    EXPECT_EQ(ReadBytes(path), expected);
    EXPECT_EQ(ReadCalibrationFile(scratch.Path()).Record, record);
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch.Path()), fs::directory_iterator()), 1)
        << "no second spelling, no temporary file";
}

TEST_F(CalibrationFileTest, FailedWriteSaysWhyAndLeavesNothing)
{
    // The parent directory does not exist. The write has to fail without creating it, and the
    // error text must not be empty.
    const CalibrationFileWrite written =
        WriteCalibrationFile(scratch.Path() / "missing" / "klos.cal", DefaultCalibration());
    EXPECT_FALSE(written);
    EXPECT_FALSE(written.Error.empty());
    EXPECT_TRUE(fs::is_empty(scratch.Path()));
}

TEST(CalibrationDirectory, TheStartDirectoryIsEnteredWhenItCanBe)
{
    ScratchDirectory start(CurrentDirectory::Keep);
    // This second directory becomes the current one, so entering `start` is a change that can be
    // seen.
    ScratchDirectory elsewhere;
    EXPECT_EQ(EnterCalibrationDirectory(start.Path(), "KLOS.CAL"), start / "KLOS.CAL");
    // Both sides are compared in canonical form, because the temporary directory may be reached
    // through a symbolic link while the current path is reported resolved.
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(start.Path()));

    // A start-up directory gone since: the current directory stays.
    std::filesystem::current_path(elsewhere.Path());
    // The returned path still names the directory that is gone, although the process has not moved
    // there.
    EXPECT_EQ(EnterCalibrationDirectory(start / "gone", "klos.cal"), start / "gone" / "klos.cal");
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(elsewhere.Path()));
    // None known: the name alone, in the current directory.
    EXPECT_EQ(EnterCalibrationDirectory({}, "klos.cal"), std::filesystem::path("klos.cal"));
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(elsewhere.Path()));
}

}  // namespace
