// The run journal through the window: a run is journalled from its fresh
// start, a journal left by a copy that ended is offered back at start-up
// (through the scripted desktop and through the real message box), and a
// start directory that cannot hold a journal is said once while the run goes on.

#include "acquisition/acquisition_state.h"
#include "app/command_ids.h"
#include "app/main_window.h"
#include "app/message_catalogue.h"
#include "platform/qt_desktop.h"
#include "testsupport/fake_modules.h"
#include "testsupport/ordinary_user.h"
#include "testsupport/real6_literals.h"
#include "testsupport/scratch_directory.h"
#include "testsupport/scripted_desktop.h"
#include "modal_script.h"

#include "shown_caption.h"
#include "timer_tick.h"

#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using CallKind = ScriptedDesktop::CallKind;

// Both fields pass through R6, so a sample rebuilt here compares equal to one that has been
// through the journal; Sample(39), for instance, is 19.5 and 0.161, each rounded by R6.
SamplePoint Sample(int i)
{
    return {R6(0.5L * i), R6(0.2L - 0.001L * i)};
}

// The id of a process that has ended.
pid_t EndedProcess()
{
    const pid_t child = ::fork();
    // The child leaves by _exit, which runs no exit handlers and flushes no stdio buffers copied
    // from the test process.
    if (child == 0)
        ::_exit(0);
    // Waiting reaps the child. Until then it would be a zombie whose id still counts as an
    // existing process.
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

// What a copy killed during its run leaves in the start directory: a run of
// `samples` samples named "Cell 7", started on 24.12.2026 at 22:58:03.
fs::path LeaveJournal(const ScratchDirectory& scratch, int samples)
{
    // The same id goes into the start record and into the file name, so the two agree.
    const auto pid = static_cast<std::uint32_t>(EndedProcess());
    MeasurementHeader header = DefaultHeader();
    header.DateText.SetText("24.12.2026");
    header.TimeText.SetText("22:58:03");
    header.NameText.SetText("Cell 7");
    // The restored time axis is later checked against this text: "40 s" has to come back as a
    // maximum of 40.
    header.TimeMaxText.SetText("40 s");
    // The order of the bytes matters: the start record, then the header, then the samples one
    // after another. With `samples` at 0 the file ends after the header.
    std::vector<std::uint8_t> bytes = EncodeJournalStart({pid, 0});
    const std::vector<std::uint8_t> head = EncodeJournalHeader(header);
    bytes.insert(bytes.end(), head.begin(), head.end());
    for (int i = 0; i < samples; ++i) {
        const auto record = EncodeJournalSample(Sample(i));
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    const fs::path file = scratch.Path() / JournalFileName(pid);
    WriteBytes(file, bytes);
    return file;
}

// The member order carries the lifetimes. The scratch directory is entered before anything else is
// built and removed last, and the window, declared last, goes before the desktop and the modules
// it was given.
class RunJournalWindow : public ::testing::Test {
protected:
    // Ticks in these tests are counted from this reading: tick 1 comes at 1010, tick 12 at 1120.
    RunJournalWindow() { modules.SetClock(1000); }

    void TickAt(std::int32_t clock) { TickAtClock(modules, *window, clock); }

    // The offer of a left journal is made while the window is constructed, so journals and
    // scripted answers must be in place before this call. make_unique also builds the new window
    // before the assignment destroys an old one, which is why tests that start twice reset the
    // window first.
    void Start() { window = std::make_unique<MainWindow>(modules.Modules(), desktop); }

    ScratchDirectory scratch;  // also the start directory
    FakeModules modules;
    ScriptedDesktop desktop;
    std::unique_ptr<MainWindow> window;
};

TEST_F(RunJournalWindow, ARunIsJournalledFromItsFreshStartUntilItIsSaved)
{
    Start();
    EXPECT_FALSE(fs::exists(window->Journal().File())) << "no journal before a run";
    window->Dispatch(CM_RUN);
    for (int tick = 1; tick <= 12; ++tick)
        TickAt(1000 + 10 * tick);
    ASSERT_EQ(window->Document().Series().Count(), 12u);
    EXPECT_EQ(window->Journal().File().parent_path(), scratch.Path());
    // The file is read while the window is open and the run still going, so the samples must have
    // reached the file by now, not wait in a buffer for the stop.
    const JournalContents kept = ReadJournalFile(window->Journal().File());
    EXPECT_EQ(kept.Samples, std::vector<SamplePoint>(window->Document().Series().begin(),
                                                     window->Document().Series().end()));
    ASSERT_TRUE(kept.Header);
    EXPECT_EQ(kept.Header->DateText.Text(), window->Document().Header().DateText.Text());
    EXPECT_TRUE(desktop.CallsOf(CallKind::MessageBox).empty());

    window->Dispatch(CM_STOP);
    // The answer is queued before the command, because the file dialog is asked for inside
    // Dispatch.
    desktop.fileAnswers.push_back(FileDialogChoice{QString::fromStdString((scratch / "run.qrv").string()), 1});
    window->Dispatch(CM_SAVE);
    ASSERT_TRUE(fs::exists(scratch / "run.qrv"));
    // Once the measurement is in its own file the journal has nothing left to protect and is gone.
    EXPECT_FALSE(fs::exists(window->Journal().File()));
}

// New and Open take the journal only with the operator's word at the save prompt.
TEST_F(RunJournalWindow, NewAndOpenRemoveTheJournalOnlyWhenTheOperatorLetsTheRunGo)
{
    struct Case {
        int command;
        MessageAnswer answer;
        bool journalLeft;
    };
    // Cancel keeps the unsaved run and with it the journal; No gives up both. The pair is tried
    // for New and for Open, since each command has to ask first.
    for (const Case& c : {Case{CM_NEW, MessageAnswer::Cancel, true}, Case{CM_NEW, MessageAnswer::No, false},
                          Case{CM_OPEN, MessageAnswer::Cancel, true}, Case{CM_OPEN, MessageAnswer::No, false}}) {
        SCOPED_TRACE(c.command);
        Start();
        window->Dispatch(CM_RUN);
        TickAt(1010);
        window->Dispatch(CM_STOP);
        // Assigning replaces the whole queue, so no answer from the previous case can be taken by
        // this one.
        desktop.messageAnswers = {c.answer};
        window->Dispatch(c.command);
        EXPECT_EQ(fs::exists(window->Journal().File()), c.journalLeft);
        window.reset();
    }
}

TEST_F(RunJournalWindow, YesAtStartUpRestoresTheLeftMeasurementUnsaved)
{
    const fs::path left = LeaveJournal(scratch, 40);
    desktop.messageAnswers = {MessageAnswer::Yes};
    Start();
    const auto boxes = desktop.CallsOf(CallKind::MessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Quorvane");
    EXPECT_EQ(boxes[0].buttons, MessageButtons::YesNo);
    for (const char* shown : {"40 samples", "24.12.2026", "22:58:03", "\"Cell 7\"", "Restore it?"})
        EXPECT_TRUE(boxes[0].text.contains(shown)) << shown << " in " << boxes[0].text.toStdString();
    // This journal is whole, so the offer must not carry the wording used for a damaged one.
    EXPECT_FALSE(boxes[0].text.contains("damaged"));

    const Document& document = window->Document();
    ASSERT_EQ(document.Series().Count(), 40u);
    EXPECT_EQ(document.Series().At(39), Sample(39));
    EXPECT_EQ(document.Header().NameText.Text(), "Cell 7");
    EXPECT_NEAR(double(document.TimeAxis().Max.Value()), 40.0, 1e-9);
    EXPECT_TRUE(document.Modified());
    EXPECT_TRUE(document.Untitled());
    // Unsaved: the caption carries the mark.
    EXPECT_EQ(ShownCaption(*window), "Quorvane*");
    // The left journal is this copy's own now.
    EXPECT_EQ(scratch.Entries(), std::vector<std::string>{window->Journal().File().filename().string()});
    // The journal taken over still holds the 40 samples, so the restored measurement stays
    // recoverable until it is saved or given up.
    EXPECT_EQ(ReadJournalFile(window->Journal().File()).Samples.size(), 40u);

    // Run afterwards asks about the unsaved measurement and starts afresh.
    desktop.calls.clear();
    // No at the save prompt lets the restored measurement go. The series is then empty because no
    // tick has come yet, and the journal has been begun again without the old samples.
    desktop.messageAnswers = {MessageAnswer::No};
    window->Dispatch(CM_RUN);
    const auto asked = desktop.CallsOf(CallKind::MessageBox);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].text, QString::fromLatin1(CatalogueEntry(MSG_DATA_NOT_SAVED)->text));
    EXPECT_EQ(window->Document().Series().Count(), 0u);
    EXPECT_TRUE(ReadJournalFile(window->Journal().File()).Samples.empty());
}

TEST_F(RunJournalWindow, NoAtStartUpKeepsTheJournalAsideAndStartsEmpty)
{
    const fs::path left = LeaveJournal(scratch, 5);
    const std::vector<std::uint8_t> bytes = ReadBytes(left);
    desktop.messageAnswers = {MessageAnswer::No};
    Start();
    EXPECT_EQ(desktop.CallsOf(CallKind::MessageBox).size(), 1u);
    EXPECT_TRUE(window->Document().Series().IsEmpty());
    EXPECT_FALSE(window->Document().Modified());
    fs::path kept = left;
    // The += of a path appends to the last name without a separator, so the result is a sibling of
    // the journal with ".kept" after its full name.
    kept += ".kept";
    // The set-aside file is the sole entry: the old name is gone, and an empty window has made no
    // journal of its own.
    EXPECT_EQ(scratch.Entries(), std::vector<std::string>{kept.filename().string()});
    EXPECT_EQ(ReadBytes(kept), bytes);

    // Not offered again.
    desktop.calls.clear();
    window.reset();
    Start();
    EXPECT_TRUE(desktop.CallsOf(CallKind::MessageBox).empty());
}

TEST_F(RunJournalWindow, ADamagedJournalRestoresWhatIsWholeAndSaysHowMuch)
{
    const fs::path left = LeaveJournal(scratch, 30);
    std::vector<std::uint8_t> bytes = ReadBytes(left);
    // The last ten records are samples 21 to 30, so ten record sizes back from the end is where
    // the 21st begins. The XOR flips all the bits of one byte, so the byte is sure to change.
    bytes[bytes.size() - 10 * kJournalSampleRecordSize + 7] ^= 0xFF;  // inside the 21st sample
    WriteBytes(left, bytes);
    desktop.messageAnswers = {MessageAnswer::Yes};
    Start();
    const auto boxes = desktop.CallsOf(CallKind::MessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.contains("20 samples"));
    EXPECT_TRUE(boxes[0].text.contains("damaged: 20 samples could be recovered")) << boxes[0].text.toStdString();
    // Nine undamaged records follow the broken one, yet the count is 20, not 29: what comes after
    // the first damage is not taken.
    EXPECT_EQ(window->Document().Series().Count(), 20u);
}

TEST_F(RunJournalWindow, AStartDirectoryThatCannotHoldTheJournalIsSaidOnceAndTheRunGoesOn)
{
    // Mode 755 lets others enter and list the directory but not create a file in it. It is set
    // before the change of user, since changing a mode takes the owner or root.
    fs::permissions(scratch.Path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                        fs::perms::others_read | fs::perms::others_exec);
    OrdinaryUser user;
    ASSERT_TRUE(user.Active());
    Start();
    window->Dispatch(CM_RUN);
    EXPECT_TRUE(desktop.CallsOf(CallKind::MessageBox).empty()) << "not while the run starts";
    // The message waits for the event loop, so it has to be let run before the box can appear.
    // Doing the same after each tick gives a repeated message the chance to show up in the count.
    QCoreApplication::processEvents();
    for (int tick = 1; tick <= 5; ++tick) {
        TickAt(1000 + 10 * tick);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(window->Acquisition().RunState, RUN_MEASURING);
    EXPECT_EQ(window->Document().Series().Count(), 5u);
    const auto boxes = desktop.CallsOf(CallKind::MessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Quorvane");
    EXPECT_TRUE(boxes[0].text.contains("the run will not be protected against a crash"))
        << boxes[0].text.toStdString();
    window->Dispatch(CM_STOP);
    // The window is ended here, while the ordinary user is still in force; left to the fixture, it
    // would outlive `user`.
    window.reset();
}

// A disk that fills during the run (here a limit on the size of a file): the
// message comes once, after the tick, and the run goes on in memory.
TEST_F(RunJournalWindow, AFullDiskDuringTheRunIsSaidOnceAndTheRunGoesOnInMemory)
{
    Start();
    window->Dispatch(CM_RUN);
    for (int tick = 1; tick <= 3; ++tick)
        TickAt(1000 + 10 * tick);
    // The present size becomes the limit, so the three samples fit exactly and the next byte
    // appended is refused.
    const auto journalled = static_cast<rlim_t>(fs::file_size(window->Journal().File()));
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    // Writing past the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets
    // the write fail with an error that the journal can handle.
    const auto ignoredSignal = ::signal(SIGXFSZ, SIG_IGN);
    // Just the soft limit is lowered. With the hard limit kept, even an unprivileged process may
    // raise it again afterwards.
    const rlimit full{journalled, before.rlim_max};
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &full), 0);
    for (int tick = 4; tick <= 8; ++tick) {
        // The count is taken before the tick and compared right after it, so a box opened inside
        // the tick is told apart from one that comes with the events.
        const std::size_t shown = desktop.CallsOf(CallKind::MessageBox).size();
        TickAt(1000 + 10 * tick);
        EXPECT_EQ(desktop.CallsOf(CallKind::MessageBox).size(), shown) << "not in the tick";
        QCoreApplication::processEvents();
    }
    ::setrlimit(RLIMIT_FSIZE, &before);
    ::signal(SIGXFSZ, ignoredSignal);

    EXPECT_EQ(window->Acquisition().RunState, RUN_MEASURING);
    EXPECT_EQ(window->Document().Series().Count(), 8u);
    const auto boxes = desktop.CallsOf(CallKind::MessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.contains("kept in memory only")) << boxes[0].text.toStdString();
    // The series holds 3 + 5 = 8 samples, the file the first 3: the failed writes have not spoilt
    // what was there before.
    EXPECT_EQ(ReadJournalFile(window->Journal().File()).Samples.size(), 3u);
    window->Dispatch(CM_STOP);
}

// The real message box: Return takes the default button, Yes.
TEST(RunJournalRealBox, ReturnAtTheStartUpOfferRestores)
{
    ScratchDirectory scratch;
    LeaveJournal(scratch, 12);
    FakeModules modules;
    QtDesktop desktop;
    ModalScript script;
    QString shown;
    // The script must be ready before the window is built, because the constructor does not return
    // until the box is answered. The text is copied out, as the box is gone by the time it is
    // checked.
    script.Then<QMessageBox>([&shown](QMessageBox& box) {
        EXPECT_EQ(box.windowTitle(), "Quorvane");
        shown = box.text();
        QTest::keyClick(&box, Qt::Key_Return);
    });
    MainWindow window(modules.Modules(), desktop);
    // An unfinished script would mean that no box had come up, and the answer in it had not been
    // given.
    EXPECT_TRUE(script.Finished());
    EXPECT_TRUE(shown.contains("12 samples")) << shown.toStdString();
    EXPECT_EQ(window.Document().Series().Count(), 12u);
    EXPECT_TRUE(window.Document().Modified());
}

}  // namespace
