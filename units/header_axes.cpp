/*
 * Parses the time and potential axes one after the other; each parse loads its own units into the
 * shared active table, so the potential units remain loaded afterwards.
 */
#include "units/header_axes.h"

AxisRange DefaultTimeAxis()
{
    AxisRange range;
    // The bare "0" takes the maximum's unit; a magnitude of 100 gives one decimal.
    ParseTimeRange(AxisTexts::From("0", "100 s"), range);
    return range;
}

AxisRange DefaultPotentialAxis()
{
    AxisRange range;
    // A magnitude of 1 gives three decimals.
    ParsePotentialRange(AxisTexts::From("-1", "1 V"), range);
    return range;
}

HeaderAxesParse ParseHeaderAxes(const std::string& timeMinText, const std::string& timeMaxText,
                                const std::string& potentialMinText,
                                const std::string& potentialMaxText, AxisRange& timeAxis,
                                AxisRange& potentialAxis)
{
    HeaderAxesParse result;
    result.TimeParsed = ParseTimeRange(AxisTexts::From(timeMinText, timeMaxText), timeAxis);
    result.PotentialParsed =
        ParsePotentialRange(AxisTexts::From(potentialMinText, potentialMaxText), potentialAxis);
    return result;
}
