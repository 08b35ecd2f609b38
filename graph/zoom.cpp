/*
 * Carries a rubber band from the press to new axis ranges. StartZoomBand sets the corners,
 * ExtendZoomBand moves one of them, and the two zoom functions turn the band's edges into limits
 * by linear interpolation. AxisForLimits then formats the limits and parses them back, so the
 * range agrees with the texts shown, rounding included.
 */
#include "graph/zoom.h"

#include <algorithm>
#include <string>

namespace {

std::int16_t ToPixel16(int v)
{
    // Clamped before the cast, which would otherwise wrap: 40000 becomes 32767, not a negative
    // column.
    return static_cast<std::int16_t>(std::clamp<int>(v, INT16_MIN, INT16_MAX));
}

}  // namespace

std::optional<ZoomedAxis> AxisForLimits(long double newMin, long double newMax, const AxisRange& axis,
                                        bool (*parse)(const AxisTexts&, AxisRange&))
{
    const std::string minText = FormatAxisValue(newMin, axis);
    const std::string maxText = FormatAxisValue(newMax, axis) + " " + axis.UnitName;
    if (minText.size() > AxisTexts::kMaxChars || maxText.size() > AxisTexts::kMaxChars)
        return std::nullopt;
    const AxisTexts texts = AxisTexts::From(minText, maxText);
    // Parsing into a copy leaves the caller's axis untouched when the texts are refused.
    AxisRange range = axis;
    if (!parse(texts, range))
        return std::nullopt;
    return ZoomedAxis{texts, range};
}

ZoomRect StartZoomBand(const PlotRect& plot, int x, int y)
{
    ZoomRect band;
    // A press inside the plot makes both corners the same point, so HasArea is false until the
    // band is extended.
    band.Left = ToPixel16(std::max<int>(x, plot.Left));
    band.Top = ToPixel16(std::max<int>(y, plot.Top));
    band.Right = ToPixel16(std::min<int>(x, plot.Right));
    band.Bottom = ToPixel16(std::min<int>(y, plot.Bottom));
    return band;
}

void ExtendZoomBand(ZoomRect& band, const PlotRect& plot, int x, int y)
{
    band.Right = ToPixel16(std::clamp<int>(x, plot.Left, plot.Right));
    band.Bottom = ToPixel16(std::clamp<int>(y, plot.Top, plot.Bottom));
}

bool HasArea(const ZoomRect& band)
{
    return band.Left != band.Right && band.Top != band.Bottom;
}

GdiRect BandPixels(const ZoomRect& band)
{
    return GdiRect{band.Left, band.Top, band.Right, band.Bottom};
}

std::optional<ZoomedAxis> ZoomTimeAxis(const ZoomRect& band, const PlotRect& plot,
                                       const AxisRange& timeAxis)
{
    const long double min = timeAxis.Min.Value();
    const long double span = timeAxis.Max.Value() - min;
    const long double width = plot.Right - plot.Left;
    // With a plot from 70 to 470 and an axis of 0 to 20, a band from 170 to 270 gives 5 and 10.
    // Dragged the other way it gives 10 and 5, which mirrors the axis.
    const long double newMin = min + (band.Left - plot.Left) / width * span;
    const long double newMax = min + (band.Right - plot.Left) / width * span;
    return AxisForLimits(newMin, newMax, timeAxis, ParseTimeRange);
}

std::optional<ZoomedAxis> ZoomPotentialAxis(const ZoomRect& band, const PlotRect& plot,
                                            const AxisRange& potentialAxis)
{
    const long double min = potentialAxis.Min.Value();
    const long double span = potentialAxis.Max.Value() - min;
    const long double height = plot.Bottom - plot.Top;
    // The band's Bottom gives the minimum because rows grow downwards. For a plot from 70 to 270
    // and an axis of -1 to 1, rows 120 to 220 give -0.5 to 0.5.
    const long double newMin = min + (plot.Bottom - band.Bottom) / height * span;
    const long double newMax = min + (plot.Bottom - band.Top) / height * span;
    return AxisForLimits(newMin, newMax, potentialAxis, ParsePotentialRange);
}
