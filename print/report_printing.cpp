#include "print/report_printing.h"

#include "platform/paint_surface.h"

#include <QPrinter>

bool PrintReportPage(QPrinter& printer, const ReportInputs& inputs, const SampleSeries& series)
{
    const bool selectionOnly = printer.printRange() == QPrinter::Selection;
    PrinterSurface surface(printer);
    // The printer's resolution is known once its document has begun.
    if (!surface.StartDoc(QString::fromLatin1(kReportTitle)))
        return false;
    {
        DeviceContext dc(surface);
        PaintReport(dc, inputs, series, selectionOnly);
    }
    // Ending the document ends its one page; a further page break would add
    // an empty page.
    surface.EndDoc();
    return true;
}
