#pragma once
// The run's times from readings of the BEXAN millisecond clock. The clock is
// a free-running signed 32-bit counter that passes from 2^31 - 1 to -2^31
// (after about 24.8 days, and a simulated or hardware counter may start
// anywhere), so every elapsed time is a signed 32-bit difference of two
// readings, never a difference of the readings taken as numbers.

#include <cstdint>

#include "core/real6.h"

// The clock's elapsed time from `start` to `now`, counting forwards across
// the wrap.
std::int32_t ElapsedMilliseconds(std::int32_t start, std::int32_t now);

// A clock reading as the run keeps it (the time origin, the pause time): in
// seconds, the reading / 1000.
Real6 ClockReadingSeconds(std::int32_t milliseconds);

// The clock reading that a value kept by ClockReadingSeconds stands for, to
// the nearest millisecond and modulo 2^32.
std::int32_t ClockReadingOf(Real6 seconds);

// Seconds from the kept reading `origin` to the reading `now`.
long double ElapsedSeconds(Real6 origin, std::int32_t now);

// The time origin moved on by the pause from the kept reading `pausedAt` to
// the reading `now`, so that the paused interval is cut out of the time scale.
Real6 ResumedTimeOrigin(Real6 origin, Real6 pausedAt, std::int32_t now);
