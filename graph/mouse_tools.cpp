#include "graph/mouse_tools.h"

#include "graph/sample_plotter.h"

#include <algorithm>

bool StrictlyInsidePlot(const PlotRect& rect, int x, int y)
{
    return rect.Left < x && x < rect.Right && rect.Top < y && y < rect.Bottom;
}

LeftButtonTool ChooseLeftButtonTool(const LeftButtonClick& click)
{
    if (!click.Idle || click.SampleCount == 0 || !StrictlyInsidePlot(click.Rect, click.X, click.Y))
        return LeftButtonTool::None;
    if (click.Shift && click.FirstMarkShown)
        return LeftButtonTool::EditPotential;
    if (click.Ctrl && click.SlopeAnalysisOn && click.FirstMarkShown)
        return LeftButtonTool::SlopeSecondSample;
    return LeftButtonTool::SelectSample;
}

DoubleClickArea ClassifyDoubleClick(const PlotRect& rect, int x, int y)
{
    const bool besideRows = rect.Top <= y && y <= rect.Bottom;
    const bool besideColumns = rect.Left <= x && x <= rect.Right;
    if (x < rect.Left && besideRows)
        return DoubleClickArea::PotentialAxisMargin;
    if (besideColumns && y >= rect.Bottom)
        return DoubleClickArea::TimeAxisMargin;
    if (besideColumns && besideRows)
        return DoubleClickArea::Plot;
    return DoubleClickArea::None;
}

void PrepareMarkDrawing(DeviceContext& dc, const PlotRect& rect)
{
    dc.SetROP2(R2_NOT);
    dc.IntersectClipRect(rect.Left, rect.Top, rect.Right, rect.Bottom);
}

void DrawCross(DeviceContext& dc, int x, int y)
{
    // A mark of a sample far outside the axis ranges lies far outside the
    // plot; keeping it within the drawing limits keeps its arms from
    // overflowing and still leaves it outside the clip.
    x = std::clamp(x, -kDrawingLimit, kDrawingLimit);
    y = std::clamp(y, -kDrawingLimit, kDrawingLimit);
    dc.MoveTo(x - kCrossArm, y);
    dc.LineTo(x + kCrossArm, y);
    dc.MoveTo(x, y + kCrossArm);
    dc.LineTo(x, y - kCrossArm);
}

std::string AxisValueText(long double value, const AxisRange& axis)
{
    return FormatAxisValue(value, axis) + " " + axis.UnitName;
}
