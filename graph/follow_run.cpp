#include "graph/follow_run.h"

#include <cmath>

std::optional<ZoomedAxis> FollowedTimeAxis(const AxisRange& timeAxis, long double sampleTime)
{
    const long double min = timeAxis.Min.Value();
    const long double max = timeAxis.Max.Value();
    const long double width = max - min;
    if (!(width > 0) || !(sampleTime > max) || !std::isfinite(sampleTime))
        return std::nullopt;
    // The sample lands strictly inside: one on the new end would again lie on
    // the plot's edge, where nothing is drawn.
    const long double widths = std::floor((sampleTime - max) / width) + 1;
    return AxisForLimits(min + widths * width, max + widths * width, timeAxis, ParseTimeRange);
}
