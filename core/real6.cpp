#include "core/real6.h"

#include <bit>
#include <cmath>
#include <limits>

static_assert(std::numeric_limits<double>::is_iec559, "decoding assembles an IEEE double");

long double Real6::Decode(const std::uint8_t* b)
{
    const int e = b[0];
    if (e == 0)
        return 0.0L;
    const std::uint64_t f = std::uint64_t(b[1]) | (std::uint64_t(b[2]) << 8) |
                            (std::uint64_t(b[3]) << 16) | (std::uint64_t(b[4]) << 24) |
                            (std::uint64_t(b[5] & 0x7F) << 32);
    // Every Real6 is exactly a double: 39 of the double's 52 fraction bits,
    // and exponents -128..126 well inside its range. Assembling the double's
    // bits is much faster than scaling, and a repaint decodes 32000 values.
    const std::uint64_t sign = std::uint64_t(b[5] & 0x80) << 56;
    const std::uint64_t exponent = std::uint64_t(e - 129 + 1023) << 52;
    return std::bit_cast<double>(sign | exponent | (f << 13));
}

std::optional<Real6::Bytes> Real6::Encode(long double v)
{
    Bytes out{};
    if (!std::isfinite(v))
        return std::nullopt;
    if (v == 0.0L)
        return out;
    const bool negative = std::signbit(v);
    int exp2 = 0;
    // frexp gives 0.5 <= f < 1; the format wants 1 <= m < 2.
    const long double f = std::frexp(std::fabs(v), &exp2);
    const long double m = 2.0L * f;
    long e = static_cast<long>(exp2 - 1) + 129;
    // Halves go to the even neighbour (the default rounding mode).
    auto frac = static_cast<std::uint64_t>(std::nearbyint(std::ldexp(m - 1.0L, 39)));
    if (frac == (std::uint64_t(1) << 39)) {
        frac = 0;
        ++e;
    }
    if (e < 1)
        return out;
    if (e > 255)
        return std::nullopt;
    out[0] = static_cast<std::uint8_t>(e);
    for (int i = 0; i < 5; ++i)
        out[1 + i] = static_cast<std::uint8_t>(frac >> (8 * i));
    out[5] &= 0x7F;
    if (negative)
        out[5] |= 0x80;
    return out;
}

std::optional<Real6> Real6::FromValue(long double v)
{
    auto bytes = Encode(v);
    if (!bytes)
        return std::nullopt;
    Real6 r;
    r.bytes_ = *bytes;
    return r;
}

Real6 Real6::Largest()
{
    // Exponent 255, every fraction bit set, sign clear.
    static const std::uint8_t largest[6] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F};
    return FromBytes(largest);
}

Real6 Real6::Saturated(long double v)
{
    if (std::isnan(v))
        return Real6();
    if (auto stored = FromValue(v))
        return *stored;
    Real6 r = Largest();
    if (std::signbit(v))
        r.bytes_[5] |= 0x80;
    return r;
}

Real6 Real6::FromBytes(const std::uint8_t* b)
{
    Real6 r;
    for (int i = 0; i < 6; ++i)
        r.bytes_[i] = b[i];
    return r;
}

std::optional<long double> RoundToReal6(long double v)
{
    auto r = Real6::FromValue(v);
    if (!r)
        return std::nullopt;
    return r->Value();
}
