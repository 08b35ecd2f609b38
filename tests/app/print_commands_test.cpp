// Page setup (105) and Print (106) on the main window: the dialog's copy of
// the page settings, and a one-page report printed to a PDF file.

#include "app/command_ids.h"
#include "testsupport/fake_modules.h"
#include "app/main_window.h"
#include "testsupport/scratch_directory.h"
#include "testsupport/scripted_desktop.h"
#include "testsupport/real6_literals.h"
#include "testsupport/document_edits.h"
#include "files/configuration.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using CallKind = ScriptedDesktop::CallKind;
namespace fs = std::filesystem;

// Sends Page setup and Print to a main window whose desktop is scripted, so that queued answers
// stand in for the operator. A test queues its dialog steps, chooser answers or printer first,
// because they are used while Dispatch runs, and afterwards reads the recorded desktop calls, the
// settings and the status cell. The window counts its graph repaints and still performs them,
// which lets a test compare the count before and after a command.
class RepaintCountingWindow : public MainWindow {
public:
    using MainWindow::MainWindow;
    void RepaintGraph() override
    {
        ++repaints;
        MainWindow::RepaintGraph();
    }
    // Calls made while the base class is being constructed do not reach the override, so the tests
    // compare against a count taken just before the command rather than against zero.
    int repaints = 0;
};

class PrintCommands : public ::testing::Test {
protected:
    ScratchDirectory scratch;
    FakeModules modules;
    ScriptedDesktop desktop;
    // Declared last because it is built from the modules and the desktop; it is also destroyed
    // before them.
    RepaintCountingWindow window{modules.Modules(), desktop};

    // Prints to `path` as a PDF at 300 dpi, the selection only if asked.
    void PrintTo(const fs::path& path, bool selection = false)
    {
        // Both values are captured by copy: the factory runs in a later Dispatch, when a temporary
        // passed as the path is already gone.
        desktop.printerFactory = [path, selection] {
            auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setResolution(300);
            printer->setOutputFileName(QString::fromStdString(path.string()));
            if (selection)
                printer->setPrintRange(QPrinter::Selection);
            return printer;
        };
    }

    void FillPageDialog(std::array<const char*, 4> entries, const char* button)
    {
        // The entries go in order to the fields named 101 to 104, so the fourth, at i = 3, lands
        // in 104. The fields and the button must exist under these names, as the pointers found
        // are used directly.
        desktop.dialogSteps.push_back([entries, button](QDialog& dialog) {
            for (int i = 0; i < 4; ++i)
                dialog.findChild<QLineEdit*>(QString::number(101 + i))->setText(entries[std::size_t(i)]);
            dialog.findChild<QPushButton*>(button)->click();
        });
    }
};

TEST_F(PrintCommands, PageSetupKeepsSizesBelowOneCentimetreAndTakesAnyMargin)
{
    const int repaintsBefore = window.repaints;
    // Width 0.5 is refused and stays 16, height 20 is taken, "abc" reads as a left margin of 0,
    // and the top margin accepts -1.
    FillPageDialog({"0.5", "20", "abc", "-1"}, "1");
    window.Dispatch(CM_PAGE_SETUP);
    const auto dialogs = desktop.CallsOf(CallKind::Dialog);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].dialogName, "PAGE_SETUP");
    const PageSettings& page = window.Configuration().Settings().PageSettings;
    EXPECT_EQ(page.FrameWidth, R6(16));
    EXPECT_EQ(page.FrameHeight, R6(20));
    EXPECT_EQ(page.MarginLeft, R6(0));
    EXPECT_EQ(page.MarginTop, R6(-1));
    // Neither a repaint nor a change of what Config write stores.
    EXPECT_EQ(window.repaints, repaintsBefore);
    // The settings in use now hold 20, while the saved copy still has 24.
    EXPECT_EQ(window.Configuration().Config().SavedSettings.PageSettings.FrameHeight, R6(24));
    EXPECT_TRUE(desktop.CallsOf(CallKind::MessageBox).empty());
}

