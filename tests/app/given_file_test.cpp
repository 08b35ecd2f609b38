// Data files given from outside the program's dialogs: a name on the command
// line (MainWindow::OpenGivenFile) and a file dropped on the window.

#include "app/main_window.h"
#include "files/data_file.h"
#include "testsupport/document_edits.h"
#include "testsupport/fake_modules.h"
#include "testsupport/real6_literals.h"
#include "testsupport/scratch_directory.h"
#include "testsupport/scripted_desktop.h"
#include "files/configuration.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QUrl>
#include <gtest/gtest.h>

#include <memory>

namespace {

using CallKind = ScriptedDesktop::CallKind;
namespace fs = std::filesystem;

// Every test gets its own scratch directory, fake modules, scripted desktop and window. The window
// is declared last because it is built from the modules and the desktop and must be destroyed
// before them. A test writes a file, sets the answers to coming messages, then calls OpenGivenFile
// or sends drag events. The outcome is read from the document, the window title and the calls the
// desktop has recorded.
class GivenFile : public ::testing::Test {
protected:
    ScratchDirectory scratch;
    FakeModules modules;
    ScriptedDesktop desktop;
    MainWindow window{modules.Modules(), desktop};

    // Writes a data file of two samples. Measure puts one sample into the document, so a count of
    // 2 or 1 tells whether the file was loaded or the old data kept.
    void WriteRun(const std::string& name, const std::string& description = "given")
    {
        SampleSeries series;
        series.Append({R6(0.5L), R6(0.25L)});
        series.Append({R6(1.0L), R6(-0.125L)});
        MeasurementHeader header = DefaultHeader();
        header.NameText.SetText(description);
        // A name such as data/Run2.QRV needs its directory before the file can be written; for a
        // plain name the scratch directory is there already and nothing happens.
        fs::create_directories((scratch.Path() / name).parent_path());
        scratch.Write(name, EncodeDataFile(series, header));
    }

