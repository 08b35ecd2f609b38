#include "graph_frame.h"

#include "partition_lines.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// The strip right of the toolbar buttons, which end at x = 571.
constexpr GdiRect kToolbarStrip{570, 22, 1300, 47};

// A label with its padding spaces before and after.
std::string Padded(std::size_t before, const std::string& text, std::size_t after)
{
    std::string label(before, ' ');
    label.append(text);
    label.append(after, ' ');
    return label;
}

}  // namespace

QColor ToQColor(Colour colour)
{
    return QColor(colour.Red, colour.Green, colour.Blue);
}

Pen CreateCurvePen(Colour lineColor)
{
    return CreatePen(PS_SOLID, 1, ToQColor(lineColor));
}

Pen CreateGridPen(int markStyle, Colour markColor)
{
    switch (markStyle) {
    case PS_SOLID:
    case PS_DASH:
    case PS_DOT:
    case PS_DASHDOT:
    case PS_DASHDOTDOT:
    case PS_NULL:
        return CreatePen(markStyle, 1, ToQColor(markColor));
    default:
        return CreatePen(PS_SOLID, 1, ToQColor(markColor));
    }
}

GraphScales DrawGraphFrame(DeviceContext& dc, const GraphFrameInputs& in)
{
    const PlotRect& r = in.Rect;
    const GraphScales scales = ComputeScales(r, in.TimeAxis, in.PotentialAxis);
    const PixelMapping mapping = MakePixelMapping(r, in.TimeAxis, in.PotentialAxis, scales);

    const Brush backgroundBrush = CreateSolidBrush(ToQColor(in.Settings.BackgroundColor));
    const Brush buttonFaceBrush = CreateSolidBrush(in.ButtonFace);
    const Pen framePen = CreatePen(PS_SOLID, 1, Qt::black);
    const Pen zeroPen = CreatePen(PS_SOLID, 1, ToQColor(in.Settings.MarkColor));
    const Pen gridPen = CreateGridPen(in.Settings.MarkStyle, in.Settings.MarkColor);

    // The gaps of dotted and dashed lines show the plot background.
    dc.SetBkColor(ToQColor(in.Settings.BackgroundColor));

    dc.SelectPen(framePen);
    dc.SelectBrush(buttonFaceBrush);
    dc.Rectangle(kToolbarStrip.left, kToolbarStrip.top, kToolbarStrip.right,
                 kToolbarStrip.bottom);
    dc.SelectBrush(backgroundBrush);
    dc.Rectangle(r.Left, r.Top, r.Right, r.Bottom);

    dc.SelectPen(zeroPen);
    const std::int32_t x0 = mapping.ZeroX();
    if (r.Left < x0 && x0 < r.Right) {
        dc.MoveTo(x0, r.Top);
        dc.LineTo(x0, r.Bottom);
    }
    const std::int32_t y0 = mapping.ZeroY();
    if (r.Top < y0 && y0 < r.Bottom) {
        dc.MoveTo(r.Left, y0);
        dc.LineTo(r.Right, y0);
    }

    dc.SelectPen(gridPen);
    const int partitions = in.Settings.Partitions;
    for (std::int32_t x : PartitionPositions(x0, r.Left, r.Right, partitions)) {
        dc.MoveTo(x, r.Top);
        dc.LineTo(x, r.Bottom);
    }
    for (std::int32_t y : PartitionPositions(y0, r.Top, r.Bottom, partitions)) {
        dc.MoveTo(r.Left, y);
        dc.LineTo(r.Right, y);
    }

    // The padding spaces, drawn on the opaque window-coloured background,
    // cover what a longer earlier label left in the box.
    dc.SetBkColor(in.WindowColour);
    dc.DrawText(Padded(0, in.TimeMinText, 14), GdiRect{r.Left, r.Bottom, r.Left + 60, r.Bottom + 20},
                DT_LEFT);
    dc.DrawText(Padded(13, in.TimeMaxText, 0), GdiRect{r.Right - 60, r.Bottom, r.Right, r.Bottom + 20},
                DT_RIGHT);
    dc.DrawText(Padded(13, in.PotentialMinText, 0),
                GdiRect{0, r.Bottom - 10, r.Left - 2, r.Bottom + 10}, DT_RIGHT);
    dc.DrawText(Padded(13, in.PotentialMaxText, 0), GdiRect{0, r.Top - 10, r.Left - 2, r.Top + 10},
                DT_RIGHT);
    return scales;
}
