#include "platform/image_lines.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

// The slope in 16.16 fixed point, rounded toward zero as the painter's.
int FixedSlope(int minor, int major)
{
    return int((std::int64_t(minor) * 65536) / major);
}

// The first position on the minor axis, in 16.16: a rising line starts half
// a step on.
std::int64_t FirstPosition(int start, int slope)
{
    return std::int64_t(start) * 65536 + (slope > 0 ? slope >> 1 : 0);
}

// The pixels of a line along its major axis from (major1, minor1) up to
// major2, without it (major1 < major2): `set(major, minor)` for each one
// inside the limits, given as [low, high] on each axis.
template <typename Set>
void Step(int major1, int minor1, int major2, int minor2, const int (&majorLimits)[2],
          const int (&minorLimits)[2], Set&& set)
{
    const int slope = FixedSlope(minor2 - minor1, major2 - major1);
    std::int64_t minor = FirstPosition(minor1, slope);
    int major = major1;
    if (major < majorLimits[0]) {
        minor += std::int64_t(majorLimits[0] - major) * slope;
        major = majorLimits[0];
    }
    const int end = std::min(major2, majorLimits[1] + 1);
    if (slope == 0) {
        // Straight, as most lines inside a pixel column are: no check per pixel.
        if (minor1 < minorLimits[0] || minor1 > minorLimits[1])
            return;
        for (; major < end; ++major)
            set(major, minor1);
        return;
    }
    for (; major < end; ++major, minor += slope) {
        const int at = int(minor >> 16);
        if (at >= minorLimits[0] && at <= minorLimits[1])
            set(major, at);
    }
}

}  // namespace

void SetPainterLine(const ImagePixels& image, int x1, int y1, int x2, int y2, std::uint32_t colour)
{
    const int dx = std::abs(x2 - x1);
    const int dy = std::abs(y2 - y1);
    std::uint32_t* const bits = image.bits;
    const std::ptrdiff_t line = image.pixelsPerLine;
    const int columns[2] = {image.left, image.right};
    const int rows[2] = {image.top, image.bottom};
    if (dx < dy) {
        // Taller than wide: one pixel per row, from the upper end down.
        if (y1 > y2) {
            std::swap(x1, x2);
            std::swap(y1, y2);
        }
        Step(y1, x1, y2, x2, rows, columns, [&](int y, int x) { bits[y * line + x] = colour; });
    } else if (dx > 0) {
        // At least as wide as tall: one pixel per column, from the left end on.
        if (x1 > x2) {
            std::swap(x1, x2);
            std::swap(y1, y2);
        }
        Step(x1, y1, x2, y2, columns, rows, [&](int x, int y) { bits[y * line + x] = colour; });
    }
}
