#pragma once
// The curve of a repaint as the pixels it is drawn through: every stored
// sample plotted as PlotSample does it (left out on or beyond the left and
// right edges, clamped to the drawing limits, the first one drawn a move),
// thinned to what a pixel column can show, and kept until the mapping or the
// series changes.

#include "core/sample_series.h"
#include "graph/pixel_mapping.h"
#include "graph/sample_plotter.h"

#include <cstdint>
#include <vector>

// The moves and lines of a whole repaint, which starts with the pen up.
std::vector<PlotStep> MapCurve(const PixelMapping& mapping, const SampleSeries& series);

// Of each run of consecutive steps in one pixel column, keeps the entry, the
// first step that leaves its pixel, the highest and the lowest step (where
// each is first reached between entry and exit, where the line turns), the
// last step from another pixel than the exit, and the exit, in their order. The lines left out run up and down
// inside the span that the kept ones cover, and the kept ones leave the
// column and enter the next one the same way, so the pixels drawn are the
// same.
std::vector<PlotStep> DecimateColumns(const std::vector<PlotStep>& steps);

// The thinned steps of the last repaint, kept while the mapping and the
// series' revision stay the same.
class CurvePixelCache {
public:
    const std::vector<PlotStep>& Steps(const PixelMapping& mapping, const SampleSeries& series);

private:
    bool valid_ = false;
    PixelMapping mapping_;
    std::uint64_t revision_ = 0;
    std::vector<PlotStep> steps_;
};
