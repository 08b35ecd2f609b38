/*
 * Tests reading and writing the configuration as a fixed record of 7771 bytes. Most tests put a
 * byte image into a scratch directory, read it, and compare the encoded result with the image byte
 * by byte. A missing, short or unreadable file must yield the defaults, while single values out of
 * range are corrected and the rest kept. The messages shown to the user are checked along with the
 * data, and the last tests cover the path and a failed write.
 */
#include "files/config_file.h"

#include "testsupport/default_record_images.h"
#include "testsupport/scratch_directory.h"

#include <gtest/gtest.h>

namespace {

using Kind = ConfigProblem::Kind;

// The default configuration image from the documented tables, written out
// independently of the code that builds it.
std::vector<std::uint8_t> DocumentedDefaultImage()
{
    // Starts from zeros, so every byte not named by a run is expected to be zero.
    std::vector<std::uint8_t> image(kConfigSize, 0);
    for (std::size_t i = 0; i < kMethodCount; ++i)
        PutRuns(image, DefaultHeaderRuns(), 732 * i);
    // Just the first method is named. Names take 21 bytes each, and ten of them reach from 7320 to
    // 7530, where LastMethod stands.
    PutRuns(image, {{7320, TextBytes("Standard", 21)}});
    PutRuns(image, DefaultSettingsRuns(), 7532);
    return image;
}

// A record image full of arbitrary bytes, with the few values a reader
// corrects set in range, so that a sound file can carry every byte pattern.
std::vector<std::uint8_t> SoundRandomImage(std::uint32_t seed)
{
    const auto random = RandomImage<kConfigSize>(seed);
    std::vector<std::uint8_t> image(random.begin(), random.end());
    // The two indices depend on each other: the last method may be at most 9 and the current one
    // at most the last. 6 and 4 satisfy both.
    image[7530] = 6;                  // LastMethod
    image[7531] = 4;                  // CurrentMethod
    // Partitions is stored low byte first, so 37 and 0 give 37, inside the allowed 2 to 255.
    image[7532 + 4] = 37;             // Partitions, low byte
    image[7532 + 5] = 0;              // Partitions, high byte
    return image;
}

TEST(ConfigFileTest, NoFileGivesTheDocumentedDefaultsWithoutAMessage)
{
    ScratchDirectory dir{CurrentDirectory::Keep};
    const ConfigFileRead read = ReadConfigFile(dir.Path());
    // A missing file is a normal start and not a problem: the defaults are flagged, but there is
    // nothing to tell the user.
    EXPECT_FALSE(read.File);
    EXPECT_TRUE(read.UsedDefaults);
    EXPECT_TRUE(read.Problems.empty());
    EXPECT_EQ(ConfigReadMessage(read), "");
    ExpectSameImage(EncodeConfig(read.Config), DocumentedDefaultImage());

    // Written out, the defaults are the full 7771 bytes of the tables.
    ASSERT_TRUE(WriteConfigFile(dir / "verdanix.ini", read.Config));
    ExpectSameImage(ReadBytes(dir / "verdanix.ini"), DocumentedDefaultImage());
}

TEST(ConfigFileTest, ReadThenWriteKeepsEveryByte)
{
    // Tail bytes after text terminators, the reserved bytes, the fourth byte of
    // the colours, the font description and the custom colours all survive.
    for (std::uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        ScratchDirectory dir{CurrentDirectory::Keep};
        const auto image = SoundRandomImage(seed);
        WriteBytes(dir / "verdanix.ini", image);

        const ConfigFileRead read = ReadConfigFile(dir.Path());
        // Has to be an ASSERT, because the file's path is used for writing below.
        ASSERT_EQ(read.File, dir / "verdanix.ini");
        EXPECT_FALSE(read.UsedDefaults);
        EXPECT_TRUE(read.Problems.empty());
        ASSERT_TRUE(WriteConfigFile(*read.File, read.Config));
        ExpectSameImage(ReadBytes(dir / "verdanix.ini"), image);
    }
}

TEST(ConfigFileTest, FileInAnotherLetterCaseIsRead)
{
    ScratchDirectory dir{CurrentDirectory::Keep};
    const auto image = SoundRandomImage(11);
    WriteBytes(dir / "VERDANIX.INI", image);
    const ConfigFileRead read = ReadConfigFile(dir.Path());
    ASSERT_TRUE(read.File);
    // The result holds the name as found in the directory, so writing to it replaces that file
    // instead of adding a second one in lower case.
    EXPECT_EQ(read.File->filename(), "VERDANIX.INI");
    EXPECT_FALSE(read.UsedDefaults);
    ExpectSameImage(EncodeConfig(read.Config), image);
}

TEST(ConfigFileTest, LongerFileIsReadAndCutAtTheNextWrite)
{
    ScratchDirectory dir{CurrentDirectory::Keep};
    auto image = SoundRandomImage(21);
    auto longer = image;
    // Bytes beyond the record are ignored on reading without a message, and they are gone after
    // the next write.
    longer.insert(longer.end(), 500, 0xEE);
    WriteBytes(dir / "verdanix.ini", longer);

    const ConfigFileRead read = ReadConfigFile(dir.Path());
    EXPECT_TRUE(read.Problems.empty());
    ExpectSameImage(EncodeConfig(read.Config), image);
    ASSERT_TRUE(WriteConfigFile(*read.File, read.Config));
    ExpectSameImage(ReadBytes(dir / "verdanix.ini"), image);
}

TEST(ConfigFileTest, ShortFileGivesTheDefaultsAndSaysSo)
{
    // The empty file, a single byte, and 7770 bytes, one short of the record. Even the last one
    // must not be used in part.
    for (std::size_t size : {std::size_t{0}, std::size_t{1}, kConfigSize - 1}) {
        SCOPED_TRACE(size);
        ScratchDirectory dir{CurrentDirectory::Keep};
        auto image = SoundRandomImage(31);
        image.resize(size);
        WriteBytes(dir / "verdanix.ini", image);

        const ConfigFileRead read = ReadConfigFile(dir.Path());
        EXPECT_TRUE(read.UsedDefaults);
        ExpectSameImage(EncodeConfig(read.Config), DocumentedDefaultImage());
        ASSERT_EQ(read.Problems.size(), 1u);
        EXPECT_EQ(read.Problems[0].kind, Kind::TooShort);
        // The problem carries the size that was found, from which the message tells how many of
        // the 7771 bytes were there.
        EXPECT_EQ(read.Problems[0].found, static_cast<long>(size));

        const std::string message = ConfigReadMessage(read);
        EXPECT_NE(message.find("\"" + (dir / "verdanix.ini").string() + "\""), std::string::npos) << message;
        EXPECT_NE(message.find("only " + std::to_string(size) + " of 7771 bytes"), std::string::npos) << message;
        EXPECT_NE(message.find("default settings"), std::string::npos) << message;
        // The damaged file is left alone.
        EXPECT_EQ(ReadBytes(dir / "verdanix.ini"), image);
    }
}

TEST(ConfigFileTest, UnreadableFileGivesTheDefaultsWithTheSystemsReason)
{
    ScratchDirectory dir{CurrentDirectory::Keep};
    // A directory with the file's name is found by the search but cannot be read as a file. Unlike
    // withdrawn permissions, this also fails for the superuser.
    std::filesystem::create_directory(dir / "Verdanix.ini");
    const ConfigFileRead read = ReadConfigFile(dir.Path());
    EXPECT_EQ(read.File, dir / "Verdanix.ini");
    EXPECT_TRUE(read.UsedDefaults);
    ExpectSameImage(EncodeConfig(read.Config), DocumentedDefaultImage());
    ASSERT_EQ(read.Problems.size(), 1u);
    EXPECT_EQ(read.Problems[0].kind, Kind::CannotRead);
    EXPECT_EQ(read.Problems[0].reason, "Is a directory");
    const std::string message = ConfigReadMessage(read);
    EXPECT_NE(message.find("Verdanix.ini\""), std::string::npos) << message;
    EXPECT_NE(message.find("cannot be read: Is a directory."), std::string::npos) << message;
}

// The values put into the file, the values expected after reading, and the problems in the order
// they must be reported. Plain ints allow entries such as -5, which are cut into bytes by the
// test.
struct RangeCase {
    int lastMethod, currentMethod, partitions;
    int wantLast, wantCurrent, wantPartitions;
    std::vector<Kind> wantProblems;
};

// The current method is judged against the corrected last method: 255 and 200 become 9 and 9, and
// with a last method of 2 a current 5 becomes 2. Partitions outside 2 to 255 become 10 instead of
// the nearest limit.
TEST(ConfigFileTest, ValuesOutOfRangeAreCorrectedAndTheRestKept)
{
    const std::vector<RangeCase> cases = {
        {9, 9, 10, 9, 9, 10, {}},
        {0, 0, 2, 0, 0, 2, {}},
        {3, 1, 255, 3, 1, 255, {}},
        {12, 3, 10, 9, 3, 10, {Kind::LastMethodTooHigh}},
        {3, 7, 10, 3, 3, 10, {Kind::CurrentMethodTooHigh}},
        {255, 200, 10, 9, 9, 10, {Kind::LastMethodTooHigh, Kind::CurrentMethodTooHigh}},
        {2, 1, 1, 2, 1, 10, {Kind::PartitionsOutOfRange}},
        {2, 1, 0, 2, 1, 10, {Kind::PartitionsOutOfRange}},
        {2, 1, -5, 2, 1, 10, {Kind::PartitionsOutOfRange}},
        {2, 1, 256, 2, 1, 10, {Kind::PartitionsOutOfRange}},
        {2, 5, 32767, 2, 2, 10, {Kind::CurrentMethodTooHigh, Kind::PartitionsOutOfRange}},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lastMethod << "/" << c.currentMethod << "/" << c.partitions);
        ScratchDirectory dir{CurrentDirectory::Keep};
        auto image = SoundRandomImage(41);
        image[7530] = static_cast<std::uint8_t>(c.lastMethod);
        image[7531] = static_cast<std::uint8_t>(c.currentMethod);
        // Split low byte first: -5 becomes FB FF. 32767 becomes FF 7F, whose low byte alone would
        // pass as 255, so this case shows that both bytes are read.
        image[7536] = static_cast<std::uint8_t>(c.partitions & 0xFF);
        image[7537] = static_cast<std::uint8_t>((c.partitions >> 8) & 0xFF);
        image[7534] = 7;  // MarkStyle 7 only looks odd: kept
        image[7535] = 0;
        WriteBytes(dir / "verdanix.ini", image);

        const ConfigFileRead read = ReadConfigFile(dir.Path());
        EXPECT_FALSE(read.UsedDefaults);
        EXPECT_EQ(read.Config.LastMethod, c.wantLast);
        EXPECT_EQ(read.Config.CurrentMethod, c.wantCurrent);
        EXPECT_EQ(read.Config.SavedSettings.GraphSettings.Partitions, c.wantPartitions);
        EXPECT_EQ(read.Config.SavedSettings.GraphSettings.MarkStyle, 7);
        std::vector<Kind> kinds;
        for (const ConfigProblem& p : read.Problems)
            kinds.push_back(p.kind);
        // Compares the order as well as the kinds, since the message lists the problems in
        // sequence.
        EXPECT_EQ(kinds, c.wantProblems);

        // Apart from the corrected values, the record is the file's: all ten
        // methods and their names are kept.
        auto expected = image;
        expected[7530] = static_cast<std::uint8_t>(c.wantLast);
        expected[7531] = static_cast<std::uint8_t>(c.wantCurrent);
        expected[7536] = static_cast<std::uint8_t>(c.wantPartitions & 0xFF);
        expected[7537] = static_cast<std::uint8_t>((c.wantPartitions >> 8) & 0xFF);
        ExpectSameImage(EncodeConfig(read.Config), expected);

        const std::string message = ConfigReadMessage(read);
        // A message appears exactly when something was corrected.
        EXPECT_EQ(message.empty(), c.wantProblems.empty()) << message;
        if (!message.empty()) {
            EXPECT_NE(message.find("corrected values are used"), std::string::npos) << message;
        }
    }
}

