// A save killed at a random moment: the data file is always one whole
// version, and what the killed save left behind is gone after the next one.

#include "files/data_file.h"
#include "files/safe_file_write.h"
#include "testsupport/scratch_directory.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

namespace {

std::vector<std::uint8_t> FullRun(long double potential)
{
    SampleSeries series;
    for (int i = 0; i < 16000; ++i)
        series.Append({*Real6::FromValue(i * 0.01L), *Real6::FromValue(potential + i * 1e-5L)});
    return EncodeDataFile(series, DefaultHeader());
}

bool IsTemporaryOf(const std::string& name, pid_t writer)
{
    const std::string prefix = ".data.qrv." + std::to_string(writer) + ".";
    return name.size() == prefix.size() + 6 + 4 && name.starts_with(prefix) && name.ends_with(".tmp");
}

TEST(SafeFileWriteKillTest, ASaveKilledAtAnyMomentLeavesOneWholeVersionAndNoLeftoverAfterTheNextSave)
{
    const std::vector<std::uint8_t> versions[] = {FullRun(0.25L), FullRun(-0.5L)};
    ASSERT_EQ(versions[0].size(), 224742u);
    ASSERT_NE(versions[0], versions[1]);
    ScratchDirectory dir{CurrentDirectory::Keep};
    const auto path = dir / "data.qrv";
    ASSERT_TRUE(WriteFileSafely(path, versions[0]));

    std::mt19937 random(std::random_device{}());
    const pid_t parent = ::getpid();
    int leftovers = 0;
    for (int round = 0; round < 50; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Saves the two versions in turn until killed; never outlives the test.
            for (int i = 0; i < 100000 && ::getppid() == parent; ++i)
                WriteFileSafely(path, versions[(i + 1) % 2]);
            ::_exit(0);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 20001));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);

        const std::vector<std::uint8_t> bytes = ReadBytes(path);
        EXPECT_TRUE(bytes == versions[0] || bytes == versions[1]) << bytes.size() << " bytes";
        for (const std::string& name : dir.Entries()) {
            if (name == "data.qrv")
                continue;
            ++leftovers;
            EXPECT_TRUE(IsTemporaryOf(name, child)) << name;
        }

        ASSERT_TRUE(WriteFileSafely(path, versions[round % 2]));
        EXPECT_EQ(dir.Entries(), std::vector<std::string>{"data.qrv"});
        EXPECT_EQ(ReadBytes(path), versions[round % 2]);
    }
    // How often a kill met a save half-way depends on the machine.
    std::cout << leftovers << " of 50 kills left a temporary file\n";
}

}  // namespace
