#include "acquisition/run_timing.h"

#include <cmath>
#include <limits>

std::int32_t ElapsedMilliseconds(std::int32_t start, std::int32_t now)
{
    // Unsigned arithmetic is modulo 2^32, and so (since C++20) is the
    // conversion back to a signed value.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(now) -
                                     static_cast<std::uint32_t>(start));
}

Real6 ClockReadingSeconds(std::int32_t milliseconds)
{
    return Real6::Saturated(milliseconds / 1000.0L);
}

std::int32_t ClockReadingOf(Real6 seconds)
{
    const long double ms = std::round(seconds.Value() * 1000.0L);
    // Kept readings lie within the 32-bit range; anything else (only a
    // value set by hand) is reduced modulo 2^32 like a counter.
    const long double wrapped = std::fmod(ms, 4294967296.0L);
    if (!std::isfinite(wrapped))
        return 0;
    return static_cast<std::int32_t>(
        static_cast<std::uint32_t>(static_cast<std::int64_t>(wrapped)));
}

long double ElapsedSeconds(Real6 origin, std::int32_t now)
{
    return ElapsedMilliseconds(ClockReadingOf(origin), now) / 1000.0L;
}

Real6 ResumedTimeOrigin(Real6 origin, Real6 pausedAt, std::int32_t now)
{
    const std::uint32_t paused = static_cast<std::uint32_t>(
        ElapsedMilliseconds(ClockReadingOf(pausedAt), now));
    return ClockReadingSeconds(static_cast<std::int32_t>(
        static_cast<std::uint32_t>(ClockReadingOf(origin)) + paused));
}

int TimerIntervalFor(Real6 period)
{
    const long double ms = RoundHalfEven(period.Value() * 1000.0L);
    if (!(ms >= 1.0L))
        return 1;
    if (ms > static_cast<long double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(ms);
}

std::int32_t AveragingWindowFor(std::int16_t damping, Real6 period)
{
    const long double ms = RoundHalfEven(damping * period.Value() * 4.0L);
    if (ms > kMaxAveragingWindow)
        return kMaxAveragingWindow;
    // A negative damping or period can only come from a damaged file; the
    // tick then converts once, as with any window shorter than one step.
    if (ms < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(ms);
}

AveragedReading AverageReadings(ViroModule& viro, BexanModule& bexan, std::int32_t windowMs,
                                const InstrumentLink* link)
{
    AveragedReading result;
    const std::int32_t start = bexan.BexanMilliseconds();
    do {
        viro.ViroConvert();
        ++result.Conversions;
        const long double sum = result.Sum + viro.ViroResult().Value();
        // The sum is kept at storage precision. A sum beyond what can be
        // stored (no converter reads that) is kept as it is.
        result.Sum = RoundToReal6(sum).value_or(sum);
        if (link && link->LinkLost())
            break;
    } while (ElapsedMilliseconds(start, bexan.BexanMilliseconds()) <= windowMs);
    return result;
}
