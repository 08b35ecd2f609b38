/*
 * Paints the report in layers on a device context. PaintReport computes the frame rectangle once
 * and passes it to the frame, the text and the curve, so that all three agree on the position. The
 * frame has to come first because its rectangle is drawn with a white brush, and the curve last
 * because its clip is the narrowest. The frame and curve steps put back the pens and brushes they
 * replace, but the font, text colour and clip stay set on the context afterwards.
 */
#include "print/report_painter.h"

#include "print/font_conversion.h"
#include "core/rounding.h"

#include <algorithm>

int ReportPenWidth(int logPixelsX, int logPixelsY)
{
    const long double dpi = std::max(logPixelsX, logPixelsY);
    // 1200 dpi gives 4 pixels and 600 dpi gives 2, while 96 dpi rounds to 0 and is raised to 1.
    return std::max(1, RoundToInt32(dpi / 300));
}

QColor ReportColour(Colour colour)
{
    return QColor(colour.Red, colour.Green, colour.Blue);
}

QFont ReportFont(const FontDescription& printFont, int logPixelsY)
{
    // The stored height is for the screen; on paper it counts in hundredths
    // of an inch.
    FontDescription scaled = printFont;
    // Scaling keeps the sign, which tells FontFromDescription whether the height means the
    // character or the cell: -10 at 600 dpi becomes -60. Only the copy changes, so the page
    // settings keep the stored height.
    scaled.Height = ReportFontHeight(printFont.Height, logPixelsY);
    return FontFromDescription(scaled);
}

void DrawReportFrame(DeviceContext& dc, const FrameRect& r, const AxisRange& timeAxis,
                     const AxisRange& potentialAxis)
{
    const ReportFrameGeometry g = ComputeReportFrame(r, timeAxis, potentialAxis);
    const Pen oldPen = dc.SelectPen(
        CreatePen(PS_SOLID, ReportPenWidth(dc.LogPixelsX(), dc.LogPixelsY()), Qt::black));
    const Brush oldBrush = dc.SelectBrush(CreateSolidBrush(Qt::white));

    // Drawn before any line, as its white filling would cover what is already inside the frame.
    dc.Rectangle(r.Left, r.Top, r.Right, r.Bottom);
    const int y1 = TitleBandBottom(r);
    dc.MoveTo(r.Left, y1);
    dc.LineTo(r.Right, y1);
    dc.MoveTo(r.Right, g.MiddleY);
    dc.LineTo(r.Left, g.MiddleY);
    if (g.PotentialZeroY) {
        dc.MoveTo(r.Left, *g.PotentialZeroY);
        dc.LineTo(r.Right, *g.PotentialZeroY);
    }
    if (g.TimeZeroX) {
        dc.MoveTo(*g.TimeZeroX, r.Bottom);
        dc.LineTo(*g.TimeZeroX, g.MiddleY);
    }

    for (int k = 0; k < kReportTickCount; ++k) {
        const int xk = g.TickXs[std::size_t(k)];
        const int yk = g.TickYs[std::size_t(k)];
        // The marks point into the graph area: down from the middle line and up from the bottom,
        // as y grows downwards. Those on a zero line reach to both sides of it.
        dc.MoveTo(xk, g.MiddleY);
        dc.LineTo(xk, g.MiddleY + g.TickY);
        dc.MoveTo(xk, r.Bottom);
        dc.LineTo(xk, r.Bottom - g.TickY);
        if (g.PotentialZeroY) {
            dc.MoveTo(xk, *g.PotentialZeroY - g.TickY);
            dc.LineTo(xk, *g.PotentialZeroY + g.TickY);
        }
        dc.MoveTo(r.Left, yk);
        dc.LineTo(r.Left + g.TickX, yk);
        dc.MoveTo(r.Right, yk);
        dc.LineTo(r.Right - g.TickX, yk);
        if (g.TimeZeroX) {
            dc.MoveTo(*g.TimeZeroX - g.TickX, yk);
            dc.LineTo(*g.TimeZeroX + g.TickX, yk);
        }
    }

    dc.SelectBrush(oldBrush);
    dc.SelectPen(oldPen);
}

void DrawReportText(DeviceContext& dc, const FrameRect& r, const QFont& font, QColor textColour,
                    const std::array<std::string, kReportLineCount>& lines)
{
    dc.SelectFont(font);
    dc.SetTextColor(textColour);
    dc.DrawText(kReportTitle, GdiRect{r.Left, r.Top, r.Right, TitleBandBottom(r)},
                DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    // This clip is not undone on return. The curve's clip lies within the frame, so narrowing
    // further from here still leaves it the whole graph area.
    dc.IntersectClipRect(r.Left, r.Top, r.Right, r.Bottom);
    for (int i = 0; i < kReportLineCount; ++i)
        dc.TextOut(ReportTextLeft(r), ReportLineTop(r, i), QString::fromStdString(lines[std::size_t(i)]));
}

void DrawReportCurve(DeviceContext& dc, const FrameRect& r, const AxisRange& timeAxis,
                     const AxisRange& potentialAxis, const SampleSeries& series,
                     QColor lineColour)
{
    const ReportCurveMapping m = ComputeReportCurveMapping(r, timeAxis, potentialAxis);
    dc.IntersectClipRect(r.Left, MiddleLine(r), r.Right, r.Bottom);
    const Pen oldPen = dc.SelectPen(
        CreatePen(PS_SOLID, ReportPenWidth(dc.LogPixelsX(), dc.LogPixelsY()), lineColour));
    // The first sample only sets the starting point, so that no line leads in from an earlier
    // position. An empty series draws nothing, and a single sample gives no line.
    bool first = true;
    // Samples beyond the axes are drawn too; the clip cuts them off.
    for (const SamplePoint& p : series) {
        const int x = m.X(p.Time.Value());
        const int y = m.Y(p.Potential.Value());
        if (first)
            dc.MoveTo(x, y);
        else
            dc.LineTo(x, y);
        first = false;
    }
    dc.SelectPen(oldPen);
}

FrameRect PaintReport(DeviceContext& dc, const ReportInputs& inputs, const SampleSeries& series,
                      bool selectionOnly)
{
    const PageSettings& page = inputs.Page;
    // The frame is computed even when only the curve is wanted, which puts the curve exactly where
    // the full report would have it.
    const FrameRect r = ReportFrameRect(page, dc.LogPixelsX(), dc.LogPixelsY());
    if (!selectionOnly) {
        DrawReportFrame(dc, r, inputs.TimeAxis, inputs.PotentialAxis);
        std::array<std::string, kReportLineCount> lines;
        for (int i = 0; i < kReportLineCount; ++i)
            lines[std::size_t(i)] = BuildReportLine(i, inputs.Document);
        DrawReportText(dc, r, ReportFont(page.PrintFont, dc.LogPixelsY()),
                       ReportColour(page.TextColor), lines);
    }
    DrawReportCurve(dc, r, inputs.TimeAxis, inputs.PotentialAxis, series,
                    ReportColour(page.PrintLineColor));
    return r;
}
