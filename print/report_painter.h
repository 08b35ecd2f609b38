#pragma once
// The printed report drawn on any device context: a printer for the Print
// command, a plain image at printer resolution for a preview or a test. All
// coordinates are device units of the context.

#include "platform/device_context.h"
#include "print/report_layout.h"
#include "core/sample_series.h"

#include <QColor>
#include <QFont>

#include <array>
#include <string>

struct ReportInputs {
    PageSettings Page;
    AxisRange TimeAxis;
    AxisRange PotentialAxis;
    ReportDocument Document;
};

// The width of the report's pens in device pixels: Round(dpi / 300), at
// least 1, so that lines are as thick on paper at any resolution as one
// pixel at 300 dpi. The higher of the two resolutions counts.
int ReportPenWidth(int logPixelsX, int logPixelsY);

// The print font at the context's resolution.
QFont ReportFont(const FontDescription& printFont, int logPixelsY);

// The frame, title line, middle line, zero lines and tick marks, in black.
void DrawReportFrame(DeviceContext& dc, const FrameRect& r, const AxisRange& timeAxis,
                     const AxisRange& potentialAxis);
// The title centred in its band and the fifteen lines (UTF-8, as
// BuildReportLine gives them), cut at the frame.
void DrawReportText(DeviceContext& dc, const FrameRect& r, const QFont& font, QColor textColour,
                    const std::array<std::string, kReportLineCount>& lines);
// Every sample joined in order, clipped to the graph area.
void DrawReportCurve(DeviceContext& dc, const FrameRect& r, const AxisRange& timeAxis,
                     const AxisRange& potentialAxis, const SampleSeries& series,
                     QColor lineColour);

// The whole report on the page of `dc`, or only its curve when
// `selectionOnly`. Returns the frame it used.
FrameRect PaintReport(DeviceContext& dc, const ReportInputs& inputs, const SampleSeries& series,
                      bool selectionOnly);

QColor ReportColour(Colour colour);
