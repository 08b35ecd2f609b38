/*
 * Checks how programs mark a module as taken through small claim files in a shared directory. A
 * file holds the process id, a start time and the owner's name on successive lines. Claim writes
 * it, an empty name passed through a module removes it, and Owner decides on reading whether the
 * claim still counts. Claims of ended processes and damaged files read as free. Several tests
 * write files by hand to reach states that Claim itself would not produce.
 */
#include "devices/module_claim_file.h"

#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "simulated_test_options.h"
#include "devices/simulated_modules.h"

namespace {

// Binary mode keeps the bytes as given, and the stream closes on return, so the file is complete
// before a claim is read.
void WriteFile(const std::filesystem::path& file, const std::string& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A file that cannot be opened yields an empty string, which makes the search for the owner's name
// fail in the test.
std::string ReadFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A process id that belonged to a process which has ended and been reaped.
pid_t DeadProcessId(const std::filesystem::path& claimFileToLeave)
{
    const pid_t child = fork();
    if (child == 0) {
        // Claimed in the child so that the file carries the child's process id. The temporary
        // object is destroyed at the end of this statement, yet the claim stays: destruction does
        // not release it.
        ModuleClaimFile(claimFileToLeave).Claim("Quorvane");
        // Leaves without running exit handlers or the destructors of the copied fixture, which
        // would otherwise delete the scratch directory the parent is still using.
        _exit(0);
    }
    int status = 0;
    // Until it is waited for, an ended child remains as a zombie and its id still exists, so the
    // claim could pass for a living one.
    waitpid(child, &status, 0);
    return child;
}

class Claims : public ::testing::Test {
protected:
    ScratchDirectory dir{CurrentDirectory::Keep};
    SimulatedModuleOptions options = OptionsIn(dir);
};

TEST_F(Claims, ASecondCopySeesTheClaimsAndTheirRelease)
{
    // Two sets built from the same options share the claim directory and so act like two running
    // programs.
    SimulatedModuleSet first(options);
    SimulatedModuleSet second(options);
    ModuleSet a = first.Modules();
    ModuleSet b = second.Modules();

    EXPECT_EQ(b.viro->ViroOwner(), "");
    EXPECT_EQ(b.klos->KlosOwner(), "");

    a.viro->ViroClaim("Quorvane");
    EXPECT_EQ(b.viro->ViroOwner(), "Quorvane");
    EXPECT_EQ(b.klos->KlosOwner(), "") << "the two modules are claimed separately";
    a.klos->KlosClaim("Other lab program");
    EXPECT_EQ(b.klos->KlosOwner(), "Other lab program");
    EXPECT_EQ(a.viro->ViroOwner(), "Quorvane") << "the claimant sees its own claim too";

    a.viro->ViroClaim("");
    a.klos->KlosClaim("");
    EXPECT_EQ(b.viro->ViroOwner(), "");
    EXPECT_EQ(b.klos->KlosOwner(), "");
    // Checked after both releases, so a forgotten temporary or lock file would show here as well.
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path())) << "release deletes the claim files";
}

TEST_F(Claims, ClaimReplacesTheFileWholeAndLeavesNoTemporaries)
{
    ModuleClaimFile claim(dir.Path() / "viro.claim");
    for (int i = 0; i < 5; ++i)
        claim.Claim("Owner " + std::to_string(i));
    EXPECT_EQ(claim.Owner(), "Owner 4");
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        ++files;
    EXPECT_EQ(files, 1);
}

TEST_F(Claims, ClaimCreatesAMissingDirectory)
{
    ModuleClaimFile claim(dir.Path() / "not" / "yet" / "klos.claim");
    claim.Claim("Quorvane");
    EXPECT_EQ(claim.Owner(), "Quorvane");
}

TEST_F(Claims, OwnerNamesArePassedThroughAsTheyAre)
{
    ModuleClaimFile claim(dir.Path() / "viro.claim");
    // The name is the last field, so a line break inside it can be told from the separators before
    // it.
    const std::string names[] = {"Q", "Quorvane 2.0 (lab 3)", "line\nbreak", std::string(255, 'x')};
    for (const auto& name : names) {
        claim.Claim(name);
        EXPECT_EQ(claim.Owner(), name);
    }
}

