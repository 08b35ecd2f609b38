// The run journal on disk: what a document keeps in it through a run, what a
// killed writer leaves for the next start, and two copies in one directory.

#include "files/document.h"
#include "files/run_journal.h"

#include "devices/process_identity.h"
#include "testsupport/ordinary_user.h"
#include "testsupport/real6_literals.h"
#include "testsupport/scratch_directory.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

SamplePoint Sample(int i)
{
    return {R6(0.01L * i), R6(0.1L + 1e-4L * i)};
}

std::vector<fs::path> Journals(const fs::path& dir)
{
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().extension() == ".qrj")
            found.push_back(entry.path().filename());
    return found;
}

// Another copy of the program in a child process: it starts a run in `dir`,
// stores `samples` samples from Sample(first) on and waits, with nothing
// flushed since the start, until it is killed. Returns once they are stored.
pid_t StartCopy(const fs::path& dir, int first, int samples)
{
    int ready[2];
    if (::pipe(ready) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        RunJournal childJournal;
        childJournal.SetDirectory(dir);
        Document childDocument;
        childDocument.SetJournal(&childJournal);
        childDocument.StartMeasurement("24.12.2026", "23:00:00");
        for (int i = 0; i < samples; ++i)
            childDocument.AppendSample(Sample(first + i));
        const char done = 1;
        if (::write(ready[1], &done, 1) != 1)
            ::_exit(1);  // the parent then reads nothing and fails
        ::pause();
        ::_exit(0);
    }
    ::close(ready[1]);
    char done = 0;
    const bool stored = child > 0 && ::read(ready[0], &done, 1) == 1;
    ::close(ready[0]);
    return stored ? child : -1;
}

class RunJournalTest : public ::testing::Test {
protected:
    RunJournalTest()
    {
        journal.SetDirectory(dir.Path());
        document.SetJournal(&journal);
    }

    // A fresh run named `name` with `samples` samples.
    void Measure(const std::string& name, int samples)
    {
        document.ReplaceHeader([&] {
            MeasurementHeader header = DefaultHeader();
            header.NameText.SetText(name);
            return header;
        }());
        document.StartMeasurement("24.12.2026", "22:50:00");
        for (int i = 0; i < samples; ++i)
            ASSERT_TRUE(document.AppendSample(Sample(i)));
    }

    ScratchDirectory dir{CurrentDirectory::Keep};
    RunJournal journal;
    Document document;
};

TEST_F(RunJournalTest, ARunIsKeptFromItsStartWithItsHeaderEditsAndCorrections)
{
    EXPECT_TRUE(Journals(dir.Path()).empty()) << "no journal before a run";
    Measure("Cell 7", 25);
    document.EditHeader([](MeasurementHeader& header) { header.OperatorText.SetText("Ada"); });
    document.SetSamplePotential(3, R6(-0.5L));
    ASSERT_EQ(Journals(dir.Path()), std::vector<fs::path>{JournalFileName(::getpid())});

    const JournalContents read = ReadJournalFile(journal.File());
    ASSERT_TRUE(read.Recognised);
    EXPECT_EQ(read.Writer, ThisJournalWriter());
    ASSERT_TRUE(read.Header);
    EXPECT_EQ(read.Header->NameText.Text(), "Cell 7");
    EXPECT_EQ(read.Header->OperatorText.Text(), "Ada");
    EXPECT_EQ(read.Header->DateText.Text(), "24.12.2026");
    ASSERT_EQ(read.Samples.size(), 25u);
    for (std::size_t i = 0; i < 25; ++i)
        EXPECT_EQ(read.Samples[i], document.Series().At(i)) << i;
    EXPECT_EQ(read.Samples[3].Potential, R6(-0.5L));
    EXPECT_FALSE(read.Damaged);
}

