#pragma once
// Where times and potentials land in the client area: the plot rectangle
// kept in step with the window size, the scales in pixels per second and per
// volt, and the mapping of a sample to a pixel. Time grows to the right and
// potential upwards.

#include "units/axis_range.h"
#include "core/real6.h"
#include "core/rounding.h"

#include <cmath>
#include <cstdint>
#include <limits>

struct PlotRect {
    std::int16_t Left = 0;
    std::int16_t Top = 0;
    std::int16_t Right = 0;
    std::int16_t Bottom = 0;
    bool operator==(const PlotRect&) const = default;
};

// The plot rectangle for a client area of width x height: 70 pixels from
// the left and top, 20 from the right, 25 from the bottom, but never right
// of less than 100 nor bottom of less than 80, so it never becomes empty.
PlotRect PlotRectForClient(int width, int height);

// A pixel coordinate of an edge plus or minus a rounded offset, kept within
// 32 bits.
inline std::int32_t OffsetPixel(std::int32_t edge, std::int64_t offset)
{
    const std::int64_t v = edge + offset;
    if (v < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    if (v > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(v);
}

// A scale stored as Real6; a scale too large for a Real6 (an axis of a
// vanishing width) keeps the largest storable magnitude.
Real6 StoreScale(long double scale);

struct GraphScales {
    Real6 XScale;  // pixels per second
    Real6 YScale;  // pixels per volt; negative on a mirrored axis
};

GraphScales ComputeScales(const PlotRect& rect, const AxisRange& timeAxis,
                          const AxisRange& potentialAxis);

// The mapping in force since the last frame was drawn.
struct PixelMapping {
    PlotRect Rect;
    long double TimeMin = 0;
    long double PotentialMin = 0;
    long double XScale = 0;
    long double YScale = 0;

    // Left + Round((t - TimeMin) * XScale)
    std::int32_t X(long double time) const
    {
        return OffsetPixel(Rect.Left, RoundToInt32((time - TimeMin) * XScale));
    }
    // Bottom - Round((p - PotentialMin) * YScale)
    std::int32_t Y(long double potential) const
    {
        return OffsetPixel(Rect.Bottom,
                           -std::int64_t(RoundToInt32((potential - PotentialMin) * YScale)));
    }
    // The pixels of time zero and of zero potential.
    std::int32_t ZeroX() const;
    std::int32_t ZeroY() const;

    bool operator==(const PixelMapping&) const = default;
};

PixelMapping MakePixelMapping(const PlotRect& rect, const AxisRange& timeAxis,
                              const AxisRange& potentialAxis, const GraphScales& scales);
