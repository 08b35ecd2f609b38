#include "acquisition/run_timing.h"

#include <cmath>
#include <limits>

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
