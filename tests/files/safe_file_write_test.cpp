#include "safe_file_write.h"

#include "temporary_directory.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

std::vector<std::uint8_t> Pattern(std::size_t size, std::uint8_t start)
{
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<std::uint8_t>(start + i * 7);
    return bytes;
}

TEST(SafeFileWriteTest, CreatesTheFileWithExactlyTheBytesAndNothingElse)
{
    TemporaryDirectory dir;
    const auto bytes = Pattern(7771, 3);
    const SafeWriteResult result = WriteFileSafely(dir / "verdanix.ini", bytes);
    ASSERT_TRUE(result) << result.Error;
    EXPECT_TRUE(result.Error.empty());
    EXPECT_EQ(ReadBytes(dir / "verdanix.ini"), bytes);
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"verdanix.ini"});
}

TEST(SafeFileWriteTest, ReplacesALongerFileWholeAndKeepsItsPermissions)
{
    TemporaryDirectory dir;
    const auto path = dir / "klos.cal";
    WriteBytes(path, Pattern(9000, 1));
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);

    const auto bytes = Pattern(384, 9);
    ASSERT_TRUE(WriteFileSafely(path, bytes));
    EXPECT_EQ(ReadBytes(path), bytes);
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"klos.cal"});
}

TEST(SafeFileWriteTest, MissingDirectoryFailsWithTheSystemsReason)
{
    TemporaryDirectory dir;
    const SafeWriteResult result = WriteFileSafely(dir / "missing" / "verdanix.ini", Pattern(10, 0));
    EXPECT_FALSE(result);
    EXPECT_EQ(result.Error, "No such file or directory");
    EXPECT_TRUE(dir.Entries().empty());
}

TEST(SafeFileWriteTest, RenameOntoADirectoryFailsAndLeavesNoTemporaryFile)
{
    TemporaryDirectory dir;
    std::filesystem::create_directory(dir / "verdanix.ini");
    WriteBytes(dir / "verdanix.ini" / "inside", {42});

    const SafeWriteResult result = WriteFileSafely(dir / "verdanix.ini", Pattern(7771, 0));
    EXPECT_FALSE(result);
    EXPECT_FALSE(result.Error.empty());
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"verdanix.ini"});
    EXPECT_EQ(ReadBytes(dir / "verdanix.ini" / "inside"), std::vector<std::uint8_t>{42});
}

// A file-size limit makes the write itself fail half-way, as a full disk would.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limited = previous_;
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

TEST(SafeFileWriteTest, AWriteThatFailsHalfWayLeavesTheOldFileIntact)
{
    TemporaryDirectory dir;
    const auto path = dir / "verdanix.ini";
    const auto old = Pattern(7771, 5);
    WriteBytes(path, old);

    SafeWriteResult result;
    {
        FileSizeLimit limit(1000);
        result = WriteFileSafely(path, Pattern(7771, 77));
    }
    EXPECT_FALSE(result);
    EXPECT_EQ(result.Error, "File too large");
    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"verdanix.ini"});
}

}  // namespace
