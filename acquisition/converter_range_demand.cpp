/*
 * Scales the axis limit by 1.2: a limit of 5 demands 6.
 */
#include "acquisition/converter_range_demand.h"

Real6 ConverterRangeDemand(Real6 maxAbs)
{
    return Real6::Saturated(maxAbs.Value() * 1.2L);
}
