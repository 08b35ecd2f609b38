#pragma once
// The two axis ranges of the main window, parsed from the header's four axis
// texts whenever the header is replaced (start-up, file open, method choice).

#include <string>

#include "units/axis_range.h"

// The parse of the header's default texts: "0" .. "100 s" and "-1" .. "1 V".
// The ranges in force before the first header is parsed.
AxisRange DefaultTimeAxis();
AxisRange DefaultPotentialAxis();

struct HeaderAxesParse {
    bool TimeParsed = false;
    bool PotentialParsed = false;
};

// Parses each axis; an axis whose texts do not parse keeps its range.
HeaderAxesParse ParseHeaderAxes(const std::string& timeMinText, const std::string& timeMaxText,
                                const std::string& potentialMinText,
                                const std::string& potentialMaxText, AxisRange& timeAxis,
                                AxisRange& potentialAxis);
