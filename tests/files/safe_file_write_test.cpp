/*
 * Runs WriteFileSafely on real files in a scratch directory and judges a save by its result, the
 * bytes read back and the names left behind, so that a forgotten temporary file fails a test as
 * surely as wrong content does. Pattern makes the contents, FileSizeLimit breaks a write off
 * half-way, and EndedProcess supplies the id of a writer that is gone. Limits and changed users
 * are held in an inner scope around the save alone, because the checks that follow need normal
 * conditions again.
 */
#include "files/safe_file_write.h"

#include "testsupport/ordinary_user.h"
#include "testsupport/scratch_directory.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Byte i is start + 7 * i modulo 256, so start 250 gives 250, 1, 8 and so on. Two patterns with
// different starts differ at every position, which keeps a mix of old and new bytes from passing
// for either.
std::vector<std::uint8_t> Pattern(std::size_t size, std::uint8_t start)
{
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<std::uint8_t>(start + i * 7);
    return bytes;
}

TEST(SafeFileWriteTest, CreatesTheFileWithExactlyTheBytesAndNothingElse)
{
    ScratchDirectory dir{CurrentDirectory::Keep};
    const auto bytes = Pattern(7771, 3);
    const SafeWriteResult result = WriteFileSafely(dir / "verdanix.ini", bytes);
    ASSERT_TRUE(result) << result.Error;
    EXPECT_TRUE(result.Error.empty());
    EXPECT_EQ(ReadBytes(dir / "verdanix.ini"), bytes);
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"verdanix.ini"});
}

TEST(SafeFileWriteTest, ReplacesALongerFileWholeAndKeepsItsPermissions)
{
    ScratchDirectory dir{CurrentDirectory::Keep};
    const auto path = dir / "klos.cal";
    WriteBytes(path, Pattern(9000, 1));
    // 0640 is neither the 0644 that a umask of 022 gives a new file nor the 0600 of mkstemp, so
    // finding it afterwards means that the mode was carried over.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);

    // The new content is shorter than the old 9000 bytes: an overwrite without truncation would
    // leave an old tail and fail the comparison.
    const auto bytes = Pattern(384, 9);
    ASSERT_TRUE(WriteFileSafely(path, bytes));
    EXPECT_EQ(ReadBytes(path), bytes);
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The mask drops the file type bits of st_mode and keeps the permission, set-id and sticky
    // bits.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"klos.cal"});
}

TEST(SafeFileWriteTest, MissingDirectoryFailsWithTheSystemsReason)
{
    ScratchDirectory dir{CurrentDirectory::Keep};
    const SafeWriteResult result = WriteFileSafely(dir / "missing" / "verdanix.ini", Pattern(10, 0));
    EXPECT_FALSE(result);
    EXPECT_EQ(result.Error, "No such file or directory");
    EXPECT_TRUE(dir.Entries().empty());
}

TEST(SafeFileWriteTest, RenameOntoADirectoryFailsAndLeavesNoTemporaryFile)
{
    ScratchDirectory dir{CurrentDirectory::Keep};
    std::filesystem::create_directory(dir / "verdanix.ini");
    // A regular file cannot be renamed onto a directory. The file inside would show it if the
    // directory had been emptied or replaced to make room.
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
        // Writing past the limit raises SIGXFSZ, which by default ends the process. With the
        // signal ignored the write fails with EFBIG instead, so this must come before the limit is
        // lowered.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limited = previous_;
        // Only the soft limit goes down. The hard limit stays, so the destructor can raise the
        // soft one again without privileges.
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    // Undoes the constructor in reverse: the limit goes first, so that it is never in force while
    // the signal could end the process.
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
    struct Case {
        const char* what;
        std::size_t oldSize;
        bool hardLinked;
    };
    const Case cases[] = {
        {"a file replaced by renaming", 7771, false},
        // The copy of the old 500 bytes fits; the in-place rewrite does not.
        {"a hard-linked file rewritten in place", 500, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDirectory dir{CurrentDirectory::Keep};
        const auto path = dir / "verdanix.ini";
        const auto old = Pattern(c.oldSize, 5);
        WriteBytes(path, old);
        std::vector<std::string> entries{"verdanix.ini"};
        if (c.hardLinked) {
            std::filesystem::create_hard_link(path, dir / "twin.ini");
            // The expected names are in sorted order, and twin.ini comes before verdanix.ini.
            entries.insert(entries.begin(), "twin.ini");
        }

        SafeWriteResult result;
        {
            // The limit holds for the whole process. The old file of up to 7771 bytes is therefore
            // written before this scope, and the checks run after it.
            FileSizeLimit limit(1000);
            result = WriteFileSafely(path, Pattern(7771, 77));
        }
        EXPECT_FALSE(result);
        EXPECT_EQ(result.Error, "File too large");
        EXPECT_EQ(ReadBytes(path), old);
        // Both names share one inode, so the twin would show a half-done rewrite too.
        if (c.hardLinked) {
            EXPECT_EQ(ReadBytes(dir / "twin.ini"), old);
        }
        EXPECT_EQ(dir.Entries(), entries);
    }
}

// The id of a process that has ended and been reaped.
pid_t EndedProcess()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    int status = 0;
    // Until it is waited for, an ended child keeps its process id as a zombie, and a probe with
    // kill would still find it.
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    return child;
}

