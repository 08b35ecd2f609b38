// The report sent to a printer, without a window: one page when the
// printer's document begins, nothing and false when it cannot.

#include "print/report_printing.h"

#include "testsupport/scratch_directory.h"

#include <QPrinter>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Prints a default report through a QPrinter that writes a PDF file, so no device is needed, and
// looks at what is left on disk. PdfPrinter only configures the printer; the path given to it
// decides whether the document can begin.
std::unique_ptr<QPrinter> PdfPrinter(const fs::path& path)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setResolution(300);
    printer->setOutputFileName(QString::fromStdString(path.string()));
    return printer;
}

TEST(ReportPrinting, TheReportIsOnePageOfItsOwnDocument)
{
    ScratchDirectory scratch;
    SampleSeries series;
    series.Append(SamplePoint{});
    const std::unique_ptr<QPrinter> printer = PdfPrinter(scratch / "report.pdf");
    EXPECT_TRUE(PrintReportPage(*printer, ReportInputs{}, series));

    const std::vector<std::uint8_t> bytes = scratch.Read("report.pdf");
    // Latin-1 turns each byte into one character, and the explicit size keeps zero bytes from
    // ending the text early.
    const QString text = QString::fromLatin1(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    ASSERT_TRUE(text.startsWith("%PDF"));
    qsizetype pages = 0;
    // The last character class keeps out "/Type /Pages", the page tree's node.
    for (auto it = QRegularExpression(R"(/Type\s*/Page[^s])").globalMatch(text); it.hasNext(); it.next())
        ++pages;
    EXPECT_EQ(pages, 1);
}

TEST(ReportPrinting, APrinterWhoseDocumentCannotBeginPrintsNothing)
{
    ScratchDirectory scratch;
    // Nobody creates the directory "missing", so the output file can't be opened.
    const std::unique_ptr<QPrinter> printer = PdfPrinter(scratch / "missing" / "report.pdf");
    EXPECT_FALSE(PrintReportPage(*printer, ReportInputs{}, SampleSeries{}));
    EXPECT_TRUE(scratch.Entries().empty());
}

}  // namespace