TEST_F(Claims, ClaimOfAnEndedProcessIsClearedByTheReader)
{
    const auto file = dir.Path() / "viro.claim";
    const pid_t dead = DeadProcessId(file);
    ASSERT_NE(ReadFile(file).find("Quorvane"), std::string::npos) << "the child left its claim";

    SimulatedModuleSet set(options);
    // Asking for the owner is what deletes the stale file, so this call has to come before the
    // check that it is gone.
    EXPECT_EQ(set.Modules().viro->ViroOwner(), "");
    EXPECT_FALSE(std::filesystem::exists(file));

    // The same with a hand-written claim, without a start time.
    WriteFile(dir.Path() / "klos.claim", std::to_string(dead) + "\n0\nQuorvane");
    EXPECT_EQ(set.Modules().klos->KlosOwner(), "");
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "klos.claim"));
}

TEST_F(Claims, ClaimOfAReusedProcessIdIsCleared)
{
    // This process is alive, but it did not start at tick 1 after boot: the
    // id was taken over by another process since the claim was made.
    const auto file = dir.Path() / "viro.claim";
    WriteFile(file, std::to_string(getpid()) + "\n1\nQuorvane");
    EXPECT_EQ(ModuleClaimFile(file).Owner(), "");

    // Without a start time, a living process keeps its claim.
    WriteFile(file, std::to_string(getpid()) + "\n0\nQuorvane");
    // A start time of 0 means that none is known, so the process id alone decides.
    EXPECT_EQ(ModuleClaimFile(file).Owner(), "Quorvane");
}

TEST_F(Claims, ClaimOfALivingOtherProcessHolds)
{
    // The parent of this process outlives the test.
    const auto file = dir.Path() / "klos.claim";
    WriteFile(file, std::to_string(getppid()) + "\n0\nOther lab program");
    EXPECT_EQ(ModuleClaimFile(file).Owner(), "Other lab program");
    EXPECT_TRUE(std::filesystem::exists(file));
}

TEST_F(Claims, DamagedClaimFilesReadAsFreeAndCanBeClaimedOver)
{
    // Each entry breaks a different part: missing fields, an id that is not a number, is not
    // positive or is too large, and a start time that is not a number. The entry with an explicit
    // length needs it because its first byte is zero, which would otherwise end the string.
    const std::string damaged[] = {
        "",
        "garbage",
        "12\n",
        "12\n0\n",                      // no owner
        "abc\n0\nQuorvane",
        "-5\n0\nQuorvane",
        "0\n0\nQuorvane",
        "99999999999999999999999\n0\nQuorvane",
        "12\nxyz\nQuorvane",
        std::string("\0\xff\x01\n\n\n", 6),
        std::string(100000, '7'),
    };
    const auto file = dir.Path() / "viro.claim";
    for (const auto& bytes : damaged) {
        SCOPED_TRACE(bytes.substr(0, 40));
        WriteFile(file, bytes);
        ModuleClaimFile claim(file);
        EXPECT_EQ(claim.Owner(), "");
        // A damaged file must not block the module: the claim replaces it, and the next pass
        // overwrites that claim with the next damaged content.
        claim.Claim("Quorvane");
        EXPECT_EQ(claim.Owner(), "Quorvane");
    }
}

TEST_F(Claims, AClaimDirectoryInPlaceOfTheFileDoesNotCrash)
{
    std::filesystem::create_directories(dir.Path() / "viro.claim");
    ModuleClaimFile claim(dir.Path() / "viro.claim");
    EXPECT_EQ(claim.Owner(), "");
    claim.Claim("Quorvane");  // cannot replace a directory: nothing happens
    // The failure is silent, so a caller learns that it does not hold the module by reading the
    // owner back.
    EXPECT_EQ(claim.Owner(), "");
}

}  // namespace
