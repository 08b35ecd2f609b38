#pragma once
// One sample of the curve: a move to its pixel when the pen is up, a line
// to it otherwise, and nothing at all when it lies on or beyond the left or
// right edge of the plot.

#include "platform/device_context.h"
#include "graph/pixel_mapping.h"

#include <cstdint>

// The drawing coordinates stay within +-32000; the clip cuts the line at the
// plot edges.
inline constexpr std::int32_t kDrawingLimit = 32000;

struct PlotStep {
    enum class Kind { Skip, Move, Line };
    Kind kind = Kind::Skip;
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// What plotting the sample does; clears `penUp` when it moves.
PlotStep NextPlotStep(const PixelMapping& mapping, long double time, long double potential,
                      bool& penUp);

// Plots through `dc`, whose pen and clip the caller has set.
void PlotSample(const PixelMapping& mapping, long double time, long double potential,
                bool& penUp, DeviceContext& dc);
