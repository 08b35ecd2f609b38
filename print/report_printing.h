#pragma once
// The Print command's job on the printer the print dialog gave: one document
// named "Quorvane" with the report as its one page.

#include "print/report_painter.h"

class QPrinter;

// Prints the report, of the samples of the dialog's selection only when its
// print range says so. False when the printer's document could not begin:
// nothing was printed.
bool PrintReportPage(QPrinter& printer, const ReportInputs& inputs, const SampleSeries& series);
