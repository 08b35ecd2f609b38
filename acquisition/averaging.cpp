#include "acquisition/averaging.h"

AveragedReading AverageReadings(ViroModule& viro, BexanModule& bexan, std::int32_t windowMs)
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
    } while (ElapsedMilliseconds(start, bexan.BexanMilliseconds()) <= windowMs);
    return result;
}
