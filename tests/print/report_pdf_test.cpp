// The report as a PDF without a printer, read back with poppler's tools: one
// A4 page whose texts are text, titled and signed; and the name the chooser
// offers for it.

#include "print/report_pdf.h"

#include "core/page_settings.h"
#include "testsupport/pdf_reading.h"
#include "testsupport/real6_literals.h"
#include "testsupport/scratch_directory.h"
#include "units/axis_range.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Renders a described measurement to PDF bytes, stores them in a scratch directory and reads them
// back through poppler's command line tools. DescribedReport supplies the inputs and Written turns
// the returned bytes into a file, because the tools take a path. PdfInfoField, PdfTextLines and
// PdfToolOutput then give the document's fields, its text and the word positions to compare. The
// scratch directory has to stay in scope until the last of these calls. The test of the offered
// names works on strings alone.
ReportInputs DescribedReport()
{
    ReportInputs inputs;
    inputs.Page = DefaultPageSettings();
    MeasurementHeader& header = inputs.Document.Header;
    header = DefaultHeader();
    header.NameText.SetText("Copper in sulphate");
    header.OperatorText.SetText("Ines");
    header.TimeMinText.SetText("0");
    header.TimeMaxText.SetText("2 min");
    header.PotentialMinText.SetText("-500");
    header.PotentialMaxText.SetText("500 mV");
    // The ranges are parsed from the header's own texts, so the axis drawn and the axis text
    // printed agree. These are EXPECT checks because ASSERT can't be used in a function that
    // returns a value.
    EXPECT_TRUE(ParseTimeRange(AxisTexts::From(header.TimeMinText.Text(), header.TimeMaxText.Text()), inputs.TimeAxis));
    EXPECT_TRUE(ParsePotentialRange(AxisTexts::From(header.PotentialMinText.Text(), header.PotentialMaxText.Text()),
                                    inputs.PotentialAxis));
    inputs.Document.Untitled = false;
    inputs.Document.FileName = "cu.qrv";
    return inputs;
}

fs::path Written(const ScratchDirectory& scratch, const QByteArray& bytes)
{
    const fs::path path = scratch / "report.pdf";
    // The QFile closes when it goes out of scope on return, so the bytes are on disk before a tool
    // opens the path.
    QFile file(QString::fromStdString(path.string()));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_EQ(file.write(bytes), bytes.size());
    return path;
}

TEST(ReportPdf, OneA4PageWithTheDescriptionAndTheAxesAsText)
{
    ScratchDirectory scratch;
    SampleSeries series;
    // Forty samples from 0 s at -0.4 V to 117 s at 0.38 V, all inside the axes of 2 min and 500 mV
    // either way.
    for (int i = 0; i < 40; ++i)
        series.Append(SamplePoint{R6(i * 3), R6((i - 20) / 50.0L)});
    const fs::path pdf = Written(scratch, ReportPdf(DescribedReport(), series, "Quorvane 9.9"));

    EXPECT_EQ(PdfInfoField(pdf, "Pages"), "1");
    EXPECT_EQ(PdfInfoField(pdf, "Title"), "Quorvane");
    EXPECT_EQ(PdfInfoField(pdf, "Creator"), "Quorvane 9.9");
    EXPECT_TRUE(PdfInfoField(pdf, "Page size").contains("(A4)")) << PdfInfoField(pdf, "Page size").toStdString();

    const QStringList lines = PdfTextLines(pdf);
    for (const char* expected : {"Quorvane", "File: cu.qrv", "Name: Copper in sulphate", "Operator: Ines",
                                 "Damping: 50 %", "X Axis: 0 .. 2 min", "Y Axis: -500 .. 500 mV"})
        EXPECT_TRUE(lines.contains(QString::fromLatin1(expected)))
            << expected << " not in:\n" << lines.join('\n').toStdString();
}

// The centre of the title's word on the page, in centimetres from the
// page's left edge, as pdftotext places it.
double TitleCentreCm(const fs::path& pdf)
{
    const QString boxes = PdfToolOutput("pdftotext", {"-bbox", QString::fromStdString(pdf.string()), "-"});
    // Captures only the horizontal limits of the box. The raw string needs its own delimiter
    // because the pattern contains a bracket followed by a quote, which would end a plain one.
    const QRegularExpressionMatch word =
        QRegularExpression(R"re(<word xMin="([\d.]+)" yMin="[\d.]+" xMax="([\d.]+)"[^>]*>Quorvane</word>)re")
            .match(boxes);
    EXPECT_TRUE(word.hasMatch()) << boxes.toStdString();
    // The box is in points, 72 to the inch: a centre at 293.5 points is 10.35 cm. Without a match
    // both captures read as 0, so the caller's comparison fails too.
    return (word.captured(1).toDouble() + word.captured(2).toDouble()) / 2 / 72 * 2.54;
}

TEST(ReportPdf, TheFrameFollowsThePageSetupInsideThePdfPrintersMargin)
{
    // The title is centred in the frame, which lies at its left margin
    // from the printable area; that begins 10 points (0.353 cm) in.
    ScratchDirectory scratch;
    ReportInputs inputs = DescribedReport();
    const double pageMargin = 10.0 / 72 * 2.54;
    // 0.353 + 2 + 8 = 10.353 cm here, and 0.353 + 6 + 5 = 11.353 cm after the change below. The
    // tolerance of 0.05 cm is far smaller than the page margin, so leaving that out would show.
    EXPECT_NEAR(TitleCentreCm(Written(scratch, ReportPdf(inputs, SampleSeries{}, "Q"))),
                pageMargin + 2 + 16.0 / 2, 0.05);
    inputs.Page.MarginLeft = R6(6);
    inputs.Page.FrameWidth = R6(10);
    EXPECT_NEAR(TitleCentreCm(Written(scratch, ReportPdf(inputs, SampleSeries{}, "Q"))),
                pageMargin + 6 + 10.0 / 2, 0.05);
}

TEST(ReportPdf, TheChooserOffersTheDataFileNameWithPdf)
{
    // Untitled wins over a file name, directories are dropped, the extension is matched in either
    // case, and only the last one is replaced.
    const struct {
        bool untitled;
        const char* dataFile;
        const char* offered;
    } cases[] = {
        {true, "", "report.pdf"},
        {true, "old.qrv", "report.pdf"},
        {false, "abc.qrv", "abc.pdf"},
        {false, "sub/run 2.QRV", "run 2.pdf"},
        {false, "noext", "noext.pdf"},
        {false, "two.dots.qrv", "two.dots.pdf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReportPdfFileName(c.untitled, c.dataFile), c.offered) << c.dataFile;
}

}  // namespace
