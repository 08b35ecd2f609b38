/*
 * Derives the plot rectangle from the window size, the scales from that rectangle and the axes,
 * and joins them into a PixelMapping. The calls build on each other in that order. The mapping
 * reads its scales back from their Real6 form, so pixels follow the stored values and not the full
 * quotients.
 */
#include "graph/pixel_mapping.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

PlotRect PlotRectForClient(int width, int height)
{
    PlotRect rect;
    rect.Left = 70;
    rect.Top = 70;
    int right = width - 20;
    int bottom = height - 25;
    // The minimums keep the plot at least 30 pixels wide and 10 high, so divisions by its width or
    // height never meet zero. A width of 90 gives 70, raised to 100.
    if (bottom < 80)
        bottom = 80;
    if (right < 100)
        right = 100;
    // A client area never reaches the 16-bit limits; keep the fields sound
    // if one ever did.
    rect.Right = static_cast<std::int16_t>(std::min(right, 32767));
    rect.Bottom = static_cast<std::int16_t>(std::min(bottom, 32767));
    return rect;
}

Real6 StoreScale(long double scale)
{
    return Real6::Saturated(scale);
}

GraphScales ComputeScales(const PlotRect& rect, const AxisRange& timeAxis,
                          const AxisRange& potentialAxis)
{
    const long double timeSpan = timeAxis.Max.Value() - timeAxis.Min.Value();
    const long double potentialSpan = potentialAxis.Max.Value() - potentialAxis.Min.Value();
    GraphScales scales;
    // Equal limits never parse; an axis that somehow has them gets no scale
    // rather than an infinite one.
    if (timeSpan != 0)
        scales.XScale = StoreScale((rect.Right - rect.Left) / timeSpan);
    if (potentialSpan != 0)
        scales.YScale = StoreScale((rect.Bottom - rect.Top) / potentialSpan);
    return scales;
}

std::int32_t PixelMapping::ZeroX() const
{
    // Negated in 64 bits, since the smallest 32-bit value has no 32-bit opposite. With Left 70,
    // TimeMin -5 and XScale 10, the result is 70 + 50 = 120.
    return OffsetPixel(Rect.Left, -std::int64_t(RoundToInt32(TimeMin * XScale)));
}

std::int32_t PixelMapping::ZeroY() const
{
    return OffsetPixel(Rect.Bottom, RoundToInt32(PotentialMin * YScale));
}

PixelMapping MakePixelMapping(const PlotRect& rect, const AxisRange& timeAxis,
                              const AxisRange& potentialAxis, const GraphScales& scales)
{
    PixelMapping mapping;
    mapping.Rect = rect;
    mapping.TimeMin = timeAxis.Min.Value();
    mapping.PotentialMin = potentialAxis.Min.Value();
    mapping.XScale = scales.XScale.Value();
    mapping.YScale = scales.YScale.Value();
    return mapping;
}
