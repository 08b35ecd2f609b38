#pragma once
// What the graph view draws and reads off: the series, the parsed axes with
// the texts they came from, and the look of the graph. The owner of the
// document and the settings provides it; the view never writes through it.

#include "core/graph_settings.h"
#include "core/sample_series.h"
#include "units/axis_range.h"

#include <string>

// The working header's four axis texts, exactly as stored, units included.
struct GraphAxisTexts {
    std::string TimeMin;
    std::string TimeMax;
    std::string PotentialMin;
    std::string PotentialMax;
};

class GraphModel {
public:
    virtual ~GraphModel() = default;
    virtual const SampleSeries& Series() const = 0;
    virtual const AxisRange& TimeAxis() const = 0;
    virtual const AxisRange& PotentialAxis() const = 0;
    virtual GraphAxisTexts HeaderTexts() const = 0;
    virtual const GraphSettings& Settings() const = 0;
};
