#pragma once
// The sample under the mouse pointer: the one whose time is nearest to the
// time under a pixel column. The pointer's height plays no part.

#include "units/axis_range.h"
#include "graph/pixel_mapping.h"
#include "core/sample_series.h"

#include <cstddef>

// The time under pixel column x of the plot:
// Min + (x - Left) / (Right - Left) * (Max - Min).
long double TimeUnderPixel(int x, const PlotRect& rect, const AxisRange& timeAxis);

// The potential under pixel row y of the plot:
// Min + (Max - Min) * (Bottom - y) / (Bottom - Top).
long double PotentialUnderPixel(int y, const PlotRect& rect, const AxisRange& potentialAxis);

// The index of the sample nearest in time to `time`, for a series whose
// times do not decrease. Fourteen halvings bring the search within one
// position of the nearest sample for up to 16384 samples; a final look at
// both neighbours makes it the nearest (a tie keeps the one reached).
// An empty series gives 0.
std::size_t FindNearestSample(const SampleSeries& series, long double time);
