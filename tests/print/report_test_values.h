#pragma once
// Values for the report tests: reals as stored and axis ranges.

#include "units/axis_range.h"
#include "core/real6.h"

inline Real6 R6(long double v)
{
    return *Real6::FromValue(v);
}

inline AxisRange Axis(long double min, long double max)
{
    AxisRange range;
    range.Min = R6(min);
    range.Max = R6(max);
    return range;
}
