// New, Open, Save and Save as on real files in a scratch directory.

#include "app/command_ids.h"
#include "files/data_file.h"
#include "testsupport/fake_modules.h"
#include "app/main_window.h"
#include "testsupport/ordinary_user.h"
#include "testsupport/scratch_directory.h"
#include "testsupport/scripted_desktop.h"
#include "testsupport/real6_literals.h"
#include "testsupport/document_edits.h"
#include "files/configuration.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace {

using CallKind = ScriptedDesktop::CallKind;
namespace fs = std::filesystem;

// Runs the New, Open, Save, Save as and Exit commands of a real MainWindow against a scratch
// directory, with a ScriptedDesktop answering the choosers and the questions. A test prepares the
// document with Measure() or an encoded file, queues the answers, dispatches the command, then
// compares the bytes on disk with the document's name, flags and caption. Answers must be queued
// before the dispatch; where a command asks whether to save first, that answer is set in
// messageAnswers and the file in fileAnswers. The scratch directory is also the current directory,
// so a file written under a bare name would turn up there.
class FileCommands : public ::testing::Test {
protected:
    ScratchDirectory scratch;
    FakeModules modules;
    ScriptedDesktop desktop;
    MainWindow window{modules.Modules(), desktop};

    // A document as a run leaves it: three samples, not saved, no name.
    void Measure()
    {
        SetUpMeasured(window.Document(), {{R6(0.5L), R6(0.1L)}, {R6(1.0L), R6(0.2L)}, {R6(1.5L), R6(0.3L)}});
    }

    // Queues the answer for the next chooser, whether for opening or saving. The filter counts
    // from 1; when saving, 1 is the data file and 2 the text export.
    void Choose(const fs::path& path, int filter = 1)
    {
        desktop.fileAnswers.push_back(FileDialogChoice{QString::fromStdString(path.string()), filter});
    }
};

TEST_F(FileCommands, SaveOfAFreshRunAsksForANameAndWritesTheDataFile)
{
    Measure();
    // Typed without an extension, so the file on disk gets the request's default one and becomes
    // "exp.qrv".
    Choose(scratch.Path() / "exp");
    window.Dispatch(CM_SAVE);
    const auto dialogs = desktop.CallsOf(CallKind::SaveFile);
    ASSERT_EQ(dialogs.size(), 1u);
    const FileDialogRequest& request = dialogs[0].fileRequest;
    EXPECT_EQ(request.filters, (QStringList{"Experiment data (*.qrv)", "Text file data    (*.txt)"}));
    EXPECT_EQ(request.filterIndex, 1);
    EXPECT_EQ(request.defaultExtension, "qrv");
    EXPECT_TRUE(request.askBeforeOverwrite);

    EXPECT_EQ(scratch.Read("exp.qrv").size(), 784u);
    EXPECT_EQ(window.windowTitle(), "Quorvane - [exp.qrv]");
    EXPECT_FALSE(window.Document().Modified());
    EXPECT_FALSE(window.Document().Untitled());
    EXPECT_EQ(window.Document().Series().Count(), 3u);
    // Saving stores the chosen file's directory in the settings, without the file name.
    EXPECT_EQ(window.Configuration().Settings().CurrentDirectory.Text(), scratch.Path().string());

    // Saved again without a change: no dialog, the same bytes.
    const auto first = scratch.Read("exp.qrv");
    // No further answer is queued; the count of save choosers staying at one shows that the name
    // from the first save was used.
    window.Dispatch(CM_SAVE);
    EXPECT_EQ(desktop.CallsOf(CallKind::SaveFile).size(), 1u);
    EXPECT_EQ(scratch.Read("exp.qrv"), first);
}

