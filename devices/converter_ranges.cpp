#include "devices/converter_ranges.h"

#include <algorithm>
#include <cmath>

#include "core/real6.h"

std::uint8_t RangeCovering(long double volts)
{
    // Compared with the full scale as a Real6 holds it, which is what the
    // caller sees: 0.1 V must fall into the 100 mV range although 0.1 is not
    // exact in either form.
    const long double magnitude = std::fabs(volts);
    for (std::uint8_t r = 0; r < kMeasuringRanges.size(); ++r) {
        if (magnitude <= RoundToReal6(kMeasuringRanges[r].fullScale).value_or(0.0L))
            return r;
    }
    return kLastMeasuringRange;
}

std::uint8_t ClampRange(std::uint8_t range)
{
    return std::min(range, kLastMeasuringRange);
}

double QuantisationStep(double fullScale)
{
    return fullScale / 32768.0;
}

double Quantise(double volts, double fullScale)
{
    const double step = QuantisationStep(fullScale);
    double code = std::nearbyint(volts / step);
    if (std::isnan(code))
        code = 0.0;
    code = std::clamp(code, -32768.0, 32767.0);
    return code * step;
}
