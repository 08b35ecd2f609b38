#pragma once
// An axis range from its two limits, the rest left at their defaults, for
// tests that need only where an axis starts and ends.

#include "testsupport/real6_literals.h"
#include "units/axis_range.h"

inline AxisRange Axis(long double min, long double max)
{
    AxisRange range;
    range.Min = R6(min);
    range.Max = R6(max);
    return range;
}