TEST_F(FileCommands, OpenLoadsAFileAndSaveWritesUnderItsName)
{
    SampleSeries series;
    series.Append({R6(1.0L), R6(0.2L)});
    MeasurementHeader header = DefaultHeader();
    header.NameText.SetText("loaded");
    // Only the upper limit carries a unit. The axis is expected in mV although the lower limit is
    // a bare "-500".
    header.PotentialMaxText.SetText("500 mV");
    header.PotentialMinText.SetText("-500");
    // The extension is in capitals on purpose: the caption and the later save must keep the
    // spelling found on disk.
    scratch.Write("old.QRV", EncodeDataFile(series, header));

    Choose(scratch.Path() / "old.QRV");
    window.Dispatch(CM_OPEN);
    const auto dialogs = desktop.CallsOf(CallKind::OpenFile);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].fileRequest.filters, (QStringList{"Experiment data (*.qrv)"}));
    EXPECT_TRUE(dialogs[0].fileRequest.fileMustExist);
    EXPECT_EQ(window.Document().Series().Count(), 1u);
    EXPECT_EQ(window.Document().Header().NameText.Text(), "loaded");
    EXPECT_EQ(window.Document().PotentialAxis().UnitName, "mV");
    EXPECT_EQ(window.windowTitle(), "Quorvane - [old.QRV]");
    EXPECT_FALSE(window.Document().Modified());
    EXPECT_FALSE(window.Document().Untitled());
    // The loaded header does not become the method.
    EXPECT_EQ(window.Configuration().Config().Methods[0].NameText.Text(), "");

    // Changes the loaded document so that the next save has something new to write, which is then
    // decoded from the file itself.
    SetUpHeader(window.Document(), [&](MeasurementHeader& header) { header.NameText.SetText("renamed"); });
    window.Dispatch(CM_SAVE);
    EXPECT_TRUE(desktop.CallsOf(CallKind::SaveFile).empty());
    const DataFileRead read = DecodeDataFile(scratch.Read("old.QRV"));
    ASSERT_TRUE(read.Document.has_value());
    EXPECT_EQ(read.Document->Header.NameText.Text(), "renamed");
}

TEST_F(FileCommands, ARefusedFileLeavesAnEmptyUntitledDocumentAndSaysWhy)
{
    std::vector<std::uint8_t> bytes = EncodeDataFile(SampleSeries{}, DefaultHeader());
    // Brings an otherwise valid encoding to 700 bytes, so that its length alone is the reason for
    // the refusal.
    bytes.resize(700);
    scratch.Write("short.qrv", bytes);
    // Leaves unsaved samples in the window, which makes Open ask about saving before it goes on.
    Measure();
    desktop.messageAnswers = {MessageAnswer::No};  // do not save the measurement
    Choose(scratch.Path() / "short.qrv");
    window.Dispatch(CM_OPEN);
    // The discarded measurement does not come back after the failed load: the document ends up
    // empty, not as it was before.
    EXPECT_EQ(window.Document().Series().Count(), 0u);
    EXPECT_TRUE(window.Document().Untitled());
    EXPECT_FALSE(window.Document().Modified());
    EXPECT_EQ(window.windowTitle(), "Quorvane");
    EXPECT_EQ(window.StatusCell(901)->text(), "");
    const auto boxes = desktop.CallsOf(CallKind::MessageBox);
    // The first box is the question about saving, the second the refusal, which must name the
    // file.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].caption, "Quorvane");
    EXPECT_TRUE(boxes[1].text.contains("short.qrv")) << boxes[1].text.toStdString();
}

TEST_F(FileCommands, OpenCancelledAtTheSavePromptKeepsTheMeasurement)
{
    Measure();
    // No file answer is needed: the question comes before the chooser, and Cancel ends the command
    // there.
    desktop.messageAnswers = {MessageAnswer::Cancel};
    window.Dispatch(CM_OPEN);
    EXPECT_EQ(window.Document().Series().Count(), 3u);
    EXPECT_TRUE(window.Document().Modified());
    EXPECT_TRUE(desktop.CallsOf(CallKind::OpenFile).empty());
}

TEST_F(FileCommands, SaveAsTextWritesTheExportAndLeavesTheDocumentAlone)
{
    Measure();
    Choose(scratch.Path() / "table", 2);
    window.Dispatch(CM_SAVE_AS);
    // A name without extension gets "qrv", whichever filter was chosen.
    const auto text = scratch.Read("table.qrv");
    // Stops the test on an empty result before an iterator ten places in is formed.
    ASSERT_FALSE(text.empty());
    // The first line is eight letters with a carriage return and a line feed, ten bytes in all.
    EXPECT_EQ(std::string(text.begin(), text.begin() + 10), "Quorvane\r\n");
    // The text form is an export, not a save: the samples still count as unsaved, and the document
    // takes neither name nor caption from it.
    EXPECT_TRUE(window.Document().Modified());
    EXPECT_TRUE(window.Document().Untitled());
    EXPECT_EQ(window.Document().FileName(), "");
    EXPECT_EQ(window.windowTitle(), "Quorvane");
    EXPECT_EQ(window.FileDialogs().SaveFilterIndex, 2u);

    Choose(scratch.Path() / "table.txt", 2);
    window.Dispatch(CM_SAVE_AS);
    // The content is the same under either name, so filter 2 decides the format and the extension
    // does not.
    EXPECT_EQ(scratch.Read("table.txt"), text);
}

