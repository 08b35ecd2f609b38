#include "converter_range_demand.h"

#include <cstdint>

Real6 ConverterRangeDemand(Real6 maxAbs)
{
    if (std::optional<Real6> demand = Real6::FromValue(maxAbs.Value() * 1.2L))
        return *demand;
    // Exponent 255, every fraction bit set, sign clear.
    const std::uint8_t largest[6] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F};
    return Real6::FromBytes(largest);
}
