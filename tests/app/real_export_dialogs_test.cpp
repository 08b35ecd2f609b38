// The report and the graph without a printer through Qt's real dialogs, as
// an operator works them: the file chooser (its offered name, the filter
// picked in its list, a name typed, Return) and the print preview.

#include "app/command_ids.h"
#include "app/main_window.h"
#include "files/configuration.h"
#include "export_choices.h"
#include "file_chooser_steps.h"
#include "modal_script.h"
#include "platform/program_settings.h"
#include "platform/qt_desktop.h"
#include "testsupport/document_edits.h"
#include "testsupport/fake_modules.h"
#include "testsupport/pdf_reading.h"
#include "testsupport/real6_literals.h"
#include "testsupport/scratch_directory.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QSvgRenderer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

QLineEdit& NameField(QFileDialog& dialog)
{
    return *dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}

class RealExportDialogs : public ::testing::Test {
protected:
    RealExportDialogs()
    {
        ForgetExportChoices();
        window.resize(800, 600);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        SetUpMeasured(window.Document(), {{R6(5), R6(0.1L)}, {R6(30), R6(-0.3L)}, {R6(60), R6(0.5L)}});
        SetUpHeader(window.Document(), [](MeasurementHeader& header) { header.NameText.SetText("Real run"); });
    }
    ~RealExportDialogs() override { ForgetExportChoices(); }

    ScratchDirectory scratch;
    FakeModules modules;
    QtDesktop desktop;
    MainWindow window{modules.Modules(), desktop};
};

TEST_F(RealExportDialogs, ThePdfChooserOffersReportPdfAndWritesTheNameTyped)
{
    ModalScript script;
    script.Then<QFileDialog>([this](QFileDialog& dialog) {
        EXPECT_EQ(fs::path(dialog.directory().absolutePath().toStdString()), scratch.Path());
        EXPECT_EQ(NameField(dialog).text(), "report.pdf");
        EXPECT_EQ(dialog.selectedNameFilter(), "PDF document (*.pdf)");
        TypeNameAndConfirm(dialog, "made");
    });
    window.Dispatch(CM_EXPORT_PDF);
    EXPECT_TRUE(script.Finished());

    const fs::path pdf = scratch / "made.pdf";
    EXPECT_EQ(PdfInfoField(pdf, "Pages"), "1");
    EXPECT_TRUE(PdfTextLines(pdf).contains("Name: Real run"));
    EXPECT_EQ(window.windowTitle(), "Quorvane");
    EXPECT_TRUE(window.Document().Untitled());
}

TEST_F(RealExportDialogs, ThePictureChooserAddsTheExtensionOfTheFilterPicked)
{
    ModalScript script;
    script.Then<QFileDialog>([](QFileDialog& dialog) {
        auto& filters = *dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        EXPECT_EQ(filters.count(), 3);
        EXPECT_EQ(NameField(dialog).text(), "graph");
        QTest::keyClick(&filters, Qt::Key_Down);
        EXPECT_EQ(dialog.selectedNameFilter(), "SVG image (*.svg)");
        TypeNameAndConfirm(dialog, "picture");
    });
    window.Dispatch(CM_EXPORT_GRAPH_PICTURE);
    EXPECT_TRUE(script.Finished());

    ASSERT_TRUE(fs::exists(scratch / "picture.svg"));
    EXPECT_FALSE(fs::exists(scratch / "picture.png"));
    QSvgRenderer renderer(QString::fromStdString((scratch / "picture.svg").string()));
    EXPECT_TRUE(renderer.isValid());
    EXPECT_EQ(renderer.viewBox(), QRect(QPoint(0, 0), window.Client().size()));

    // The chooser opens with the SVG filter the next time.
    ModalScript again;
    again.Then<QFileDialog>([](QFileDialog& dialog) {
        EXPECT_EQ(dialog.selectedNameFilter(), "SVG image (*.svg)");
        dialog.reject();
    });
    window.Dispatch(CM_EXPORT_GRAPH_PICTURE);
    EXPECT_TRUE(again.Finished());
}

// The widths of the runs of drawn (not white) pixels along row y of the
// page shown in `image`, from its first white pixel to its last.
std::vector<int> LineRuns(const QImage& image, int y)
{
    int first = 0;
    int last = image.width() - 1;
    while (first < last && image.pixel(first, y) != qRgb(255, 255, 255))
        ++first;
    while (last > first && image.pixel(last, y) != qRgb(255, 255, 255))
        --last;
    std::vector<int> runs;
    int run = 0;
    for (int x = first; x <= last; ++x) {
        if (qGray(image.pixel(x, y)) < 224) {
            ++run;
        } else if (run > 0) {
            runs.push_back(run);
            run = 0;
        }
    }
    return runs;
}

TEST_F(RealExportDialogs, ThePrintPreviewShowsOnePageWithLinesScaledAsThePage)
{
    int pages = -1;
    std::vector<int> runs;
    ModalScript script;
    script.Then<QPrintPreviewDialog>([&](QPrintPreviewDialog& dialog) {
        auto* preview = dialog.findChild<QPrintPreviewWidget*>();
        ASSERT_NE(preview, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([preview] { return preview->pageCount() > 0; }));
        pages = preview->pageCount();
        dialog.resize(500, 600);
        preview->fitInView();
        QApplication::processEvents();
        // A row through the text block: the frame's two sides.
        const QImage shot = preview->grab().toImage();
        runs = LineRuns(shot, shot.height() * 2 / 5);
        dialog.reject();
    });
    window.Dispatch(CM_PRINT_PREVIEW);
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(pages, 1);
    // The page is shown at a fraction of its 1200 dpi: its lines of 4
    // printer dots are at most a screen pixel or two wide, not 4 pixels.
    ASSERT_GE(runs.size(), 2u);
    for (int width : runs)
        EXPECT_LE(width, 2);
}

}  // namespace