TEST_F(FileCommands, AFailedWriteSaysSoAndKeepsTheFlagsAndTheOldFile)
{
    Measure();
    // A directory already holding the target's name makes the write fail whatever rights the test
    // runs with; permission bits alone would not stop a superuser.
    fs::create_directory(scratch.Path() / "taken.qrv");
    Choose(scratch.Path() / "taken.qrv");
    window.Dispatch(CM_SAVE_AS);
    EXPECT_TRUE(window.Document().Modified());
    EXPECT_TRUE(window.Document().Untitled());
    EXPECT_EQ(window.windowTitle(), "Quorvane");
    EXPECT_TRUE(fs::is_directory(scratch.Path() / "taken.qrv"));
    const auto boxes = desktop.CallsOf(CallKind::MessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.contains("taken.qrv"));
    // Only the directory and the run's journal are left: no temporary file.
    EXPECT_EQ(scratch.Entries(), (std::vector<std::string>{JournalFileName(::getpid()).string(), "taken.qrv"}));

    // Exiting now with Yes and a failing save keeps the program running.
    window.show();
    // Yes leads from the exit question into a save, which asks for a name because the document is
    // still untitled. Its failure must call off the exit, or the samples would be lost.
    desktop.messageAnswers = {MessageAnswer::Yes};
    Choose(scratch.Path() / "taken.qrv");
    window.Dispatch(CM_EXIT);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.Document().Series().Count(), 3u);
}

TEST_F(FileCommands, NewEmptiesTheDocumentAndStartsTheTimeAxisAtZero)
{
    Measure();
    // Starts the axis away from zero, so that the zero found after New shows a real reset.
    SetUpHeader(window.Document(), [](MeasurementHeader& header) { header.TimeMinText.SetText("20"); });
    // Fills two status cells beforehand; cell 902 can then be seen to be emptied.
    window.SetCellText(902, "1.0 s");
    window.SetCellText(903, "0.5 V");
    desktop.messageAnswers = {MessageAnswer::No};
    window.Dispatch(CM_NEW);
    EXPECT_EQ(window.Document().Series().Count(), 0u);
    EXPECT_EQ(window.Document().Header().TimeMinText.Text(), "0");
    // The axis keeps a number derived from the header's text, so both the text and the number are
    // checked.
    EXPECT_EQ(window.Document().TimeAxis().Min.Value(), 0.0L);
    EXPECT_EQ(window.StatusCell(902)->text(), "");
    EXPECT_FALSE(window.Document().Modified());
    EXPECT_TRUE(window.Document().Untitled());
}

}  // namespace

