#pragma once
// The clock and the waits of the simulated timer module.

#include <chrono>
#include <cstdint>

using SteadyTime = std::chrono::steady_clock::time_point;

// A millisecond count reduced modulo 2^32 to a signed 32-bit value, as a
// free-running hardware counter wraps: INT32_MAX + 1 becomes INT32_MIN.
std::int32_t WrapMilliseconds(std::int64_t milliseconds);

// Waits until the deadline. Sleeps for the bulk and spins for the last
// stretch, because a sleep overshoots by tens of microseconds or more and
// waits of a tenth of a millisecond must stay that short.
void WaitUntil(SteadyTime deadline);

// Waits the given number of milliseconds, fractions included; zero, negative
// and non-finite values return at once.
void WaitMilliseconds(long double milliseconds);
