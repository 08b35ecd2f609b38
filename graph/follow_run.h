#pragma once
// Following the run: once a sample falls beyond the end of the time axis, the
// axis moves on by its own width (by as many widths as bring the sample
// inside), its texts written as the zoom writes them.

#include "graph/zoom.h"

#include <optional>

// The time axis that shows a sample at `sampleTime` (seconds). Nothing when
// the sample is not beyond the axis's maximum, when the axis is reversed, or
// when the moved axis's texts would not fit (AxisForLimits).
std::optional<ZoomedAxis> FollowedTimeAxis(const AxisRange& timeAxis, long double sampleTime);
