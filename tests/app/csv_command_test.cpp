// File, Export CSV through the scripted desktop and through Qt's real file
// chooser: what it asks, what it writes, and that the document stays as it was.

#include "app/command_ids.h"
#include "app/main_window.h"
#include "files/csv_export.h"
#include "files/configuration.h"
#include "files/data_file.h"
#include "file_chooser_steps.h"
#include "modal_script.h"
#include "platform/qt_desktop.h"
#include "testsupport/document_edits.h"
#include "testsupport/fake_modules.h"
#include "testsupport/real6_literals.h"
#include "testsupport/scratch_directory.h"
#include "testsupport/scripted_desktop.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using CallKind = ScriptedDesktop::CallKind;
namespace fs = std::filesystem;

// The conversion to unsigned bytes keeps the bit pattern of characters above 127, so text can be
// compared with what the scratch directory reads back.
std::vector<std::uint8_t> Bytes(const std::string& text)
{
    return {text.begin(), text.end()};
}

// Members are built in declaration order and destroyed in reverse, so window must stay below
// modules and desktop, which its initialiser uses.
class CsvCommand : public ::testing::Test {
protected:
    ScratchDirectory scratch;
    FakeModules modules;
    ScriptedDesktop desktop;
    MainWindow window{modules.Modules(), desktop};

    // Queues one answer for the next file chooser, so it has to be called before the Dispatch that
    // opens it. With nothing queued the chooser counts as cancelled.
    void Choose(const fs::path& path, int filter = 1)
    {
        desktop.fileAnswers.push_back(FileDialogChoice{QString::fromStdString(path.string()), filter});
    }
};

TEST_F(CsvCommand, AsksForACsvNameAndWritesTheExportOfTheMeasurement)
{
    SetUpMeasured(window.Document(), {{R6(0.5L), R6(0.1L)}, {R6(1.0L), R6(-0.2L)}});
    // The folder must exist before the export writes into it. Being a level below the scratch
    // root, it also lets the CurrentDirectory check show which directory was followed.
    fs::create_directory(scratch / "tables");
    Choose(scratch / "tables" / "numbers");
    window.Dispatch(CM_EXPORT_CSV);
    const auto dialogs = desktop.CallsOf(CallKind::SaveFile);
    // Fatal on purpose: the next line takes a reference to the first element.
    ASSERT_EQ(dialogs.size(), 1u);
    const FileDialogRequest& request = dialogs[0].fileRequest;
    EXPECT_EQ(request.filters, QStringList{"CSV file (*.csv)"});
    EXPECT_EQ(request.defaultExtension, "csv");
    EXPECT_TRUE(request.askBeforeOverwrite);

    // A name without extension gets ".csv"; the document keeps its state.
    EXPECT_EQ(scratch.Read("tables/numbers.csv"),
              Bytes(ExportCsvContent(window.Document().Header(), window.Document().Series(), "")));
    // An export is no save: the measurement still counts as modified and untitled afterwards, and
    // the caption names no file.
    EXPECT_TRUE(window.Document().Modified());
    EXPECT_TRUE(window.Document().Untitled());
    EXPECT_EQ(window.windowTitle(), "Quorvane");
    EXPECT_EQ(window.StatusCell(901)->text(), "");
    // Its directory is followed as by the other file dialogs; the remembered
    // filters of Open and Save as are not touched.
    EXPECT_EQ(window.Configuration().Settings().CurrentDirectory.Text(), (scratch / "tables").string());
    EXPECT_EQ(window.FileDialogs().SaveFilterIndex, 1u);
    EXPECT_EQ(window.FileDialogs().OpenFilterIndex, 1u);
}

