#include "devices/millisecond_clock.h"

#include <cmath>
#include <thread>

std::int32_t WrapMilliseconds(std::int64_t milliseconds)
{
    // Unsigned conversions are modulo 2^32; since C++20 so is the conversion
    // of the result to a signed type.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(milliseconds));
}

void WaitUntil(SteadyTime deadline)
{
    using namespace std::chrono;
    // Leave at least this much to the spin: it covers the usual sleep overshoot.
    constexpr auto kSpinMargin = microseconds(1000);
    const auto now = steady_clock::now();
    if (deadline - now > kSpinMargin)
        std::this_thread::sleep_for(deadline - now - kSpinMargin);
    while (steady_clock::now() < deadline) {
    }
}

void WaitMilliseconds(long double milliseconds)
{
    using namespace std::chrono;
    if (!std::isfinite(milliseconds) || milliseconds <= 0.0L)
        return;
    // A day is far beyond any wait the program asks for; the cap keeps the
    // conversion to nanoseconds in range.
    const long double capped = std::fmin(milliseconds, 86400000.0L);
    const auto span = nanoseconds(static_cast<std::int64_t>(std::llround(capped * 1e6L)));
    WaitUntil(steady_clock::now() + span);
}
