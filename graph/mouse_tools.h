#pragma once
// The rules of the mouse tools on the graph: which left-button tool a click
// chooses, what a double click beside or inside the plot means, the
// cross-shaped marks and the texts shown for a chosen sample.

#include "units/axis_range.h"
#include "platform/device_context.h"
#include "graph/pixel_mapping.h"

#include <cstddef>
#include <string>

// Strictly inside the plot rectangle: a click on the frame line is outside.
bool StrictlyInsidePlot(const PlotRect& rect, int x, int y);

enum class LeftButtonTool {
    None,              // the click is ignored
    EditPotential,     // Shift: the chosen sample takes the potential under the pointer
    SlopeSecondSample, // Ctrl with the slope analysis on: the second sample of a fit
    SelectSample,      // a plain click, or a Shift or Ctrl click whose condition fails
};

struct LeftButtonClick {
    PlotRect Rect;
    int X = 0;
    int Y = 0;
    bool Idle = false;           // no run, pause or monitoring going on
    std::size_t SampleCount = 0;
    bool Shift = false;
    bool Ctrl = false;
    bool SlopeAnalysisOn = false;
    bool FirstMarkShown = false;
};

// The left-button tools work only while idle, with a sample stored, for a
// click strictly inside the plot; Shift comes before Ctrl, and both need
// the first cross.
LeftButtonTool ChooseLeftButtonTool(const LeftButtonClick& click);

enum class DoubleClickArea {
    None,                 // right of or above the plot
    PotentialAxisMargin,  // left of the plot, between its top and bottom
    TimeAxisMargin,       // below the plot, between its left and right
    Plot,                 // the plot, its frame included
};

// Checked in the order margin left, margin below, plot: a double click on
// the bottom frame line opens the time axis.
DoubleClickArea ClassifyDoubleClick(const PlotRect& rect, int x, int y);

// Half the length of a cross's arms, in pixels.
inline constexpr int kCrossArm = 10;

// Sets a context up for drawing marks: every pixel covered is inverted, and
// nothing outside the plot is touched, so a cross at (-1, -1) draws nothing.
void PrepareMarkDrawing(DeviceContext& dc, const PlotRect& rect);

// The cross at (x, y): a line from (x - 10, y) to (x + 10, y) and one from
// (x, y + 10) to (x, y - 10). In a context prepared for marks, drawing the
// same cross again restores the pixels.
void DrawCross(DeviceContext& dc, int x, int y);

// The value as shown for the axis, one space and its display unit.
std::string AxisValueText(long double value, const AxisRange& axis);