TEST_F(PrintCommands, PageSetupCancelledAfterAFontWasChosenChangesNothing)
{
    desktop.fontAnswers = {QFont("DejaVu Sans")};
    desktop.colourAnswers = {QColor(255, 0, 0)};
    // The font and the text colour are chosen and a width typed before button 2 cancels, so any
    // edit made straight to the settings would show below.
    desktop.dialogSteps.push_back([](QDialog& dialog) {
        dialog.findChild<QPushButton*>("105")->click();
        dialog.findChild<QLineEdit*>("101")->setText("10");
        dialog.findChild<QPushButton*>("2")->click();
    });
    window.Dispatch(CM_PAGE_SETUP);
    // Shows that the font chooser really opened; otherwise the unchanged values would prove
    // nothing.
    ASSERT_EQ(desktop.CallsOf(CallKind::ChooseFont).size(), 1u);
    const PageSettings& page = window.Configuration().Settings().PageSettings;
    EXPECT_EQ(page.PrintFont.FaceName.Text(), "Times New Roman");
    EXPECT_EQ(page.TextColor, kBlack);
    EXPECT_EQ(page.FrameWidth, R6(16));
}

TEST_F(PrintCommands, PrintWritesTheReportOnOnePageAndClearsTheStatusCell)
{
    std::vector<SamplePoint> samples;
    // 51 samples, from (0, -1) at i = 0 to (100, 1) at i = 50.
    for (int i = 0; i <= 50; ++i)
        samples.push_back({R6(i * 2), R6((i - 25) / 25.0L)});
    SetUpLoaded(window.Document(), samples, "abc.qrv");
    const fs::path pdf = scratch.Path() / "report.pdf";
    PrintTo(pdf);
    const int repaintsBefore = window.repaints;

    window.Dispatch(CM_PRINT);

    const auto prints = desktop.CallsOf(CallKind::Print);
    ASSERT_EQ(prints.size(), 1u);
    EXPECT_EQ(prints[0].owner, &window);
    EXPECT_EQ(window.repaints, repaintsBefore + 1);
    // The status text and the wait cursor must both be gone once the command returns.
    EXPECT_EQ(window.StatusCell(901)->text(), "");
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(desktop.CallsOf(CallKind::MessageBox).empty());

    const std::vector<std::uint8_t> bytes = scratch.Read("report.pdf");
    ASSERT_GT(bytes.size(), 1000u);
    const QByteArray text(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    EXPECT_TRUE(text.startsWith("%PDF"));
    // One page object.
    qsizetype pages = 0;
    // The excluded "s" keeps the page tree's /Pages entry out of the count. Latin-1 turns each
    // byte into one character, so binary streams in the PDF do not upset the search.
    QRegularExpression page(R"(/Type\s*/Page[^s])");
    for (auto it = page.globalMatch(QString::fromLatin1(text)); it.hasNext(); it.next())
        ++pages;
    EXPECT_EQ(pages, 1);
}

TEST_F(PrintCommands, ACancelledPrintDialogDoesNothing)
{
    // A planted text tells a cell left alone from one that was cleared.
    window.StatusCell(901)->setText("x");
    const int repaintsBefore = window.repaints;
    window.Dispatch(CM_PRINT);  // no printer: the dialog was cancelled
    EXPECT_EQ(desktop.CallsOf(CallKind::Print).size(), 1u);
    // The print request is the only desktop call, so no message followed the cancel.
    EXPECT_EQ(desktop.calls.size(), 1u);
    EXPECT_EQ(window.repaints, repaintsBefore);
    EXPECT_EQ(window.StatusCell(901)->text(), "x");
}

TEST_F(PrintCommands, APrinterThatCannotStartTheDocumentIsReported)
{
    // The directory is never created, so the PDF file cannot be opened for writing.
    PrintTo(scratch.Path() / "missing" / "report.pdf");
    window.Dispatch(CM_PRINT);
    const auto boxes = desktop.CallsOf(CallKind::MessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Cannot print the report.");
    EXPECT_EQ(boxes[0].caption, "Quorvane");
    EXPECT_EQ(boxes[0].icon, MessageIcon::Exclamation);
    // The failure path has to clean up just as a successful print does.
    EXPECT_EQ(window.StatusCell(901)->text(), "");
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(fs::exists(scratch.Path() / "missing"));
}

}  // namespace
