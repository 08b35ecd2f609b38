// The report and the graph without a printer, through the scripted desktop:
// Export PDF report (1021), Export graph picture (1022), Print preview (1023)
// and Copy graph (1024, Ctrl+C). None changes the document, its name, the
// caption or the directory the data files go to.

#include "app/command_ids.h"
#include "app/main_window.h"
#include "export_choices.h"
#include "files/configuration.h"
#include "graph/graph_view.h"
#include "platform/program_settings.h"
#include "platform/system_colours.h"
#include "testsupport/document_edits.h"
#include "testsupport/fake_modules.h"
#include "testsupport/pdf_reading.h"
#include "testsupport/real6_literals.h"
#include "testsupport/scratch_directory.h"
#include "testsupport/scripted_desktop.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QTest>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <vector>

namespace {

using CallKind = ScriptedDesktop::CallKind;
namespace fs = std::filesystem;

// Runs the export, preview and copy commands of a real MainWindow whose choosers, message boxes
// and preview are played by a ScriptedDesktop, then checks what was asked for and what came out. A
// test fills the document, queues the chooser's answer, dispatches the command, and reads the
// recorded calls and the files in the scratch directory. The answer has to be queued first,
// because a chooser that finds none counts as cancelled. Expected pictures are taken from the
// window's own surface, and a snapshot before the command is compared with one after it to show
// that the document, caption and directories stayed put.
const QRgb kLine = qRgb(255, 0, 0);

class ExportCommands : public ::testing::Test {
protected:
    ExportCommands()
    {
        // The members, window included, are already built when this body runs, so the choices are
        // cleared after the window's construction but before the first command.
        ForgetExportChoices();
        // A fixed size keeps the plot's place the same in each test and makes the window wide
        // enough to reach the strip from column 570 on that SurfaceWithoutToolbarStrip() repaints.
        window.resize(900, 700);
        window.show();
        // A constructor cannot use ASSERT_TRUE, which returns from the function, so a window that
        // never appears is reported here and the test still runs.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        QApplication::processEvents();
        // The same red as kLine and as the "#ff0000" looked for in the SVG; the tests find the
        // curve by this colour, so the three must change together. The pen is made after the
        // colour is set.
        window.Configuration().Settings().GraphSettings.LineColor = Colour::Rgb(255, 0, 0);
        window.CreateCurvePen();
    }
    // Clears the stored choices again so that they do not reach a later test using the same
    // program settings.
    ~ExportCommands() override { ForgetExportChoices(); }

    // A loaded measurement with a description, the graph drawn anew.
    void Load(const std::string& name = "abc.qrv")
    {
        std::vector<SamplePoint> samples;
        // Gives 61 samples from 0 to 90 s in a sawtooth between -0.75 and 0.75 V: i = 0 is (0,
        // -0.75), i = 6 is (9, 0.75), and i = 7 drops back to (10.5, -0.75). The divisor is a long
        // double, so the quarters survive.
        for (int i = 0; i <= 60; ++i)
            samples.push_back({R6(i * 1.5L), R6((i % 7 - 3) / 4.0L)});
        SetUpHeader(window.Document(), [](MeasurementHeader& header) {
            header.NameText.SetText("Zinc electrode");
            header.TimeMaxText.SetText("100 s");
        });
        SetUpLoaded(window.Document(), samples, name);
        // The document is filled directly and not through the Open command, so the caption that
        // goes with a loaded file has to be set by hand.
        window.SetCaption(QStringLiteral("Quorvane - [%1]").arg(QString::fromStdString(name)));
        window.RepaintGraph();
    }

    // Queues the choice for the next save chooser. The filter counts from 1: for pictures 1 is
    // PNG, 2 is SVG and 3 is PNG at twice the size.
    void Answer(const fs::path& path, int filter = 1)
    {
        desktop.fileAnswers.push_back(FileDialogChoice{QString::fromStdString(path.string()), filter});
    }

