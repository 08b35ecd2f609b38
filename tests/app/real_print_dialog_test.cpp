// Print through Qt's real print dialog: a PDF file as target, so that a
// machine without a printer can make the report, and the dialog's rules
// (the last target offered again, the selection, no page numbers).

#include "app/command_ids.h"
#include "testsupport/fake_modules.h"
#include "app/main_window.h"
#include "modal_script.h"
#include "platform/qt_desktop.h"
#include "testsupport/scratch_directory.h"
#include "testsupport/real6_literals.h"
#include "testsupport/document_edits.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// The search by findText and the later check of the remembered target both compare this text
// whole, so an entry worded differently would not match.
const QString kPdfTarget = QStringLiteral("Print to File (PDF)");

// Page objects of a PDF file ("/Type /Page", not "/Type /Pages").
int PageCount(const std::vector<std::uint8_t>& bytes)
{
    // Latin-1 turns each byte into one character, so compressed streams in the file cannot upset
    // the conversion. The length is passed because the data may hold zero bytes.
    const QString text = QString::fromLatin1(reinterpret_cast<const char*>(bytes.data()),
                                             qsizetype(bytes.size()));
    // The gap between the two names may be empty, so "/Type/Page" counts as well as "/Type /Page".
    const QRegularExpression page(R"(/Type\s*/Page(?!s))");
    int pages = 0;
    for (auto it = page.globalMatch(text); it.hasNext(); it.next())
        ++pages;
    return pages;
}

bool StartsWithPdfMark(const std::vector<std::uint8_t>& bytes)
{
    // The size is tested first, so that begin() + 4 cannot run past the end of an empty or cut-off
    // file.
    return bytes.size() > 4 && std::string(bytes.begin(), bytes.begin() + 4) == "%PDF";
}

// Gives each test a window on Qt's own dialogs with a measurement already loaded, so that Print
// has a curve to put in the report. The window is declared last because it is built from the
// modules and the desktop and has to be destroyed before them.
class RealPrintDialog : public ::testing::Test {
protected:
    RealPrintDialog()
    {
        std::vector<SamplePoint> samples;
        // 51 samples along a straight line: i = 0 gives time 0 and -1, i = 50 gives time 100 and
        // +1.
        for (int i = 0; i <= 50; ++i)
            samples.push_back({R6(i * 2), R6((i - 25) / 25.0L)});
        SetUpLoaded(window.Document(), samples);
    }

    // Found by the object name inside Qt's own dialog form, so this works with Qt's widget dialog
    // and not with a native one.
    QComboBox& Targets(QPrintDialog& dialog)
    {
        return *dialog.findChild<QComboBox*>(QStringLiteral("printers"));
    }
    QLineEdit& OutputName(QPrintDialog& dialog)
    {
        return *dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    }

    ScratchDirectory scratch;
    FakeModules modules;
    QtDesktop desktop;
    MainWindow window{modules.Modules(), desktop};
};

TEST_F(RealPrintDialog, APdfFileChosenAsTargetReceivesTheOnePageReport)
{
    const QString pdf = QString::fromStdString((scratch.Path() / "report.pdf").string());
    {
        // The script is ready before the Dispatch because the dialog is modal: the lambda runs
        // while Dispatch is still waiting for the dialog to close.
        ModalScript script;
        script.Then<QPrintDialog>([&](QPrintDialog& dialog) {
            EXPECT_TRUE(dialog.testOption(QAbstractPrintDialog::PrintSelection));
            EXPECT_FALSE(dialog.testOption(QAbstractPrintDialog::PrintPageRange));
            const int entry = Targets(dialog).findText(kPdfTarget);
            ASSERT_GE(entry, 0);
            Targets(dialog).setCurrentIndex(entry);
            // The name goes in after the target, so that a change of target cannot overwrite it.
            OutputName(dialog).setText(pdf);
            dialog.accept();
        });
        window.Dispatch(CM_PRINT);
        EXPECT_TRUE(script.Finished());
    }
    const std::vector<std::uint8_t> report = scratch.Read("report.pdf");
    EXPECT_TRUE(StartsWithPdfMark(report));
    EXPECT_EQ(PageCount(report), 1);
    EXPECT_EQ(window.StatusCell(901)->text(), "");

    // The next Print offers the same file again; OK prints to it.
    fs::remove(scratch.Path() / "report.pdf");
    {
        ModalScript script;
        script.Then<QPrintDialog>([&](QPrintDialog& dialog) {
            // Nothing is set here; target and name have to come from the first print.
            EXPECT_EQ(Targets(dialog).currentText(), kPdfTarget);
            EXPECT_EQ(OutputName(dialog).text(), pdf);
            dialog.accept();
        });
        window.Dispatch(CM_PRINT);
        EXPECT_TRUE(script.Finished());
    }
    // The first report was removed, so these bytes can only come from the second print.
    const std::vector<std::uint8_t> again = scratch.Read("report.pdf");
    EXPECT_TRUE(StartsWithPdfMark(again));
    EXPECT_EQ(PageCount(again), 1);
}

TEST_F(RealPrintDialog, ACancelledDialogWritesNothing)
{
    ModalScript script;
    script.Then<QPrintDialog>([&](QPrintDialog& dialog) {
        // A complete choice is made before the cancel, so that the missing file is due to the
        // reject and not to a missing target or name.
        Targets(dialog).setCurrentIndex(Targets(dialog).findText(kPdfTarget));
        OutputName(dialog).setText(QString::fromStdString((scratch.Path() / "report.pdf").string()));
        dialog.reject();
    });
    window.Dispatch(CM_PRINT);
    EXPECT_TRUE(script.Finished());
    EXPECT_FALSE(fs::exists(scratch.Path() / "report.pdf"));
}

}  // namespace
