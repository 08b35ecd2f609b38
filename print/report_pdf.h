#pragma once
// The report as a PDF document, without a printer: the same one page the
// Print command prints, on an A4 page with the margins of Qt's PDF printer,
// so that it matches a report printed to a PDF file.

#include "print/report_painter.h"

#include <QByteArray>
#include <QString>

#include <string>

// Dots per inch of the PDF's drawing, as the print dialog's PDF printer.
inline constexpr int kReportPdfResolution = 1200;

// The PDF's bytes: titled "Quorvane", made by `creator`, its texts kept as
// text. Empty when the document could not be drawn.
QByteArray ReportPdf(const ReportInputs& inputs, const SampleSeries& series, const QString& creator);

// The name the PDF chooser offers: the data file's name (without its
// directory) with the extension .pdf, or "report.pdf" for an untitled
// measurement.
std::string ReportPdfFileName(bool untitled, const std::string& dataFileName);