TEST(ConfigFileTest, CorrectionMessageNamesEachValueAndItsReplacement)
{
    ScratchDirectory dir{CurrentDirectory::Keep};
    auto image = SoundRandomImage(51);
    // 11 is below the 12 in the file but above the corrected 9, so both indices are reported.
    image[7530] = 12;
    image[7531] = 11;
    image[7536] = 0;
    image[7537] = 0;
    WriteBytes(dir / "VERDANIX.INI", image);
    const std::string message = ConfigReadMessage(ReadConfigFile(dir.Path()));
    // The whole text is compared here, including line breaks and the order of the three entries;
    // the other tests look for fragments.
    EXPECT_EQ(message,
              "The configuration file \"" + (dir / "VERDANIX.INI").string() +
                  "\" could not be used as it is:\n"
                  "- the index of the last method is 12 (at most 9); 9 is used.\n"
                  "- the selected method 11 is beyond the last method; 9 is used.\n"
                  "- the number of graph partitions is 0 (2 to 255); 10 is used.\n\n"
                  "The corrected values are used. The file itself stays unchanged until the "
                  "configuration is written (File, Config write).");
}

TEST(ConfigFileTest, StartDirectoryJoinsWithTheFileName)
{
    struct JoinCase {
        std::string directory, name, want;
    };
    const std::vector<JoinCase> cases = {
        {"/", "verdanix.ini", "/verdanix.ini"},
        {"/home/lab", "verdanix.ini", "/home/lab/verdanix.ini"},
        {"/home/lab/", "VERDANIX.INI", "/home/lab/VERDANIX.INI"},
        {"", "verdanix.ini", "verdanix.ini"},
    };
    // A directory with or without a closing slash gives a single slash, and an empty directory
    // gives the bare file name.
    for (const JoinCase& c : cases)
        EXPECT_EQ(ConfigFilePath(c.directory, c.name).string(), c.want) << c.directory;
}

TEST(ConfigFileTest, FailedWriteNamesTheFileAndTheReasonAndKeepsTheOldFile)
{
    ScratchDirectory dir{CurrentDirectory::Keep};
    // The directory "missing" is not created, so the write fails with the system's reason for a
    // path that does not exist.
    const auto path = dir / "missing" / "verdanix.ini";
    const SafeWriteResult result = WriteConfigFile(path, DefaultConfig());
    // The result converts to false on failure, and Error then holds the reason that goes into the
    // message.
    ASSERT_FALSE(result);
    EXPECT_EQ(ConfigWriteFailureMessage(path, result.Error),
              "The configuration file \"" + path.string() +
                  "\" could not be written: No such file or directory.\nThe file was left as it was.");
}

}  // namespace