TEST(SafeFileWriteTest, RemovesOnlyItsOwnLeftoversOfThatFileWhoseWriterHasEnded)
{
    ScratchDirectory dir{CurrentDirectory::Keep};
    const std::string ended = std::to_string(EndedProcess());
    const std::string running = std::to_string(::getpid());
    // The full pattern: a dot, the file's name, the writer's process id, six characters and .tmp.
    // This is the one entry the save has to remove; the names in the list below each miss it in
    // some part or belong to a running process.
    const std::string leftover = ".data.qrv." + ended + ".123456.tmp";
    const std::vector<std::string> kept = {
        ".data.qrv." + running + ".123456.tmp",   // a writer still at work
        ".data.qrv.1.123456.tmp",                 // process 1 always runs
        ".other.qrv." + ended + ".123456.tmp",    // another file's
        ".DATA.QRV." + ended + ".123456.tmp",     // another file's, too
        ".data.qrv." + ended + ".12345.tmp",      // not the pattern:
        ".data.qrv." + ended + ".1234567.tmp",
        ".data.qrv." + ended + "x.123456.tmp",
        ".data.qrv." + ended + ".123456.tmp.bak",
        "data.qrv." + ended + ".123456.tmp",
        ".data.qrv.123456.tmp",
        "..data.qrv." + ended + ".123456.tmp",
    };
    WriteBytes(dir / leftover, Pattern(224742, 1));
    for (const std::string& name : kept)
        WriteBytes(dir / name, {7});
    // This name fits the pattern in full and its writer has ended, so only being a directory keeps
    // it.
    const std::string directoryNamedLikeOne = ".data.qrv." + ended + ".654321.tmp";
    std::filesystem::create_directory(dir / directoryNamedLikeOne);

    // There is no separate clean-up call: saving data.qrv is what removes the leftovers of
    // data.qrv.
    ASSERT_TRUE(WriteFileSafely(dir / "data.qrv", Pattern(742, 2)));

    std::vector<std::string> expected = kept;
    expected.push_back(directoryNamedLikeOne);
    expected.push_back("data.qrv");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(dir.Entries(), expected);
    for (const std::string& name : kept)
        EXPECT_EQ(ReadBytes(dir / name), std::vector<std::uint8_t>{7}) << name;
}

