#pragma once
// The drawing objects and constants of a device context: pens, brushes,
// raster operations, background modes, text flags and boxes, with the values
// the program stores and passes (a mark style in the settings is a pen style).

#include <QColor>

// Pen styles.
inline constexpr int PS_SOLID = 0;
inline constexpr int PS_DASH = 1;
inline constexpr int PS_DOT = 2;
inline constexpr int PS_DASHDOT = 3;
inline constexpr int PS_DASHDOTDOT = 4;
inline constexpr int PS_NULL = 5;
inline constexpr int PS_INSIDEFRAME = 6;

// Raster operations. Other values draw as R2_COPYPEN.
inline constexpr int R2_NOT = 6;       // invert each pixel the drawing covers
inline constexpr int R2_COPYPEN = 13;  // paint in the pen's or brush's colour

// Background modes: whether text cells and the gaps of styled lines are
// filled with the background colour.
inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;

// DrawText flags. Vertical placement applies to a single line only.
inline constexpr unsigned DT_LEFT = 0x00;
inline constexpr unsigned DT_CENTER = 0x01;
inline constexpr unsigned DT_RIGHT = 0x02;
inline constexpr unsigned DT_VCENTER = 0x04;
inline constexpr unsigned DT_BOTTOM = 0x08;
inline constexpr unsigned DT_SINGLELINE = 0x20;
inline constexpr unsigned DT_NOCLIP = 0x100;

// Region kinds returned by IntersectClipRect.
inline constexpr int NULLREGION = 1;
inline constexpr int SIMPLEREGION = 2;

// A rectangle as the drawing calls take it: right and bottom are the first
// column and row outside.
struct GdiRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const GdiRect&) const = default;
};

// A pen is a value: selecting it copies it, so deleting the program's own
// copy never leaves a context with a dangling pen. A width of 0 or 1 is one
// device pixel; lines leave out their last pixel.
struct Pen {
    int style = PS_SOLID;
    int width = 1;
    QColor colour = Qt::black;
    bool operator==(const Pen&) const = default;
};

// A solid brush, or a hollow one that fills nothing.
struct Brush {
    bool hollow = false;
    QColor colour = Qt::white;
    bool operator==(const Brush&) const = default;
};

inline Pen CreatePen(int style, int width, QColor colour) { return Pen{style, width, colour}; }
inline Brush CreateSolidBrush(QColor colour) { return Brush{false, colour}; }
inline Brush HollowBrush() { return Brush{true, Qt::white}; }
