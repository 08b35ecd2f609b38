#include "core/file_lookup.h"

#include "testsupport/scratch_directory.h"

#include <gtest/gtest.h>

namespace {

TEST(FileLookupTest, FindsTheNameInAnyLetterCase)
{
    for (const std::string stored : {"verdanix.ini", "VERDANIX.INI", "Verdanix.Ini"}) {
        SCOPED_TRACE(stored);
        ScratchDirectory dir{CurrentDirectory::Keep};
        WriteBytes(dir / stored, {1});
        WriteBytes(dir / "other.ini", {2});
        const auto found = FindFileNoCase(dir.Path(), "verdanix.ini");
        ASSERT_TRUE(found);
        EXPECT_EQ(*found, dir / stored);
    }
}

TEST(FileLookupTest, ExactSpellingWinsOverOtherCases)
{
    ScratchDirectory dir{CurrentDirectory::Keep};
    WriteBytes(dir / "KLOS.CAL", {1});
    WriteBytes(dir / "klos.cal", {2});
    WriteBytes(dir / "Klos.Cal", {3});
    EXPECT_EQ(FindFileNoCase(dir.Path(), "klos.cal"), dir / "klos.cal");
    // No exact spelling: the first in sorted order, the same every time.
    EXPECT_EQ(FindFileNoCase(dir.Path(), "kLOS.CAL"), dir / "KLOS.CAL");
}

TEST(FileLookupTest, SimilarNamesAndMissingPlacesGiveNothing)
{
    ScratchDirectory dir{CurrentDirectory::Keep};
    for (const char* name : {"verdanix.ini.bak", "verdanix.in", "xverdanix.ini", "verdanix_ini"})
        WriteBytes(dir / name, {1});
    EXPECT_FALSE(FindFileNoCase(dir.Path(), "verdanix.ini"));
    EXPECT_FALSE(FindFileNoCase(dir / "missing", "verdanix.ini"));
    EXPECT_FALSE(FindFileNoCase(dir.Path(), ""));
}

TEST(FileLookupTest, AnEntryThatIsNoRegularFileIsStillFound)
{
    // Opening it is left to the caller, which then reports why it failed.
    ScratchDirectory dir{CurrentDirectory::Keep};
    std::filesystem::create_directory(dir / "VERDANIX.INI");
    EXPECT_EQ(FindFileNoCase(dir.Path(), "verdanix.ini"), dir / "VERDANIX.INI");
}

TEST(FileLookupTest, NamesCompareOnlyAsciiLettersWithoutCase)
{
    EXPECT_TRUE(NamesEqualNoCase("Klos.CAL", "klos.cal"));
    EXPECT_FALSE(NamesEqualNoCase("klos.cal", "klos.cal "));
    EXPECT_FALSE(NamesEqualNoCase("a[", "A{"));  // '[' and '{' differ by the case bit only
    EXPECT_FALSE(NamesEqualNoCase("\xC4", "\xE4"));  // 8-bit letters are not folded
}

}  // namespace