// The journal goes when the data are safe elsewhere or thrown away by the
// operator's word, and not before.
TEST_F(RunJournalTest, TheJournalGoesOnlyWhenTheDataAreSafe)
{
    struct Case {
        const char* what;
        std::function<void(Document&, const fs::path&)> end;
        bool journalLeft;
    };
    const std::vector<Case> cases = {
        {"save", [](Document& d, const fs::path& at) { d.SetFileName("run.qrv"); ASSERT_TRUE(d.Save(at)); }, false},
        {"clear", [](Document& d, const fs::path&) { d.Clear(); }, false},
        {"discard", [](Document& d, const fs::path&) { d.DiscardJournal(); }, false},
        {"text export", [](Document& d, const fs::path& at) { ASSERT_TRUE(d.ExportText(at / "run.txt")); }, true},
        {"failed save",
         [](Document& d, const fs::path& at) { d.SetFileName("missing/run.qrv"); EXPECT_FALSE(d.Save(at)); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Measure("Cell", 5);
        c.end(document, dir.Path());
        EXPECT_EQ(fs::exists(journal.File()), c.journalLeft);
        document.DiscardJournal();
    }
}

TEST_F(RunJournalTest, SamplesAfterASaveDuringTheRunAreKeptAgainWithThoseBefore)
{
    Measure("Cell", 4);
    document.SetFileName("run.qrv");
    ASSERT_TRUE(document.Save(dir.Path()));
    ASSERT_FALSE(fs::exists(journal.File()));
    ASSERT_TRUE(document.AppendSample(Sample(4)));
    ASSERT_TRUE(document.AppendSample(Sample(5)));
    const JournalContents read = ReadJournalFile(journal.File());
    ASSERT_EQ(read.Samples.size(), 6u);
    EXPECT_EQ(read.Samples[5], Sample(5));
    ASSERT_TRUE(read.Header);
    EXPECT_EQ(read.Header->NameText.Text(), "Cell");
}

TEST_F(RunJournalTest, ARestoredDocumentIsUnsavedAndKeepsAJournalOfItsOwn)
{
    MeasurementHeader header = DefaultHeader();
    header.NameText.SetText("Rescued");
    header.TimeMinText.SetText("5");
    std::vector<SamplePoint> samples;
    for (int i = 0; i < 30; ++i)
        samples.push_back(Sample(i));
    document.Restore(header, samples);
    EXPECT_TRUE(document.Modified());
    EXPECT_TRUE(document.Untitled());
    EXPECT_EQ(document.Series().Count(), 30u);
    EXPECT_NEAR(double(document.TimeAxis().Min.Value()), 5.0, 1e-9);
    const JournalContents read = ReadJournalFile(journal.File());
    EXPECT_EQ(read.Samples, samples);
    ASSERT_TRUE(read.Header);
    EXPECT_EQ(read.Header->NameText.Text(), "Rescued");
}

// A run whose process is killed: every sample it stored is in its journal,
// which the next start finds as left by a copy that no longer runs.
TEST_F(RunJournalTest, AKilledRunLeavesEverySampleForTheNextStart)
{
    constexpr int kTicks = 1234;
    const pid_t child = StartCopy(dir.Path(), 0, kTicks);
    ASSERT_GT(child, 0);

    // While the child runs its journal is its own.
    EXPECT_TRUE(FindLeftJournals(dir.Path()).empty());
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    const std::vector<fs::path> left = FindLeftJournals(dir.Path());
    ASSERT_EQ(left, std::vector<fs::path>{dir.Path() / JournalFileName(child)});
    const JournalContents read = ReadJournalFile(left.front());
    EXPECT_EQ(read.Writer.ProcessId, std::uint32_t(child));
    ASSERT_EQ(read.Samples.size(), std::size_t(kTicks));
    for (int i = 0; i < kTicks; ++i)
        ASSERT_EQ(read.Samples[i], Sample(i)) << i;
    EXPECT_FALSE(read.Damaged);
}

// Two copies in one directory: each writes its own file, neither takes the
// other's while it runs, and this copy's own journal is never offered to it.
TEST_F(RunJournalTest, TwoCopiesInOneDirectoryKeepTheirJournalsApart)
{
    Measure("Parent", 3);
    const pid_t child = StartCopy(dir.Path(), 100, 7);
    ASSERT_GT(child, 0);

    EXPECT_EQ(Journals(dir.Path()).size(), 2u);
    EXPECT_TRUE(FindLeftJournals(dir.Path()).empty());
    EXPECT_EQ(ReadJournalFile(journal.File()).Samples.size(), 3u);
    const JournalContents other = ReadJournalFile(dir.Path() / JournalFileName(child));
    ASSERT_EQ(other.Samples.size(), 7u);
    EXPECT_EQ(other.Samples[0], Sample(100));

    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_EQ(FindLeftJournals(dir.Path()), std::vector<fs::path>{dir.Path() / JournalFileName(child)});
    document.DiscardJournal();
    EXPECT_EQ(Journals(dir.Path()), std::vector<fs::path>{JournalFileName(child)});
}

// A journal under this copy's process id from an earlier process (the id was
// handed out again) is left, as is one under the id of a process now ended.
TEST_F(RunJournalTest, AProcessIdGivenToALaterProcessDoesNotHoldAJournal)
{
    const JournalWriter me = ThisJournalWriter();
    ASSERT_NE(me.ProcessStartTime, 0u) << "the start time of a process is needed here";
    std::vector<std::uint8_t> earlier = EncodeJournalStart({me.ProcessId, me.ProcessStartTime - 1});
    WriteBytes(dir.Path() / JournalFileName(me.ProcessId), earlier);
    EXPECT_EQ(FindLeftJournals(dir.Path()), std::vector<fs::path>{dir.Path() / JournalFileName(me.ProcessId)});

    // An unreadable file under a running id is that copy's, still being started.
    fs::remove(dir.Path() / JournalFileName(me.ProcessId));
    WriteBytes(dir.Path() / JournalFileName(std::uint32_t(::getppid())), {1, 2, 3});
    EXPECT_TRUE(FindLeftJournals(dir.Path()).empty());
    // Other names are not journals.
    WriteBytes(dir / "quorvane-12x.qrj", {});
    WriteBytes(dir / "quorvane-.qrj", {});
    WriteBytes(dir / "other-1.qrj", {});
    EXPECT_TRUE(FindLeftJournals(dir.Path()).empty());
}

TEST_F(RunJournalTest, AJournalKeptAsideIsNotFoundAgain)
{
    const fs::path file = dir / "quorvane-999999.qrj";
    WriteBytes(file, EncodeJournalStart({999999, 0}));
    WriteBytes(dir / "quorvane-999999.qrj.kept", {});
    ASSERT_FALSE(::kill(999999, 0) == 0) << "a process 999999 runs";
    ASSERT_EQ(FindLeftJournals(dir.Path()), std::vector<fs::path>{file});
    const std::optional<fs::path> kept = KeepJournalAside(file);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->filename(), "quorvane-999999.qrj.kept-2");
    EXPECT_EQ(ReadBytes(*kept), EncodeJournalStart({999999, 0}));
    EXPECT_TRUE(FindLeftJournals(dir.Path()).empty());
}

TEST_F(RunJournalTest, ADirectoryThatCannotHoldTheJournalIsReportedOnceAndTheRunGoesOn)
{
    fs::permissions(dir.Path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
    {
        OrdinaryUser user;
        ASSERT_TRUE(user.Active());
        Measure("Cell", 10);
    }
    EXPECT_EQ(document.Series().Count(), 10u);
    EXPECT_TRUE(journal.Failed());
    EXPECT_EQ(journal.TakeFault(), JournalFault::CannotCreate);
    EXPECT_EQ(journal.TakeFault(), JournalFault::None);
    EXPECT_TRUE(Journals(dir.Path()).empty());
}

// A disk that fills during the run (here a file size limit): one fault, the
// journal stops, the samples go on into the document, and what was written is
// whole up to the fault.
TEST_F(RunJournalTest, AFullDiskDuringTheRunIsReportedOnceAndTheRunGoesOnInMemory)
{
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{2000, 2000};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        int faults = 0;
        int failedAt = -1;
        document.StartMeasurement("24.12.2026", "23:00:00");
        for (int i = 0; i < 200; ++i) {
            if (!document.AppendSample(Sample(i)))
                ::_exit(10);
            const JournalFault fault = journal.TakeFault();
            if (fault == JournalFault::WriteFailed && ++faults == 1)
                failedAt = i;
            else if (fault != JournalFault::None)
                ::_exit(11);
        }
        const JournalContents read = ReadJournalFile(journal.File());
        const bool ok = faults == 1 && failedAt > 0 && !journal.Active() && document.Series().Count() == 200 &&
                        read.Samples.size() == std::size_t(failedAt) && read.Samples.back() == Sample(failedAt - 1);
        ::_exit(ok ? 0 : 12);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