    // What a command must leave as it was.
    struct Kept {
        std::string fileName;
        bool modified;
        QString caption;
        // The process's working directory; the next field is the one held in the settings. Either
        // could move without the other, so both are compared.
        fs::path directory;
        std::string storedDirectory;
    };
    // The braces fill Kept in the order of its fields, so a new field needs its value at the same
    // place here and its own comparison in ExpectKept().
    Kept Now()
    {
        return {window.Document().FileName(), window.Document().Modified(), window.windowTitle(),
                fs::current_path(), window.Configuration().Settings().CurrentDirectory.Text()};
    }
    // Takes a second snapshot and checks field by field with EXPECT, so one difference does not
    // hide the others.
    void ExpectKept(const Kept& before)
    {
        const Kept after = Now();
        EXPECT_EQ(after.fileName, before.fileName);
        EXPECT_EQ(after.modified, before.modified);
        EXPECT_EQ(after.caption, before.caption);
        EXPECT_EQ(after.directory, before.directory);
        EXPECT_EQ(after.storedDirectory, before.storedDirectory);
    }

    // QImage treats images of different formats as unequal, so this and ReadImage() bring both
    // sides of a comparison to RGB32.
    QImage Surface() { return window.Client().Surface().convertToFormat(QImage::Format_RGB32); }

    // The window's surface as a picture shows it: the strip right of the
    // toolbar buttons is the window's, not the graph's.
    QImage SurfaceWithoutToolbarStrip()
    {
        QImage image = Surface();
        // Repaints rows 22 to 46 from column 570 on. The upper bound is cut to the image's width
        // because setPixel() needs a coordinate inside the image.
        for (int y = 22; y < 47; ++y)
            for (int x = 570; x < std::min(1300, image.width()); ++x)
                image.setPixel(x, y, GetSysColor(COLOR_WINDOW).rgb());
        return image;
    }

    // A missing or unreadable file gives a null image, which then fails the comparison of size or
    // pixels in the calling test.
    QImage ReadImage(const fs::path& path)
    {
        QImage image(QString::fromStdString(path.string()));
        return image.convertToFormat(QImage::Format_RGB32);
    }

