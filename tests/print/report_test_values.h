#pragma once
// Values for the report tests: reals as stored and axis ranges.

#include "units/axis_range.h"
#include "core/real6.h"
#include "testsupport/real6_literals.h"

inline AxisRange Axis(long double min, long double max)
{
    AxisRange range;
    range.Min = R6(min);
    range.Max = R6(max);
    return range;
}
