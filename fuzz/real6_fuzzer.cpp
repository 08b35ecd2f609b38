// The 6-byte real. The first 6 bytes: a stored value decodes and encodes back
// to the same bytes (a zero exponent reads as 0 and encodes as six zeros). The
// next 11 bytes build an extended real: it is stored within half a unit in the
// last place of the Real6 it becomes, refused exactly when it rounds to 2^127
// or beyond, and stored as 0 only below 2^-128.

#include "core/real6.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

void StoredBytes(const std::uint8_t* b)
{
    const long double v = Real6::Decode(b);
    if (Real6::FromBytes(b).Value() != v && !(std::isnan(v)))
        std::abort();
    const auto again = Real6::Encode(v);
    if (!again)
        std::abort();
    Real6::Bytes expected{};
    if (b[0] != 0)
        std::memcpy(expected.data(), b, 6);
    if (*again != expected)
        std::abort();
}

void ExtendedValue(const std::uint8_t* b)
{
    std::uint64_t mantissa = 0;
    std::memcpy(&mantissa, b, 8);
    std::int16_t exponent = 0;
    std::memcpy(&exponent, b + 8, 2);
    const bool negative = (b[10] & 1) != 0;
    long double x = 0.0L;
    if ((b[10] & 6) == 2)
        x = INFINITY;
    else if ((b[10] & 6) == 4)
        x = NAN;
    else if (mantissa != 0)
        x = std::ldexp(static_cast<long double>(mantissa | (std::uint64_t(1) << 63)), exponent - 63);
    if (negative)
        x = -x;

    const auto encoded = Real6::Encode(x);
    const long double overflow = std::ldexp(2.0L - std::ldexp(1.0L, -40), 126);
    const bool storable = std::isfinite(x) && std::fabs(x) < overflow;
    if (encoded.has_value() != storable)
        std::abort();
    if (!encoded)
        return;
    const long double d = Real6::Decode(encoded->data());
    if (d == 0.0L) {
        if (std::fabs(x) >= std::ldexp(1.0L, -128))
            std::abort();
    } else {
        if (std::signbit(d) != std::signbit(x))
            std::abort();
        const long double halfUlp = std::ldexp(1.0L, std::ilogb(x) - 40);
        if (std::fabs(d - x) > halfUlp)
            std::abort();
    }
    if (Real6::Encode(d) != encoded)
        std::abort();  // a stored value is stored as itself
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size >= 6)
        StoredBytes(data);
    if (size >= 17)
        ExtendedValue(data + 6);
    return 0;
}