    void Measure() { SetUpMeasured(window.Document(), {{R6(0.5L), R6(0.1L)}}); }
};

// The name as given, from the directory the program started in; the file is
// found in any letter case and shown in its own spelling.
TEST_F(GivenFile, ANameIsOpenedAsOpenWouldAndItsDirectoryBecomesCurrent)
{
    struct Case {
        const char* file;   // as it lies on the disk
        const char* given;  // as named on the command line
        const char* caption;
    };
    // The third case carries a directory: the caption shows Run2.QRV without it, and the current
    // directory becomes data inside the scratch directory.
    const Case cases[] = {
        {"run1.qrv", "run1.qrv", "Quorvane - [run1.qrv]"},
        {"run1.qrv", "RUN1.QRV", "Quorvane - [run1.qrv]"},
        {"data/Run2.QRV", "data/run2.qrv", "Quorvane - [Run2.QRV]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        // The current directory belongs to the whole process and a successful open moves it, so
        // each case sets it again before a relative name is used.
        fs::current_path(scratch.Path());
        WriteRun(c.file);
        ASSERT_TRUE(window.OpenGivenFile(c.given));
        EXPECT_EQ(window.windowTitle(), c.caption);
        EXPECT_EQ(window.Document().Series().Count(), 2u);
        EXPECT_EQ(window.Document().Header().NameText.Text(), "given");
        EXPECT_FALSE(window.Document().Untitled());
        const fs::path directory = (scratch.Path() / c.file).parent_path();
        EXPECT_EQ(fs::current_path(), directory);
        EXPECT_EQ(window.Configuration().Settings().CurrentDirectory.Text(), directory.string());
        // The calls are not cleared between the cases, so a message box from an earlier case would
        // show here too.
        EXPECT_TRUE(desktop.CallsOf(CallKind::MessageBox).empty());
    }
}

TEST_F(GivenFile, AFileThatIsNotADataFileIsRefusedWithTheWindowsMessage)
{
    struct Case {
        const char* given;
        std::vector<std::uint8_t> bytes;  // none: nothing of that name is there
        const char* message;
    };
    std::vector<std::uint8_t> truncated = EncodeDataFile(SampleSeries{}, DefaultHeader());
    // Resizing keeps the leading bytes of a real encoding, so short.qrv begins as a data file
    // does, while notes.qrv is plain text from its first byte.
    truncated.resize(700);
    const Case cases[] = {
        {"short.qrv", truncated, "Cannot read the file short.qrv. "},
        {"notes.qrv", {'h', 'e', 'l', 'l', 'o', '\n'}, "Cannot read the file notes.qrv. "},
        {"missing.qrv", {}, "Cannot open the file missing.qrv: No such file or directory."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        fs::current_path(scratch.Path());
        // The case without bytes writes nothing, which leaves missing.qrv absent.
        if (!c.bytes.empty())
            scratch.Write(c.given, c.bytes);
        // Cleared so that the count of one message box below belongs to this case alone.
        desktop.calls.clear();
        EXPECT_FALSE(window.OpenGivenFile(c.given));
        EXPECT_EQ(window.windowTitle(), "Quorvane");
        EXPECT_TRUE(window.Document().Untitled());
        EXPECT_EQ(window.Document().Series().Count(), 0u);
        const auto boxes = desktop.CallsOf(CallKind::MessageBox);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].caption, "Quorvane");
        EXPECT_TRUE(boxes[0].text.startsWith(c.message)) << boxes[0].text.toStdString();
    }
}

TEST_F(GivenFile, UnsavedDataIsOfferedForSavingFirst)
{
    WriteRun("run1.qrv");
    Measure();
    // Cancel gives up the open: the one box is the save prompt, and the single measured sample
    // stays, still marked as modified.
    desktop.messageAnswers = {MessageAnswer::Cancel};
    EXPECT_FALSE(window.OpenGivenFile("run1.qrv"));
    EXPECT_EQ(desktop.CallsOf(CallKind::MessageBox).size(), 1u);
    EXPECT_TRUE(window.Document().Modified());
    EXPECT_EQ(window.Document().Series().Count(), 1u);

    // No lets the measured sample go, and the two samples of the file take its place.
    desktop.messageAnswers = {MessageAnswer::No};
    EXPECT_TRUE(window.OpenGivenFile("run1.qrv"));
    EXPECT_EQ(window.Document().Series().Count(), 2u);
    EXPECT_EQ(window.windowTitle(), "Quorvane - [run1.qrv]");
}

// The caller owns the result. Qt's drag and drop events keep only a pointer to it, so it must
// outlive each event made from it.
std::unique_ptr<QMimeData> UrlsOf(const QList<QUrl>& urls)
{
    auto data = std::make_unique<QMimeData>();
    data->setUrls(urls);
    return data;
}

TEST(DroppedDataFile, TakesTheFirstLocalQrvFileInAnyCase)
{
    const QUrl web(QStringLiteral("https://example.org/a.qrv"));
    const QUrl text = QUrl::fromLocalFile(QStringLiteral("/tmp/notes.txt"));
    const QUrl upper = QUrl::fromLocalFile(QStringLiteral("/tmp/RUN1.QRV"));
    const QUrl lower = QUrl::fromLocalFile(QStringLiteral("/tmp/run2.qrv"));
    // The web address is passed over although it ends in .qrv, and notes.txt for its extension; of
    // the two left, the earlier in the list wins.
    EXPECT_EQ(DroppedDataFile(UrlsOf({web, text, upper, lower}).get()), fs::path("/tmp/RUN1.QRV"));
    EXPECT_EQ(DroppedDataFile(UrlsOf({lower}).get()), fs::path("/tmp/run2.qrv"));
    EXPECT_EQ(DroppedDataFile(UrlsOf({web, text}).get()), std::nullopt);
    // A path given as text only is no URL and yields no file.
    QMimeData plain;
    plain.setText(QStringLiteral("/tmp/run2.qrv"));
    EXPECT_EQ(DroppedDataFile(&plain), std::nullopt);
    EXPECT_EQ(DroppedDataFile(nullptr), std::nullopt);
}

TEST_F(GivenFile, ADroppedDataFileIsOpenedAfterTheSavePrompt)
{
    WriteRun("dropped.qrv", "dropped");
    window.show();
    // Unsaved data makes the drop ask before it replaces the document.
    Measure();
    desktop.messageAnswers = {MessageAnswer::No};

    const auto notes = UrlsOf({QUrl::fromLocalFile(QString::fromStdString((scratch.Path() / "notes.txt").string()))});
    QDragEnterEvent refused(QPoint(20, 20), Qt::CopyAction, notes.get(), Qt::LeftButton, Qt::NoModifier);
    // Ignored beforehand, so an accepted state afterwards can come only from the window's handler.
    // The same is done for the two events below.
    refused.ignore();
    QCoreApplication::sendEvent(&window, &refused);
    EXPECT_FALSE(refused.isAccepted());

    // One data object serves both the enter and the drop event.
    const auto data = UrlsOf({QUrl::fromLocalFile(QString::fromStdString((scratch.Path() / "dropped.qrv").string()))});
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    enter.ignore();
    QCoreApplication::sendEvent(&window, &enter);
    EXPECT_TRUE(enter.isAccepted());

    QDropEvent drop(QPointF(20, 20), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    drop.ignore();
    QCoreApplication::sendEvent(&window, &drop);
    EXPECT_TRUE(drop.isAccepted());
    // Opened once the drop has ended.
    EXPECT_EQ(window.Document().Series().Count(), 1u);
    // The open waits for the event loop: the count is still Measure's 1 before this call, and the
    // dropped file is in the document after it.
    QCoreApplication::processEvents();
    EXPECT_EQ(desktop.CallsOf(CallKind::MessageBox).size(), 1u);  // the save prompt
    EXPECT_EQ(window.Document().Header().NameText.Text(), "dropped");
    EXPECT_EQ(window.windowTitle(), "Quorvane - [dropped.qrv]");
}

}  // namespace
