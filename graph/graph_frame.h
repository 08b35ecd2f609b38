#pragma once
// The graph without its curve: the toolbar strip, the plot area in its
// background colour framed in black, the zero lines, the partition grid and
// the four limit labels.

#include "units/axis_range.h"
#include "core/colour.h"
#include "platform/device_context.h"
#include "core/graph_settings.h"
#include "graph/pixel_mapping.h"

#include <QColor>
#include <QFont>

#include <cstdint>
#include <string>
#include <vector>

QColor ToQColor(Colour colour);

// The curve's pen: solid, one pixel, in the line colour.
Pen CreateCurvePen(Colour lineColor);

// The pen of the partition lines for a mark style; a style other than the
// solid, dash, dot, dash-dot, dash-dot-dot and null ones draws solid.
Pen CreateGridPen(int markStyle, Colour markColor);

// Where the partition lines of one side of the plot lie. The side from
// `low` to `high` is divided into `partitions` equal parts, counted from the
// zero line when it lies on the side, otherwise from `low` (the left edge
// for time, the top edge for potential). Lines go outward from the anchor in
// both directions and stop before the frame; none lies at the anchor itself.
// The positions in the order they are drawn: first from the anchor towards
// `high`, then towards `low`. A count outside 2..255 (only a damaged
// configuration holds one) gives no lines at all.
std::vector<std::int32_t> PartitionPositions(std::int32_t zero, std::int32_t low,
                                             std::int32_t high, int partitions);

struct GraphFrameInputs {
    PlotRect Rect;
    AxisRange TimeAxis;
    AxisRange PotentialAxis;
    GraphSettings Settings;
    // The axis texts exactly as stored, units included.
    std::string TimeMinText;
    std::string TimeMaxText;
    std::string PotentialMinText;
    std::string PotentialMaxText;
    QColor ButtonFace;   // the desktop's colour of button faces
    QColor WindowColour; // the desktop's window colour, behind the labels
    // The strip right of the toolbar buttons belongs to the window, not to
    // a picture of the graph.
    bool ToolbarStrip = true;
};

// The font of an axis's two limit labels: `base` when both texts fit `width`
// pixels in it, else the same face at the largest pixel size at which they
// do, so that no label is cut. `logPixelsY` is the resolution of the surface.
QFont LimitLabelFont(const QFont& base, int logPixelsY, const std::string& first,
                     const std::string& second, int width);

// Computes the scales and draws the frame on `dc` (a context of the whole
// client area in its default state). Returns the scales to store.
GraphScales DrawGraphFrame(DeviceContext& dc, const GraphFrameInputs& inputs);
