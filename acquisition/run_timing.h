#pragma once
// The two derived times of a run: the interval of the sampling timer and the
// averaging window of each tick, both whole milliseconds rounded to the
// nearest, halves to the even neighbour.

#include <cstdint>

#include "core/real6.h"
#include "core/rounding.h"

// The longest averaging window, whatever the damping and period.
inline constexpr std::int32_t kMaxAveragingWindow = 2000;
// The window of a tick while paused or monitoring, and that timer's interval.
inline constexpr std::int32_t kPauseAveragingWindow = 200;
inline constexpr int kPauseTimerInterval = 300;

// Period x 1000 ms. A period that no dialog would accept (from a damaged
// file: zero, negative or huge) still gives an interval a timer can run:
// at least 1 ms and at most the largest int.
int TimerIntervalFor(Real6 period);

// Damping x period x 4 ms, at most 2000.
std::int32_t AveragingWindowFor(std::int16_t damping, Real6 period);
