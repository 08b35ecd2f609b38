#pragma once
// The zoom of the graph: the rubber band drawn with the right button, the
// texts of the axes saved before the first zoom, and the new axis ranges for
// the band's rectangle.

#include "units/axis_range.h"
#include "platform/gdi_objects.h"
#include "graph/pixel_mapping.h"

#include <cstdint>
#include <optional>

// The band in client pixels. The corner of the press is left and top, the
// current corner right and bottom, without ordering: a drag to the left or
// upwards gives a reversed rectangle, and the zoom then mirrors the graph.
struct ZoomRect {
    std::int16_t Left = 0;
    std::int16_t Top = 0;
    std::int16_t Right = 0;
    std::int16_t Bottom = 0;
    bool operator==(const ZoomRect&) const = default;
};

struct ZoomState {
    ZoomRect Rect;
    // The right button was pressed and the band is live.
    bool Dragging = false;
    // The axis texts of before the first zoom are saved below.
    bool Zoomed = false;
    AxisTexts SavedTimeTexts;
    AxisTexts SavedPotentialTexts;
};

// The band of a right-button press at (x, y): left and top at least the
// plot's, right and bottom at most the plot's.
ZoomRect StartZoomBand(const PlotRect& plot, int x, int y);
// Moves the band's current corner to (x, y), kept within the plot.
void ExtendZoomBand(ZoomRect& band, const PlotRect& plot, int x, int y);
// A band of zero width or height zooms nothing.
bool HasArea(const ZoomRect& band);
// The band as the pixels to invert.
GdiRect BandPixels(const ZoomRect& band);

// The texts and range of one axis after a zoom.
struct ZoomedAxis {
    AxisTexts Texts;
    AxisRange Range;
};

// An axis moved to new limits, written as the program writes axis texts: the
// minimum without unit and the maximum with the axis's display unit, both in
// its decimals, then parsed again with `parse`. Nothing when the parse
// refuses them, or when a text would not fit in the 20 characters of an axis
// text (cutting it would change its value or unit).
std::optional<ZoomedAxis> AxisForLimits(long double newMin, long double newMax, const AxisRange& axis,
                                        bool (*parse)(const AxisTexts&, AxisRange&));

// The time axis for the band's columns: the new minimum without unit and the
// new maximum with the axis's display unit (AxisForLimits).
std::optional<ZoomedAxis> ZoomTimeAxis(const ZoomRect& band, const PlotRect& plot,
                                       const AxisRange& timeAxis);
// The potential axis for the band's rows, likewise.
std::optional<ZoomedAxis> ZoomPotentialAxis(const ZoomRect& band, const PlotRect& plot,
                                            const AxisRange& potentialAxis);
