#pragma once
// The averaging of one sampling tick: converter readings summed for a window
// of the millisecond clock.

#include <cstdint>

#include "modules.h"

struct AveragedReading {
    long double Sum = 0.0L;  // as held between additions: a Real6 value
    int Conversions = 0;
    long double Mean() const { return Sum / Conversions; }
};

// The clock's elapsed time as a signed 32-bit difference, so that a clock
// passing from 2^31 - 1 to -2^31 still counts forwards.
std::int32_t ElapsedMilliseconds(std::int32_t start, std::int32_t now);

// Converts and sums until more than windowMs have elapsed since the start,
// at least once. A window of 0 therefore converts until the clock moves.
AveragedReading AverageReadings(ViroModule& viro, BexanModule& bexan, std::int32_t windowMs);
