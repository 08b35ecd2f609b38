// Reading a file's leading bytes into a buffer that is not filled first.

#include "files/document_files.h"
#include "testsupport/scratch_directory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

TEST(ReadFileStart, ReadsTheBytesOfTheFileUpToTheLimitAndNothingElse)
{
    ScratchDirectory scratch;
    // The pattern runs 1, 8, 15 and so on, and neighbouring bytes differ, so shifted data or a
    // part of the buffer left unfilled would show up in the comparison.
    std::vector<std::uint8_t> bytes(3000);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = std::uint8_t(i * 7 + 1);
    scratch.Write("data.qrv", bytes);
    // The limits lie at and on both sides of the file's 3000 bytes. 2999 cuts off the last byte,
    // while 3001 and 250000 must still give 3000. Limit 0 counts as a successful read of nothing.
    for (const std::size_t limit : {std::size_t(0), std::size_t(1), std::size_t(2999), std::size_t(3000),
                                    std::size_t(3001), std::size_t(250000)}) {
        const FileBytes read = ReadFileStart(scratch.Path() / "data.qrv", limit);
        ASSERT_TRUE(read.Read) << limit;
        const std::size_t expected = std::min(limit, bytes.size());
        ASSERT_EQ(read.Bytes.size(), expected) << limit;
        EXPECT_TRUE(std::equal(read.Bytes.begin(), read.Bytes.end(), bytes.begin())) << limit;
    }
    // An empty file and a missing one both give no bytes, so callers must tell them apart by Read,
    // not by the size.
    scratch.Write("empty.qrv", {});
    const FileBytes empty = ReadFileStart(scratch.Path() / "empty.qrv", 1000);
    EXPECT_TRUE(empty.Read);
    EXPECT_TRUE(empty.Bytes.empty());

    const FileBytes missing = ReadFileStart(scratch.Path() / "missing.qrv", 1000);
    EXPECT_FALSE(missing.Read);
    EXPECT_FALSE(missing.Error.empty());
    EXPECT_TRUE(missing.Bytes.empty());
}

}  // namespace
