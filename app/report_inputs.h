#pragma once
// What the printed report of the main window's current document shows: the
// page settings, the axes, the header and the file name as the caption
// shows it.

#include "print/report_painter.h"

class MainWindow;

ReportInputs CurrentReport(MainWindow& window);
