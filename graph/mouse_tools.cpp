/*
 * Turns mouse positions on the graph into decisions and values: a click into a tool, a pixel into
 * a time or potential, a time into a sample index. TimeUnderPixel yields the time that
 * FindNearestSample searches for. The functions keep no state between calls. PrepareMarkDrawing
 * has to run on a context before DrawCross, because a cross is erased by inverting the same pixels
 * again.
 */
#include "graph/mouse_tools.h"

#include "graph/sample_plotter.h"

#include <algorithm>
#include <cmath>

bool StrictlyInsidePlot(const PlotRect& rect, int x, int y)
{
    return rect.Left < x && x < rect.Right && rect.Top < y && y < rect.Bottom;
}

LeftButtonTool ChooseLeftButtonTool(const LeftButtonClick& click)
{
    if (!click.Idle || click.SampleCount == 0 || !StrictlyInsidePlot(click.Rect, click.X, click.Y))
        return LeftButtonTool::None;
    // With Shift and Ctrl both held and a first mark shown, this test wins. Without the mark both
    // tests fail and the click selects a sample.
    if (click.Shift && click.FirstMarkShown)
        return LeftButtonTool::EditPotential;
    if (click.Ctrl && click.SlopeAnalysisOn && click.FirstMarkShown)
        return LeftButtonTool::SlopeSecondSample;
    return LeftButtonTool::SelectSample;
}

long double TimeUnderPixel(int x, const PlotRect& rect, const AxisRange& timeAxis)
{
    const long double min = timeAxis.Min.Value();
    const long double max = timeAxis.Max.Value();
    // The cast comes before the division, as an integer quotient would be 0 everywhere inside the
    // plot. With Left 70, Right 470 and an axis of 0 to 20, x = 170 gives 100 / 400 * 20 = 5.
    return min + static_cast<long double>(x - rect.Left) / (rect.Right - rect.Left) * (max - min);
}

long double PotentialUnderPixel(int y, const PlotRect& rect, const AxisRange& potentialAxis)
{
    const long double min = potentialAxis.Min.Value();
    const long double max = potentialAxis.Max.Value();
    // Rows grow downwards, so the distance is counted from Bottom: y = Bottom gives Min and y =
    // Top gives Max.
    return min + (max - min) * static_cast<long double>(rect.Bottom - y) / (rect.Bottom - rect.Top);
}

std::size_t FindNearestSample(const SampleSeries& series, long double time)
{
    const std::size_t n = series.Count();
    if (n == 0)
        return 0;
    const auto timeOf = [&series](std::size_t k) { return series.At(k).Time.Value(); };
    const long double last = static_cast<long double>(n - 1);

    constexpr int kHalvings = 14;
    long double pos = last;
    long double step = last;
    long double dir = -1;
    std::size_t k = n - 1;
    for (int i = 0; i < kHalvings; ++i) {
        // The first step always goes down from the last index. With times 0 to 4 at indices 0 to 4
        // and a wanted time of 3, the probes are 2, then 3, and then close in on 2.5.
        step /= 2;
        pos += dir * step;
        k = static_cast<std::size_t>(std::clamp<std::int32_t>(RoundToInt32(pos), 0,
                                                              static_cast<std::int32_t>(n - 1)));
        dir = timeOf(k) < time ? 1 : -1;
    }

    const long double d = std::fabs(time - timeOf(k));
    // The halving can end on either side of the wanted time, so both neighbours are compared. The
    // index tests keep k - 1 and k + 1 within the series, also when it holds one sample.
    if (k > 0 && std::fabs(time - timeOf(k - 1)) < d)
        return k - 1;
    if (k < n - 1 && std::fabs(time - timeOf(k + 1)) < d)
        return k + 1;
    return k;
}

DoubleClickArea ClassifyDoubleClick(const PlotRect& rect, int x, int y)
{
    const bool besideRows = rect.Top <= y && y <= rect.Bottom;
    const bool besideColumns = rect.Left <= x && x <= rect.Right;
    if (x < rect.Left && besideRows)
        return DoubleClickArea::PotentialAxisMargin;
    // A point both left of and below the plot satisfies neither margin test and gives None.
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
    // The lines share the pixel (x, y), so with a one-pixel pen it is inverted twice and keeps its
    // colour.
    dc.MoveTo(x - kCrossArm, y);
    dc.LineTo(x + kCrossArm, y);
    dc.MoveTo(x, y + kCrossArm);
    dc.LineTo(x, y - kCrossArm);
}

std::string AxisValueText(long double value, const AxisRange& axis)
{
    return FormatAxisValue(value, axis) + " " + axis.UnitName;
}