namespace {

TEST_F(FileCommands, TheFilterShownLastIsRememberedAlsoWhenCancelled)
{
    Measure();
    // The chooser is cancelled both times, as no file answer is queued, but it still reports
    // filter 2 as the last one shown.
    desktop.filterShownOnCancel = 2;
    window.Dispatch(CM_SAVE_AS);
    EXPECT_EQ(window.FileDialogs().SaveFilterIndex, 2u);
    window.Dispatch(CM_SAVE_AS);
    const auto dialogs = desktop.CallsOf(CallKind::SaveFile);
    ASSERT_EQ(dialogs.size(), 2u);
    // The second request opens with the filter the first one ended on.
    EXPECT_EQ(dialogs[1].fileRequest.filterIndex, 2);
    // Nothing was written and the measurement is as it was, still in its journal.
    EXPECT_TRUE(window.Document().Modified());
    EXPECT_EQ(scratch.Entries(), std::vector<std::string>{JournalFileName(::getpid()).string()});
}

TEST_F(FileCommands, ADirectoryThatCannotBeEnteredStopsTheCommand)
{
    Measure();
    // The directory in the path does not exist, so the command fails before there is a place to
    // write to.
    Choose(scratch.Path() / "no such directory" / "exp.qrv");
    window.Dispatch(CM_SAVE_AS);
    const auto boxes = desktop.CallsOf(CallKind::MessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.contains("no such directory"));
    EXPECT_TRUE(window.Document().Untitled());
    EXPECT_TRUE(window.Document().Modified());
    EXPECT_EQ(fs::current_path(), scratch.Path());
    // Had the command gone on with the bare file name after failing to enter the directory, the
    // file would have landed here.
    EXPECT_FALSE(fs::exists(scratch.Path() / "exp.qrv"));
}

TEST_F(FileCommands, OpenFindsTheTypedNameInAnyLetterCase)
{
    SampleSeries series;
    series.Append({R6(1.0L), R6(0.2L)});
    MeasurementHeader header = DefaultHeader();
    header.NameText.SetText("upper");
    scratch.Write("OLD.QRV", EncodeDataFile(series, header));

    // Differs from the file on disk only in letter case. The document must take the name as it
    // stands on disk, not as typed.
    Choose(scratch.Path() / "old.qrv");
    window.Dispatch(CM_OPEN);
    EXPECT_TRUE(desktop.CallsOf(CallKind::MessageBox).empty());
    EXPECT_EQ(window.Document().Header().NameText.Text(), "upper");
    EXPECT_EQ(window.Document().FileName(), "OLD.QRV");
    EXPECT_EQ(window.windowTitle(), "Quorvane - [OLD.QRV]");

    // Save goes back to that file; no second spelling appears.
    SetUpHeader(window.Document(), [&](MeasurementHeader& header) { header.NameText.SetText("saved"); });
    window.Dispatch(CM_SAVE);
    const DataFileRead read = DecodeDataFile(scratch.Read("OLD.QRV"));
    ASSERT_TRUE(read.Document.has_value());
    EXPECT_EQ(read.Document->Header.NameText.Text(), "saved");
    // Counts the directory's entries: a save under the typed spelling would have left a second
    // file where letter case matters.
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch.Path()), fs::directory_iterator()), 1);
}

TEST_F(FileCommands, AReadOnlyDataFileIsRefusedAtOpenAndNotReplacedBySave)
{
    const std::vector<std::uint8_t> bytes = EncodeDataFile(SampleSeries{}, DefaultHeader());
    scratch.Write("locked.qrv", bytes);
    // Takes away the write permission for owner, group and others alike, leaving the file
    // readable, so reading alone would succeed.
    fs::permissions(scratch.Path() / "locked.qrv", fs::perms::owner_read | fs::perms::group_read |
                                                       fs::perms::others_read);
    fs::permissions(scratch.Path(), fs::perms::all);  // the directory would allow replacing it
    {
        // A superuser passes over permission bits, so both commands run as an ordinary user. The
        // inner block ends that before the file is examined.
        OrdinaryUser user;
        ASSERT_TRUE(user.Active());
        Choose(scratch.Path() / "locked.qrv");
        window.Dispatch(CM_OPEN);
        EXPECT_TRUE(window.Document().Untitled());
        EXPECT_EQ(window.windowTitle(), "Quorvane");
        auto boxes = desktop.CallsOf(CallKind::MessageBox);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, "Cannot open the file locked.qrv: Permission denied.");

        // Saving a measurement under that name fails the same way.
        Measure();
        Choose(scratch.Path() / "locked.qrv");
        window.Dispatch(CM_SAVE_AS);
        boxes = desktop.CallsOf(CallKind::MessageBox);
        // The calls are not cleared in between, so the list holds the refusal from Open and now
        // the one from Save as.
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_EQ(boxes[1].text, "Cannot write the file locked.qrv: Permission denied.");
        EXPECT_TRUE(window.Document().Modified());
        EXPECT_TRUE(window.Document().Untitled());
    }
    EXPECT_EQ(scratch.Read("locked.qrv"), bytes);
    // Replacing a file by renaming another over it needs rights on the directory only and could
    // bring new permissions, so the old ones are checked along with the bytes.
    EXPECT_EQ(fs::status(scratch.Path() / "locked.qrv").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

}  // namespace
