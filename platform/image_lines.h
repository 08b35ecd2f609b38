#pragma once
// One-pixel lines set straight into the pixels of a 32-bit image, each pixel
// the one the painter sets for its cosmetic flat-capped line between the
// same whole-pixel points, without the painter's work for every line (its
// transform, its checks of every coordinate, its clipping in floating
// point). A long curve is thousands of short lines, most of them a pixel or
// two long, so that work is most of its drawing.
//
// The painter steps along the major axis (x when the line is at least as
// wide as it is tall) from the end with the smaller coordinate up to the
// other end, without it, one pixel per step. On the other axis it starts
// at the first end's pixel, a rising line half a step on, and adds the
// slope, a 16.16 fixed-point number rounded toward zero; the pixel is
// the whole part.

#include <cstddef>
#include <cstdint>

struct ImagePixels {
    std::uint32_t* bits = nullptr;
    std::ptrdiff_t pixelsPerLine = 0;
    // Only pixels inside these limits (inclusive) are set.
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;
};

// The painter's line from (x1, y1) to (x2, y2) in `colour`; nothing for a
// line of no length, where the painter would set the point.
void SetPainterLine(const ImagePixels& image, int x1, int y1, int x2, int y2, std::uint32_t colour);
