#pragma once
// What the graph view tells the window it lives in.

#include "core/real6.h"
#include "graph/zoom.h"

#include <cstddef>
#include <optional>
#include <string>

// The status cells the graph writes: 902 to 905.
enum class GraphCell { Time, Potential, Count, Info };

class GraphViewListener {
public:
    virtual ~GraphViewListener() = default;
    // A status cell takes a text, cut to the cell's 20 characters.
    virtual void ShowCellText(GraphCell cell, const std::string& text) = 0;
    // The slope result, longer than the other cells' texts: shown whole in
    // the info cell.
    virtual void ShowSlopeResult(const std::string& text) = 0;
    // The potential correction: sample `index` of the series takes
    // `potential`, its time kept. The document stays as modified as it was.
    virtual void CorrectSamplePotential(std::size_t index, Real6 potential) = 0;
    // The zoom and its end: each axis given takes these texts and the range
    // parsed from them, an axis not given keeps both; then the graph is drawn
    // anew, also when neither is given.
    virtual void SetAxisTexts(const std::optional<AxisTexts>& time,
                              const std::optional<AxisTexts>& potential) = 0;
};