TEST_F(CsvCommand, ALoadedFileIsNamedInTheExportAndKeepsItsName)
{
    SampleSeries series;
    series.Append({R6(2.0L), R6(0.25L)});
    scratch.Write("run1.qrv", EncodeDataFile(series, DefaultHeader()));
    Choose(scratch / "run1.qrv");
    window.Dispatch(CM_OPEN);
    ASSERT_EQ(window.windowTitle(), "Quorvane - [run1.qrv]");
    Choose(scratch / "run1.csv");
    window.Dispatch(CM_EXPORT_CSV);
    const std::vector<std::uint8_t> csv = scratch.Read("run1.csv");
    const std::string text(csv.begin(), csv.end());
    EXPECT_EQ(text.substr(0, text.find('\n')), "# file: run1.qrv");
    // Compares from the column heading to the end of the file, so the comment lines between the
    // first one and the heading are left open. The single sample 2.0, 0.25 gives the row "2,0.25".
    EXPECT_EQ(text.substr(text.find("time_s")), "time_s,potential_V\n2,0.25\n");
    EXPECT_EQ(window.Document().FileName(), "run1.qrv");
    EXPECT_FALSE(window.Document().Untitled());

    // After New the measurement is no longer that file's.
    window.Dispatch(CM_NEW);
    Choose(scratch / "after-new.csv");
    window.Dispatch(CM_EXPORT_CSV);
    const std::vector<std::uint8_t> fresh = scratch.Read("after-new.csv");
    // The nine characters take in the line break, which proves that nothing follows "# file: " on
    // that line.
    EXPECT_EQ(std::string(fresh.begin(), fresh.end()).substr(0, 9), "# file: \n");
}

TEST_F(CsvCommand, CancelWritesNothingAndAFailedWriteSaysWhy)
{
    window.Dispatch(CM_EXPORT_CSV);  // no answer: cancelled
    EXPECT_EQ(scratch.Entries(), std::vector<std::string>{});

    // A directory that already bears the chosen name makes the write fail, since it cannot be
    // opened as a file for writing.
    fs::create_directory(scratch / "taken.csv");
    Choose(scratch / "taken.csv");
    window.Dispatch(CM_EXPORT_CSV);
    const auto boxes = desktop.CallsOf(CallKind::MessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Quorvane");
    // Only the start is fixed; the reason after the colon is left open, and the whole text is
    // printed if the check fails.
    EXPECT_TRUE(boxes[0].text.startsWith("Cannot write the file taken.csv: ")) << boxes[0].text.toStdString();
    EXPECT_TRUE(fs::is_directory(scratch / "taken.csv"));
}

// Through Qt's real chooser: one file type, the name typed, Return; then the
// same name again, confirmed at the overwrite question.
TEST(RealCsvDialog, TheTypedNameGetsTheCsvAndReplacingItIsAsked)
{
    ScratchDirectory scratch;
    FakeModules modules;
    QtDesktop desktop;
    MainWindow window{modules.Modules(), desktop};
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    SetUpMeasured(window.Document(), {{R6(0.25L), R6(0.125L)}, {R6(0.5L), R6(-0.375L)}});
    {
        // The script must be in place before Dispatch, which does not return until the chooser is
        // closed. The inner block ends this script before the next one is made.
        ModalScript script;
        script.Then<QFileDialog>([&](QFileDialog& dialog) {
            // fileTypeCombo is a child of the chooser that Qt draws itself; a native chooser has
            // no such widget to find.
            EXPECT_EQ(dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))->count(), 1);
            EXPECT_EQ(dialog.selectedNameFilter(), "CSV file (*.csv)");
            TypeNameAndConfirm(dialog, "numbers");
        });
        window.Dispatch(CM_EXPORT_CSV);
        EXPECT_TRUE(script.Finished());
    }
    const std::vector<std::uint8_t> expected =
        Bytes(ExportCsvContent(window.Document().Header(), window.Document().Series(), ""));
    EXPECT_EQ(scratch.Read("numbers.csv"), expected);

    // Different content is put in place so that the last comparison can hold only if the second
    // export really replaced the file.
    scratch.Write("numbers.csv", Bytes("old"));
    bool asked = false;
    {
        ModalScript script;
        script.Then<QFileDialog>([&](QFileDialog& dialog) { TypeNameAndConfirm(dialog, "numbers.csv"); })
            .Then<QMessageBox>([&asked](QMessageBox& box) {
                // Noted separately so that a replacement without the question fails the test, even
                // when the bytes come out right.
                asked = true;
                box.button(QMessageBox::Yes)->click();
            });
        window.Dispatch(CM_EXPORT_CSV);
        EXPECT_TRUE(script.Finished());
    }
    EXPECT_TRUE(asked);
    EXPECT_EQ(scratch.Read("numbers.csv"), expected);
    EXPECT_TRUE(window.Document().Untitled());
}

}  // namespace