    ScratchDirectory scratch;
    FakeModules modules;
    ScriptedDesktop desktop;
    // Built from modules and desktop, so it must stay declared after them; it is then also
    // destroyed before them.
    MainWindow window{modules.Modules(), desktop};
};

TEST_F(ExportCommands, ThePdfReportIsOnePageWithTheDescriptionAndTheAxes)
{
    Load();
    const Kept before = Now();
    Answer(scratch / "out.pdf");

    window.Dispatch(CM_EXPORT_PDF);

    const auto choosers = desktop.CallsOf(CallKind::SaveFile);
    ASSERT_EQ(choosers.size(), 1u);
    EXPECT_EQ(choosers[0].owner, &window);
    EXPECT_EQ(choosers[0].fileRequest.filters, QStringList{"PDF document (*.pdf)"});
    EXPECT_EQ(choosers[0].fileRequest.defaultExtension, "pdf");
    // The proposed name is the document's with its extension exchanged, "abc.qrv" giving
    // "abc.pdf". The picture command proposes a bare "abc" instead, since its extension depends on
    // the filter.
    EXPECT_EQ(choosers[0].fileRequest.initialFileName, "abc.pdf");
    EXPECT_TRUE(choosers[0].fileRequest.askBeforeOverwrite);
    EXPECT_TRUE(desktop.CallsOf(CallKind::MessageBox).empty());
    ExpectKept(before);

    const fs::path pdf = scratch / "out.pdf";
    EXPECT_EQ(PdfInfoField(pdf, "Pages"), "1");
    EXPECT_EQ(PdfInfoField(pdf, "Title"), "Quorvane");
    EXPECT_TRUE(PdfInfoField(pdf, "Creator").startsWith("Quorvane ")) << PdfInfoField(pdf, "Creator").toStdString();
    const QStringList lines = PdfTextLines(pdf);
    // Load() edits only the name and the upper time limit in the header; the other limits expected
    // here are those the header has without that edit.
    for (const char* expected : {"File: abc.qrv", "Name: Zinc electrode", "X Axis: 0 .. 100 s", "Y Axis: -1 .. 1 V"})
        EXPECT_TRUE(lines.contains(QString::fromLatin1(expected)))
            << expected << " not in:\n" << lines.join('\n').toStdString();
    // Nothing is left beside it: the safe replace renamed its temporary file.
    EXPECT_EQ(scratch.Entries().size(), 1u);
}

TEST_F(ExportCommands, AnUntitledMeasurementOffersReportPdfAndTheLastDirectoryIsKept)
{
    SetUpMeasured(window.Document(), {{R6(1), R6(0.1L)}, {R6(2), R6(0.2L)}});
    fs::create_directory(scratch / "reports");
    // The file goes into a subdirectory so that the remembered directory can be told from the
    // scratch directory itself.
    Answer(scratch / "reports" / "first.pdf");
    window.Dispatch(CM_EXPORT_PDF);
    window.Dispatch(CM_EXPORT_PDF);  // cancelled

    // A cancelled chooser is recorded too, and the second request's initial directory shows what
    // the first export left behind.
    const auto choosers = desktop.CallsOf(CallKind::SaveFile);
    ASSERT_EQ(choosers.size(), 2u);
    EXPECT_EQ(choosers[0].fileRequest.initialFileName, "report.pdf");
    EXPECT_EQ(fs::path(choosers[1].fileRequest.initialDirectory.toStdString()), scratch / "reports");
    EXPECT_TRUE(fs::exists(scratch / "reports" / "first.pdf"));
    // The document is still unsaved and untitled.
    EXPECT_TRUE(window.Document().Untitled());
    EXPECT_TRUE(window.Document().Modified());
    EXPECT_EQ(window.windowTitle(), "Quorvane");
}

TEST_F(ExportCommands, AFailedWriteNamesTheFileAndTheReason)
{
    Load();
    // One case for each kind of output, since report, PNG and SVG must all report a failure in the
    // same words.
    const struct {
        CommandId command;
        const char* name;
        int filter;
    } cases[] = {
        {CM_EXPORT_PDF, "report.pdf", 1},
        {CM_EXPORT_GRAPH_PICTURE, "graph.png", 1},
        {CM_EXPORT_GRAPH_PICTURE, "graph.svg", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Forgets the previous case's calls, so that exactly one message box is expected each time
        // round.
        desktop.calls.clear();
        // The parent directory does not exist, which makes the write fail with "No such file or
        // directory"; the message names only the file, not its path.
        Answer(scratch / "missing" / c.name, c.filter);
        window.Dispatch(c.command);
        const auto boxes = desktop.CallsOf(CallKind::MessageBox);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, QStringLiteral("Cannot write the file %1: No such file or directory.").arg(c.name));
        EXPECT_EQ(boxes[0].caption, "Quorvane");
        EXPECT_EQ(boxes[0].icon, MessageIcon::Exclamation);
    }
    EXPECT_FALSE(fs::exists(scratch / "missing"));
    // A null override cursor means that no busy cursor is left set after a failure.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(ExportCommands, AnExistingFileIsReplacedWhole)
{
    Load();
    // The old content is no PDF, so a page count read afterwards can come only from the new
    // report.
    scratch.Write("old.pdf", std::vector<std::uint8_t>(100000, 'x'));
    Answer(scratch / "old.pdf");
    window.Dispatch(CM_EXPORT_PDF);
    EXPECT_EQ(PdfInfoField(scratch / "old.pdf", "Pages"), "1");
    EXPECT_EQ(scratch.Entries().size(), 1u);
}

TEST_F(ExportCommands, ThePngHoldsThePixelsOfTheWindowSurfaceWithoutTheMarks)
{
    Load();
    // Taken before a sample is selected, so that the expected picture holds no mark.
    const QImage shown = SurfaceWithoutToolbarStrip();
    // A chosen sample's cross is on the window, not in the picture.
    window.SelectSample(window.View().PlotRect().Left + 200);
    // Without a mark on the window, a picture without one would prove nothing, so the test stops
    // here if the selection failed.
    ASSERT_TRUE(window.View().Marks().FirstMarkShown);
    const Kept before = Now();
    // Read after the selection, so the comparison at the end shows that drawing the picture did
    // not disturb the cells of the chosen sample.
    const QString cells = window.StatusCell(ID_STATUS_TIME)->text();
    Answer(scratch / "graph.png", 1);

    window.Dispatch(CM_EXPORT_GRAPH_PICTURE);

    const auto choosers = desktop.CallsOf(CallKind::SaveFile);
    ASSERT_EQ(choosers.size(), 1u);
    EXPECT_EQ(choosers[0].fileRequest.filters,
              (QStringList{"PNG image (*.png)", "SVG image (*.svg)", "PNG image at twice the size (*.png)"}));
    EXPECT_EQ(choosers[0].fileRequest.filterIndex, 1);
    EXPECT_TRUE(choosers[0].fileRequest.extensionFromFilter);
    EXPECT_EQ(choosers[0].fileRequest.initialFileName, "abc");
    EXPECT_TRUE(desktop.CallsOf(CallKind::MessageBox).empty());

    const QImage picture = ReadImage(scratch / "graph.png");
    EXPECT_EQ(picture.size(), window.Client().size());
    EXPECT_EQ(picture, shown);
    // The window keeps its cross and its cells.
    EXPECT_TRUE(window.View().Marks().FirstMarkShown);
    EXPECT_EQ(window.StatusCell(ID_STATUS_TIME)->text(), cells);
    ExpectKept(before);
}

TEST_F(ExportCommands, ThePngShowsTheZoomInForce)
{
    Load();
    // Of the samples 1.5 s apart, i = 14 (21 s) to i = 26 (39 s) fall in this time range, and
    // those at -0.75 and 0.75 V lie beyond the potential limits, so the curve is cut on all sides.
    SetUpHeader(window.Document(), [](MeasurementHeader& header) {
        header.TimeMinText.SetText("20");
        header.TimeMaxText.SetText("40 s");
        header.PotentialMinText.SetText("-0.5");
        header.PotentialMaxText.SetText("0.5 V");
    });
    // The new limits reach the surface only with a repaint, and the surface is what the picture is
    // compared with.
    window.RepaintGraph();
    Answer(scratch / "zoomed", 1);
    window.Dispatch(CM_EXPORT_GRAPH_PICTURE);
    // A name without an extension gets the filter's.
    EXPECT_EQ(ReadImage(scratch / "zoomed.png"), SurfaceWithoutToolbarStrip());
}

TEST_F(ExportCommands, TheDoublePngIsTwiceTheWindowInEachDirection)
{
    Load();
    const QImage shown = SurfaceWithoutToolbarStrip();
    Answer(scratch / "fine.png", 3);
    window.Dispatch(CM_EXPORT_GRAPH_PICTURE);
    const QImage picture = ReadImage(scratch / "fine.png");
    ASSERT_EQ(picture.size(), window.Client().size() * 2);
    // Twice the pixels at twice the resolution keeps the picture's physical size equal to the
    // window's.
    EXPECT_EQ(picture.dotsPerMeterX(), shown.dotsPerMeterX() * 2);
    // The plot's frame and background lie where the window's do, twice as
    // far from the corner; the curve is there in its colour.
    const PlotRect& r = window.View().PlotRect();
    EXPECT_EQ(picture.pixel(2 * r.Left, 2 * (r.Top + 50)), qRgb(0, 0, 0));
    // The window's point (2, 2) inside the plot's corner lies at (4, 4) in the doubled picture.
    EXPECT_EQ(picture.pixel(2 * r.Left + 4, 2 * r.Top + 4), shown.pixel(r.Left + 2, r.Top + 2));
    // Counts pixels of exactly the line's colour. The limit is only a floor: it shows that a curve
    // was drawn, not where it runs.
    int curvePixels = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            curvePixels += picture.pixel(x, y) == kLine;
    EXPECT_GT(curvePixels, 1000);
}

// The SVG's drawing elements with the stroke colour that applies to each.
struct SvgElement {
    QString name;
    QString stroke;
    QString points;  // of a polyline
};

// Walks the document once and keeps a stack of strokes, one entry for each open element. Title and
// text contents go to the caller's variables when these are given; otherwise those elements are
// listed like the rest.
std::vector<SvgElement> SvgElements(const QByteArray& svg, QString* title = nullptr,
                                    QStringList* texts = nullptr)
{
    std::vector<SvgElement> elements;
    QXmlStreamReader reader(svg);
    // The empty string at the bottom stands for "no stroke set", so back() is valid even for the
    // root element.
    std::vector<QString> strokes{QString()};
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            // An element without its own stroke takes its parent's: a polyline inside a group with
            // stroke "#ff0000" is listed with "#ff0000".
            const QString stroke = reader.attributes().hasAttribute("stroke")
                                       ? reader.attributes().value("stroke").toString()
                                       : strokes.back();
            strokes.push_back(stroke);
            const QString name = reader.name().toString();
            if (name == "title" && title)
                *title = reader.readElementText();
            else if (name == "text" && texts)
                *texts << reader.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
            else
                elements.push_back({name, stroke, reader.attributes().value("points").toString()});
            // readElementText() moves the reader onto the element's end tag, which the loop's next
            // readNext() passes over. The stroke is therefore dropped here, or the stack would
            // stay one too deep.
            if (reader.isEndElement())
                strokes.pop_back();
        } else if (reader.isEndElement()) {
            strokes.pop_back();
        }
    }
    // The loop also ends at a parse error, because atEnd() is then true, so the error has to be
    // asked for separately.
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return elements;
}

