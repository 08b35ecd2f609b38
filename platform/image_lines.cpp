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

}  // namespace

void SetPainterLine(const ImagePixels& image, int x1, int y1, int x2, int y2, std::uint32_t colour)
{
    const int dx = std::abs(x2 - x1);
    const int dy = std::abs(y2 - y1);
    std::uint32_t* const bits = image.bits;
    const std::ptrdiff_t line = image.pixelsPerLine;
    if (dx < dy) {
        // Taller than wide: one pixel per row, from the upper end down.
        if (y1 > y2) {
            std::swap(x1, x2);
            std::swap(y1, y2);
        }
        const int slope = FixedSlope(x2 - x1, y2 - y1);
        std::int64_t x = FirstPosition(x1, slope);
        int y = y1;
        if (y < image.top) {
            x += std::int64_t(image.top - y) * slope;
            y = image.top;
        }
        const int end = std::min(y2, image.bottom + 1);
        if (slope == 0) {
            const int column = int(x >> 16);
            if (column < image.left || column > image.right)
                return;
            for (std::uint32_t* pixel = bits + y * line + column; y < end; ++y, pixel += line)
                *pixel = colour;
            return;
        }
        for (; y < end; ++y, x += slope) {
            const int column = int(x >> 16);
            if (column >= image.left && column <= image.right)
                bits[y * line + column] = colour;
        }
        return;
    }
    if (dx == 0)
        return;
    // At least as wide as tall: one pixel per column, from the left end on.
    if (x1 > x2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const int slope = FixedSlope(y2 - y1, x2 - x1);
    std::int64_t y = FirstPosition(y1, slope);
    int x = x1;
    if (x < image.left) {
        y += std::int64_t(image.left - x) * slope;
        x = image.left;
    }
    const int end = std::min(x2, image.right + 1);
    for (; x < end; ++x, y += slope) {
        const int row = int(y >> 16);
        if (row >= image.top && row <= image.bottom)
            bits[row * line + x] = colour;
    }
}
