#pragma once
// The times of a run: elapsed times from the BEXAN millisecond clock, the
// sampling timer's interval and each tick's averaging window.
//
// The clock is
// a free-running signed 32-bit counter that passes from 2^31 - 1 to -2^31
// (after about 24.8 days, and a simulated or hardware counter may start
// anywhere), so every elapsed time is a signed 32-bit difference of two
// readings, never a difference of the readings taken as numbers.
// The timer interval and the averaging window are whole milliseconds, rounded
// to the nearest, halves to the even neighbour.

#include <cstdint>

#include "core/real6.h"
#include "core/rounding.h"
#include "devices/instrument_link.h"
#include "devices/modules.h"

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

// The averaging of one sampling tick: converter readings summed for a window
// of the millisecond clock.
struct AveragedReading {
    long double Sum = 0.0L;  // as held between additions: a Real6 value
    int Conversions = 0;
    long double Mean() const { return Sum / Conversions; }
};

// Converts and sums until more than windowMs have elapsed since the start,
// at least once. A window of 0 therefore converts until the clock moves.
// With a real instrument the averaging ends as soon as its link is lost
// (the sum is then not to be used).
AveragedReading AverageReadings(ViroModule& viro, BexanModule& bexan, std::int32_t windowMs,
                                const InstrumentLink* link = nullptr);
