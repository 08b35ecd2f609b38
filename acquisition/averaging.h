#pragma once
// The averaging of one sampling tick: converter readings summed for a window
// of the millisecond clock.

#include <cstdint>

#include "devices/modules.h"
#include "acquisition/run_clock.h"

struct AveragedReading {
    long double Sum = 0.0L;  // as held between additions: a Real6 value
    int Conversions = 0;
    long double Mean() const { return Sum / Conversions; }
};

// Converts and sums until more than windowMs have elapsed since the start,
// at least once. A window of 0 therefore converts until the clock moves.
AveragedReading AverageReadings(ViroModule& viro, BexanModule& bexan, std::int32_t windowMs);
