// Open and Save as through Qt's real file chooser, operated as an operator
// would: the filter picked in its list, the name typed, Return pressed.

#include "app/command_ids.h"
#include "files/data_file.h"
#include "testsupport/fake_modules.h"
#include "app/main_window.h"
#include "file_chooser_steps.h"
#include "modal_script.h"
#include "platform/qt_desktop.h"
#include "testsupport/scratch_directory.h"
#include "files/text_export.h"
#include "testsupport/real6_literals.h"
#include "testsupport/document_edits.h"
#include "files/configuration.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

const QString kDataFilterShown = QStringLiteral("Experiment data (*.qrv)");
// The chooser shows the export's filter with its run of blanks made one.
const QString kTextFilterShown = QStringLiteral("Text file data (*.txt)");

std::vector<std::uint8_t> Bytes(const std::string& text)
{
    return {text.begin(), text.end()};
}

QComboBox& FilterList(QFileDialog& dialog)
{
    return *dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
}

// The filter at `index` (from 0) picked with the arrow keys, as the list
// lets an operator do.
void PickFilter(QFileDialog& dialog, int index)
{
    QComboBox& filters = FilterList(dialog);
    while (filters.currentIndex() < index)
        QTest::keyClick(&filters, Qt::Key_Down);
    while (filters.currentIndex() > index)
        QTest::keyClick(&filters, Qt::Key_Up);
}

class RealFileDialogs : public ::testing::Test {
protected:
    RealFileDialogs()
    {
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // A document as a run leaves it: three samples, not saved, no name.
    void Measure()
    {
        SetUpMeasured(window.Document(), {{R6(0.5L), R6(0.1L)}, {R6(1.0L), R6(0.2L)}, {R6(1.5L), R6(0.3L)}});
    }

    std::vector<std::uint8_t> DataFileBytes()
    {
        return EncodeDataFile(window.Document().Series(), window.Document().Header());
    }
    std::vector<std::uint8_t> ExportBytes()
    {
        return Bytes(ExportTextContent(window.Document().Header(), window.Document().Series(),
                                       window.Document().TimeAxis(), window.Document().PotentialAxis()));
    }

    ScratchDirectory scratch;
    FakeModules modules;
    QtDesktop desktop;
    MainWindow window{modules.Modules(), desktop};
};

TEST_F(RealFileDialogs, SaveAsWithEachFilterWritesItsFileAndSaveKeepsTheDataFile)
{
    Measure();
    {
        ModalScript script;
        script.Then<QFileDialog>([this](QFileDialog& dialog) {
            EXPECT_EQ(fs::path(dialog.directory().absolutePath().toStdString()), scratch.Path());
            EXPECT_EQ(FilterList(dialog).count(), 2);
            EXPECT_EQ(dialog.selectedNameFilter(), kDataFilterShown);
            TypeNameAndConfirm(dialog, "data");
        });
        window.Dispatch(CM_SAVE_AS);
        EXPECT_TRUE(script.Finished());
    }
    EXPECT_EQ(scratch.Read("data.qrv"), DataFileBytes());
    EXPECT_EQ(window.windowTitle(), "Quorvane - [data.qrv]");

    {
        ModalScript script;
        script.Then<QFileDialog>([](QFileDialog& dialog) {
            PickFilter(dialog, 1);
            EXPECT_EQ(dialog.selectedNameFilter(), kTextFilterShown);
            TypeNameAndConfirm(dialog, "export.txt");
        });
        window.Dispatch(CM_SAVE_AS);
        EXPECT_TRUE(script.Finished());
    }
    const std::vector<std::uint8_t> exported = scratch.Read("export.txt");
    EXPECT_EQ(exported, ExportBytes());
    EXPECT_EQ(window.windowTitle(), "Quorvane - [data.qrv]");
    EXPECT_EQ(window.Document().FileName(), "data.qrv");
    EXPECT_EQ(window.FileDialogs().SaveFilterIndex, 2u);

    // F3 saves the data file under its name, not the export.
    // One sample more, as a run would add it.
    window.Document().AppendSample({R6(2), R6(0.4L)});
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_F3);
    EXPECT_EQ(scratch.Read("data.qrv"), DataFileBytes());
    EXPECT_EQ(scratch.Read("export.txt"), exported);
    EXPECT_EQ(window.windowTitle(), "Quorvane - [data.qrv]");

    // Save as opens with the text filter remembered, also after a cancel.
    {
        ModalScript script;
        script.Then<QFileDialog>([](QFileDialog& dialog) {
            EXPECT_EQ(FilterList(dialog).currentIndex(), 1);
            EXPECT_EQ(dialog.selectedNameFilter(), kTextFilterShown);
            dialog.reject();
        });
        window.Dispatch(CM_SAVE_AS);
        EXPECT_TRUE(script.Finished());
    }
    EXPECT_EQ(window.FileDialogs().SaveFilterIndex, 2u);
}