TEST_F(ExportCommands, TheSvgParsesWithItsLabelsAsTextAndTheCurveAsOnePolyline)
{
    Load();
    Answer(scratch / "graph.svg", 2);
    window.Dispatch(CM_EXPORT_GRAPH_PICTURE);
    EXPECT_TRUE(desktop.CallsOf(CallKind::MessageBox).empty());
    const std::vector<std::uint8_t> bytes = scratch.Read("graph.svg");
    const QByteArray svg(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    QString title;
    QStringList texts;
    const std::vector<SvgElement> elements = SvgElements(svg, &title, &texts);
    ASSERT_FALSE(elements.empty());
    EXPECT_EQ(elements.front().name, "svg");
    EXPECT_EQ(title, "Quorvane");
    for (const char* label : {"0", "100 s", "-1", "1 V"})
        EXPECT_TRUE(texts.contains(QString::fromLatin1(label))) << label << " not in " << texts.join('|').toStdString();
    // The curve is one pen-down run: one polyline through the 60 samples
    // inside the time range (the first lies on the left edge), nothing
    // else in its colour.
    std::vector<SvgElement> curve;
    // A group may carry the curve's colour for its children but draws nothing itself, so it is not
    // counted.
    for (const SvgElement& element : elements)
        if (element.stroke == "#ff0000" && element.name != "g")
            curve.push_back(element);
    ASSERT_EQ(curve.size(), 1u);
    EXPECT_EQ(curve[0].name, "polyline");
    EXPECT_EQ(curve[0].points.split(' ', Qt::SkipEmptyParts).size(), 60);
}

TEST_F(ExportCommands, ThePictureFilterIsRememberedAlsoWhenCancelled)
{
    Load();
    // Makes the cancelled chooser report filter 2 as the one last shown.
    desktop.filterShownOnCancel = 2;
    window.Dispatch(CM_EXPORT_GRAPH_PICTURE);
    // Cleared so that the 2 in the second request can come only from what the first call stored.
    desktop.filterShownOnCancel.reset();
    window.Dispatch(CM_EXPORT_GRAPH_PICTURE);
    const auto choosers = desktop.CallsOf(CallKind::SaveFile);
    ASSERT_EQ(choosers.size(), 2u);
    EXPECT_EQ(choosers[1].fileRequest.filterIndex, 2);
    EXPECT_EQ(OpenProgramSettings()->value("GraphPicture/Filter").toInt(), 2);
    EXPECT_TRUE(scratch.Entries().empty());
}

TEST_F(ExportCommands, ThePreviewShowsTheOnePageReport)
{
    Load();
    const Kept before = Now();
    const fs::path pdf = scratch / "preview.pdf";
    // Stands in for the printer with one that writes a PDF, so the previewed pages can be read
    // like a report. The path is captured by value.
    desktop.previewPrinterFactory = [pdf] {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(QString::fromStdString(pdf.string()));
        return printer;
    };
    window.Dispatch(CM_PRINT_PREVIEW);
    const auto previews = desktop.CallsOf(CallKind::Preview);
    ASSERT_EQ(previews.size(), 1u);
    EXPECT_EQ(previews[0].owner, &window);
    EXPECT_EQ(PdfInfoField(pdf, "Pages"), "1");
    EXPECT_TRUE(PdfTextLines(pdf).contains("Name: Zinc electrode"));
    ExpectKept(before);
}

TEST_F(ExportCommands, CtrlCCopiesTheGraphButNotWhileADialogHasTheFocus)
{
    Load();
    const QImage shown = SurfaceWithoutToolbarStrip();
    window.SelectSample(window.View().PlotRect().Left + 100);
    window.activateWindow();
    // Key presses reach a window's shortcuts only while it is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // Emptied so that an image found afterwards must come from this key press.
    QGuiApplication::clipboard()->clear();

    QTest::keyClick(&window, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), shown);
    EXPECT_TRUE(window.View().Marks().FirstMarkShown);

    // In a dialog Ctrl+C is the dialog's: its edit copies its own text.
    QDialog dialog(&window);
    auto* edit = new QLineEdit(QStringLiteral("typed"), &dialog);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    edit->setFocus();
    // A line edit copies only its selection, so the text has to be selected first.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "typed");
    // The graph copied earlier is gone and was not copied again, so the main window did not act on
    // this key press.
    EXPECT_TRUE(QGuiApplication::clipboard()->image().isNull());
}

}  // namespace
