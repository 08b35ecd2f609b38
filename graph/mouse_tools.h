#pragma once
// The rules of the mouse tools on the graph: which left-button tool a click
// chooses, the sample under the pointer, what a double click beside or
// inside the plot means, the cross-shaped marks and the texts shown for a
// chosen sample.

#include "units/axis_range.h"
#include "core/sample_series.h"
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

// The sample under the mouse pointer: the one whose time is nearest to the
// time under a pixel column. The pointer's height plays no part.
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
