#pragma once
// Rounding of computed values to whole numbers: to the nearest, halves to the
// even neighbour. Both rely on the default rounding mode, which the program
// never changes.

#include <cmath>
#include <cstdint>
#include <limits>

inline long double RoundHalfEven(long double value)
{
    return std::nearbyint(value);
}

// To a signed 32-bit number; values beyond its range give its limits and a
// NaN gives 0. Inline and one rounding instruction: a repaint rounds twice
// per stored sample.
inline std::int32_t RoundToInt32(long double value)
{
    constexpr long double kMin = std::numeric_limits<std::int32_t>::min();
    constexpr long double kMax = std::numeric_limits<std::int32_t>::max();
    if (std::isnan(value))
        return 0;
    if (value <= kMin)
        return std::numeric_limits<std::int32_t>::min();
    if (value >= kMax)
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::llrint(value));
}