TEST_F(RealFileDialogs, OpenShowsTheDataFilterAndLoadsTheTypedFile)
{
    SampleSeries series;
    series.Append({R6(1), R6(0.2L)});
    series.Append({R6(2), R6(0.3L)});
    MeasurementHeader header = DefaultHeader();
    header.NameText.SetText("loaded");
    scratch.Write("loaded.qrv", EncodeDataFile(series, header));
    // A chooser used elsewhere before: Open still starts in the current
    // directory, as no directory was chosen in this session yet.
    fs::create_directory(scratch.Path() / "elsewhere");
    scratch.Write("elsewhere/other.qrv", EncodeDataFile(series, header));
    {
        FileDialogRequest request;
        request.filters = {QStringLiteral("Experiment data (*.qrv)")};
        request.initialDirectory = QString::fromStdString((scratch.Path() / "elsewhere").string());
        ModalScript script;
        script.Then<QFileDialog>([](QFileDialog& dialog) { TypeNameAndConfirm(dialog, "other.qrv"); });
        ASSERT_TRUE(desktop.GetOpenFileName(&window, request));
    }
    ASSERT_TRUE(window.Configuration().Settings().CurrentDirectory.Text().empty());

    ModalScript script;
    script.Then<QFileDialog>([this](QFileDialog& dialog) {
        EXPECT_EQ(fs::path(dialog.directory().absolutePath().toStdString()), scratch.Path());
        ASSERT_EQ(FilterList(dialog).count(), 1);
        EXPECT_EQ(dialog.selectedNameFilter(), kDataFilterShown);
        TypeNameAndConfirm(dialog, "loaded.qrv");
    });
    window.Dispatch(CM_OPEN);
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(window.windowTitle(), "Quorvane - [loaded.qrv]");
    EXPECT_EQ(window.Document().Series().Count(), 2u);
    EXPECT_EQ(window.Document().Header().NameText.Text(), "loaded");
    EXPECT_EQ(window.FileDialogs().OpenFilterIndex, 1u);
}

// The chooser's filters by their place, whatever it makes of their texts:
// the one asked for is shown, the one left shown is reported, for an open
// and a save chooser alike and also when cancelled.
TEST_F(RealFileDialogs, OpenFindsTheTypedNameInAnyLetterCaseAndRefusesANameInNone)
{
    SampleSeries series;
    series.Append({R6(1), R6(0.2L)});
    scratch.Write("OLD.QRV", EncodeDataFile(series, DefaultHeader()));
    {
        ModalScript script;
        script.Then<QFileDialog>([](QFileDialog& dialog) { TypeNameAndConfirm(dialog, "old.qrv"); });
        window.Dispatch(CM_OPEN);
        EXPECT_TRUE(script.Finished());
    }
    EXPECT_EQ(window.windowTitle(), "Quorvane - [OLD.QRV]");
    EXPECT_EQ(window.Document().Series().Count(), 1u);

    // A name found in no spelling: the chooser says so and stays open.
    bool refused = false;
    ModalScript script;
    script.Then<QFileDialog>([](QFileDialog& dialog) { TypeNameAndConfirm(dialog, "missing.qrv"); })
        .Then<QMessageBox>([&refused](QMessageBox& box) {
            refused = true;
            box.accept();
        })
        .Then<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); });
    window.Dispatch(CM_OPEN);
    EXPECT_TRUE(script.Finished());
    EXPECT_TRUE(refused);
    EXPECT_EQ(window.windowTitle(), "Quorvane");
    EXPECT_FALSE(fs::exists(scratch.Path() / "missing.qrv"));
}

TEST_F(RealFileDialogs, BothChoosersShowAndReportTheFilterByItsPlace)
{
    scratch.Write("table.txt", Bytes("x"));
    struct Case {
        bool save;
        int asked;
        int picked;
        bool confirm;
    };
    for (const Case& c : {Case{false, 2, 1, true}, Case{false, 1, 2, true}, Case{false, 1, 2, false},
                          Case{true, 2, 1, true}, Case{true, 1, 2, false}}) {
        SCOPED_TRACE(testing::Message() << "save " << c.save << " asked " << c.asked << " picked "
                                        << c.picked << " confirm " << c.confirm);
        FileDialogRequest request;
        request.filters = {QStringLiteral("Experiment data (*.qrv)"),
                           QStringLiteral("Text file data    (*.txt)")};
        request.filterIndex = c.asked;
        request.initialDirectory = QString::fromStdString(scratch.Path().string());
        request.fileMustExist = !c.save;
        ModalScript script;
        script.Then<QFileDialog>([&c](QFileDialog& dialog) {
            EXPECT_EQ(FilterList(dialog).currentIndex(), c.asked - 1);
            PickFilter(dialog, c.picked - 1);
            if (c.confirm)
                TypeNameAndConfirm(dialog, "table.txt");
            else
                dialog.reject();
        });
        const std::optional<FileDialogChoice> choice =
            c.save ? desktop.GetSaveFileName(&window, request) : desktop.GetOpenFileName(&window, request);
        EXPECT_TRUE(script.Finished());
        EXPECT_EQ(request.filterIndex, c.picked);
        ASSERT_EQ(choice.has_value(), c.confirm);
        if (choice) {
            EXPECT_EQ(choice->filterIndex, c.picked);
            EXPECT_EQ(fs::path(choice->path.toStdString()), scratch.Path() / "table.txt");
        }
    }
}

}  // namespace
