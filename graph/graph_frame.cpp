#include "graph/graph_frame.h"

#include "platform/text_conversion.h"

#include <QFontMetrics>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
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

bool TextsFit(const QFont& font, std::initializer_list<const std::string*> texts, int width)
{
    const QFontMetrics metrics(font);
    for (const std::string* text : texts) {
        const QString shown = StoredTextToQString(*text);
        if (metrics.horizontalAdvance(shown) > width ||
            metrics.boundingRect(shown).width() > width)
            return false;
    }
    return true;
}

// Clears a label's box to the window colour, so that the label, in whatever
// size it is drawn, covers every earlier label of its box.
void ClearLabelBox(DeviceContext& dc, const GdiRect& box, QColor windowColour)
{
    const Pen noPen = CreatePen(PS_NULL, 1, windowColour);
    const Brush windowBrush = CreateSolidBrush(windowColour);
    const Pen oldPen = dc.SelectPen(noPen);
    const Brush oldBrush = dc.SelectBrush(windowBrush);
    // Without a pen the fill stops one pixel short on the right and bottom.
    dc.Rectangle(box.left, box.top, box.right + 1, box.bottom + 1);
    dc.SelectPen(oldPen);
    dc.SelectBrush(oldBrush);
}

}  // namespace

std::vector<std::int32_t> PartitionPositions(std::int32_t zero, std::int32_t low,
                                             std::int32_t high, int partitions)
{
    std::vector<std::int32_t> positions;
    if (partitions < kMinPartitions || partitions > kMaxPartitions || high <= low)
        return positions;
    // A zero on the edge itself stays the anchor.
    const std::int64_t anchor = (zero < low || zero > high) ? low : zero;
    const long double step = static_cast<long double>(high - low) / partitions;
    // With at least two partitions the step is positive, so each walk ends
    // after at most `partitions` lines per direction.
    for (int i = 1;; ++i) {
        const std::int64_t x = anchor + RoundToInt32(i * step);
        if (x >= high)
            break;
        positions.push_back(static_cast<std::int32_t>(x));
    }
    for (int i = 1;; ++i) {
        const std::int64_t x = anchor - RoundToInt32(i * step);
        if (x <= low)
            break;
        positions.push_back(static_cast<std::int32_t>(x));
    }
    return positions;
}

QFont LimitLabelFont(const QFont& base, int logPixelsY, const std::string& first,
                     const std::string& second, int width)
{
    if (TextsFit(base, {&first, &second}, width))
        return base;
    // In pixel sizes the measure does not depend on the device's resolution.
    int pixels = base.pixelSize();
    if (pixels <= 0)
        pixels = static_cast<int>(std::lround(base.pointSizeF() * logPixelsY / 72.0));
    QFont font = base;
    for (--pixels; pixels > 1; --pixels) {
        font.setPixelSize(pixels);
        if (TextsFit(font, {&first, &second}, width))
            return font;
    }
    font.setPixelSize(1);
    return font;
}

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
    if (in.ToolbarStrip)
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

    // The labels stand on the opaque window-coloured background, padded with
    // spaces; each box is cleared first, since a label drawn smaller than
    // the one before it would not cover it.
    const GdiRect timeMinBox{r.Left, r.Bottom, r.Left + 60, r.Bottom + 20};
    const GdiRect timeMaxBox{r.Right - 60, r.Bottom, r.Right, r.Bottom + 20};
    const GdiRect potentialMinBox{0, r.Bottom - 10, r.Left - 2, r.Bottom + 10};
    const GdiRect potentialMaxBox{0, r.Top - 10, r.Left - 2, r.Top + 10};
    for (const GdiRect& box : {timeMinBox, timeMaxBox, potentialMinBox, potentialMaxBox})
        ClearLabelBox(dc, box, in.WindowColour);

    dc.SetBkColor(in.WindowColour);
    const QFont defaultFont = dc.CurrentFont();
    // The limits of an axis share one font, small enough for both to fit.
    dc.SelectFont(LimitLabelFont(defaultFont, dc.LogPixelsY(), in.TimeMinText, in.TimeMaxText,
                                 timeMinBox.right - timeMinBox.left));
    dc.DrawText(Padded(0, in.TimeMinText, 14), timeMinBox, DT_LEFT);
    dc.DrawText(Padded(13, in.TimeMaxText, 0), timeMaxBox, DT_RIGHT);
    dc.SelectFont(LimitLabelFont(defaultFont, dc.LogPixelsY(), in.PotentialMinText,
                                 in.PotentialMaxText, potentialMaxBox.right - potentialMaxBox.left));
    dc.DrawText(Padded(13, in.PotentialMinText, 0), potentialMinBox, DT_RIGHT);
    dc.DrawText(Padded(13, in.PotentialMaxText, 0), potentialMaxBox, DT_RIGHT);
    dc.SelectFont(defaultFont);
    return scales;
}
