/*
 * Renders the report into an in-memory PDF by running PaintReport on a QPdfWriter, and derives a
 * file name to go with it. The nested scopes fix the order of closing: the device context goes
 * first, then painting ends, then the writer is destroyed, and only then is the buffer closed and
 * its bytes returned.
 */
#include "print/report_pdf.h"

#include "platform/paint_surface.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

#include <filesystem>

QByteArray ReportPdf(const ReportInputs& inputs, const SampleSeries& series, const QString& creator)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly))
        return {};
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(QString::fromLatin1(kReportTitle));
        writer.setCreator(creator);
        writer.setResolution(kReportPdfResolution);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageOrientation(QPageLayout::Portrait);
        DeviceSurface surface(writer);
        bool stateLost = false;
        if (!surface.PainterFor(nullptr, stateLost))
            return {};
        {
            DeviceContext dc(surface);
            PaintReport(dc, inputs, series, false);
        }
        // Ending the painter ends the document with its one page.
        surface.EndPainting();
    }
    buffer.close();
    return bytes;
}

std::string ReportPdfFileName(bool untitled, const std::string& dataFileName)
{
    const std::filesystem::path name = std::filesystem::path(dataFileName).filename();
    if (untitled || name.empty())
        return "report.pdf";
    // Only the last extension is replaced, so "run.1.dat" becomes "run.1.pdf", and a name without
    // one gains ".pdf".
    return std::filesystem::path(name).replace_extension(".pdf").string();
}