// A rename onto the link's own path would replace the link and leave the file it names unchanged.
// The new bytes have to arrive in the named file, with every link of the chain still in place.
TEST(SafeFileWriteTest, WritesThroughASymbolicLinkBesideTheFileItNames)
{
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        // The named paths are relative and resolve against the directory that holds the link, not
        // the current directory.
        std::vector<std::pair<std::string, std::string>> links;  // link -> what it names
        bool targetExists;
    };
    const Case cases[] = {
        {"relative link into another directory", {{"data.qrv", "real/data.qrv"}}, true},
        {"chain of links", {{"data.qrv", "second.qrv"}, {"second.qrv", "real/data.qrv"}}, true},
        {"link to a file not yet there", {{"data.qrv", "real/data.qrv"}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDirectory dir{CurrentDirectory::Keep};
        fs::create_directory(dir / "real");
        if (c.targetExists)
            WriteBytes(dir / "real" / "data.qrv", Pattern(9000, 1));
        for (const auto& [link, named] : c.links)
            fs::create_symlink(named, dir / link);

        const auto bytes = Pattern(742, 5);
        const SafeWriteResult result = WriteFileSafely(dir / "data.qrv", bytes);
        ASSERT_TRUE(result) << result.Error;
        for (const auto& [link, named] : c.links) {
            EXPECT_TRUE(fs::is_symlink(dir / link)) << link;
            EXPECT_EQ(fs::read_symlink(dir / link), named);
        }
        EXPECT_EQ(ReadBytes(dir / "real" / "data.qrv"), bytes);
        // One entry means data.qrv alone: no temporary file stays beside the target either.
        EXPECT_EQ(std::distance(fs::directory_iterator(dir / "real"), fs::directory_iterator()), 1);
        EXPECT_EQ(dir.Entries().size(), c.links.size() + 1);  // the links and "real"
    }
}

// Replacing by rename would give this name a new inode and leave the twin with the old bytes. The
// unchanged inode number and the link count of 2 show that the file was rewritten in place.
TEST(SafeFileWriteTest, AHardLinkedFileIsRewrittenSoThatEveryNameSeesTheNewBytes)
{
    ScratchDirectory dir{CurrentDirectory::Keep};
    const auto path = dir / "data.qrv";
    WriteBytes(path, Pattern(9000, 1));
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    std::filesystem::create_hard_link(path, dir / "twin.qrv");
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);

    // From 9000 bytes down to 742 the file must be truncated, and from 742 up to 12000 it must
    // grow.
    for (const std::size_t size : {std::size_t{742}, std::size_t{12000}}) {
        // The cast keeps the size modulo 256, so the starts are 230 for 742 and 224 for 12000, and
        // the two rounds write different bytes.
        const auto bytes = Pattern(size, static_cast<std::uint8_t>(size));
        const SafeWriteResult result = WriteFileSafely(path, bytes);
        ASSERT_TRUE(result) << result.Error;
        EXPECT_EQ(ReadBytes(path), bytes);
        EXPECT_EQ(ReadBytes(dir / "twin.qrv"), bytes);
    }
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_nlink, 2u);
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"data.qrv", "twin.qrv"}));
}

// A rename needs write permission on the directory only, so a read-only file in a writable
// directory could be replaced against its mode; the save has to respect the file's mode as well.
// In the opposite case the directory takes no new entry, and the save is refused although the file
// itself is writable.
TEST(SafeFileWriteTest, AFileOrDirectoryTheUserMayNotWriteRefusesTheSaveAndKeepsTheOldFile)
{
    struct Case {
        const char* what;
        mode_t fileMode;
        mode_t directoryMode;
    };
    const Case cases[] = {
        {"read-only file in a writable directory", 0444, 0777},
        {"writable file in a read-only directory", 0666, 0555},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDirectory dir{CurrentDirectory::Keep};
        const auto path = dir / "data.qrv";
        const auto old = Pattern(784, 3);
        WriteBytes(path, old);
        ASSERT_EQ(::chmod(path.c_str(), c.fileMode), 0);
        ASSERT_EQ(::chmod(dir.Path().c_str(), c.directoryMode), 0);
        struct stat before {};
        ASSERT_EQ(::stat(path.c_str(), &before), 0);

        SafeWriteResult result;
        {
            // Permission bits do not hold root back, so the case proves something only while an
            // ordinary user is in effect.
            OrdinaryUser user;
            ASSERT_TRUE(user.Active());
            result = WriteFileSafely(path, Pattern(742, 9));
        }
        // Removing the file at the end of the round needs a writable directory. The file's own
        // mode is left alone, since it is compared below.
        ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
        EXPECT_FALSE(result);
        EXPECT_EQ(result.Error, "Permission denied");
        EXPECT_EQ(ReadBytes(path), old);
        struct stat after {};
        ASSERT_EQ(::stat(path.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode & 07777, c.fileMode);
        EXPECT_EQ(dir.Entries(), std::vector<std::string>{"data.qrv"});
    }
}

}  // namespace
