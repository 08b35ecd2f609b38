#pragma once
// The text export: sixteen lines of description and column heads, then one
// line per sample with time and potential in the display units of the axes,
// separated by a tab. Lines end with CR LF; the bytes of the description are
// written as stored.

#include <string>

#include "units/axis_range.h"
#include "core/measurement_header.h"
#include "core/sample_series.h"

std::string ExportTextContent(const MeasurementHeader& header, const SampleSeries& series,
                              const AxisRange& timeAxis, const AxisRange& potentialAxis);

// The bytes that must be free before the export is written.
inline std::size_t ExportTextSpaceNeeded(const SampleSeries& series)
{
    return series.Count() + 1000;
}
