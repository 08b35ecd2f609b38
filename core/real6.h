#pragma once
// The 6-byte real used in every stored record, file and module call.
//
// Byte 0 is the exponent E with bias 129; bytes 1..5 hold a 39-bit fraction F,
// least significant byte first, with the sign in bit 7 of byte 5.
// value = 0 when E = 0, else (-1)^sign * (1 + F / 2^39) * 2^(E - 129).
// Arithmetic is done in long double; Real6 is only the storage form.

#include <array>
#include <cstdint>
#include <optional>

class Real6 {
public:
    using Bytes = std::array<std::uint8_t, 6>;

    Real6() = default;  // zero

    // The stored value, exactly (39 fraction bits fit a long double).
    long double Value() const { return Decode(bytes_.data()); }
    const Bytes& ByteImage() const { return bytes_; }

    // Encodes v; nothing when |v| >= 2^127 (after rounding) or v is not finite.
    // Magnitudes that round below 2^-128 are stored as 0.
    static std::optional<Real6> FromValue(long double v);
    // Encodes v, or the largest storable value of its sign when |v| is too
    // large (and 0 for a NaN): for results that must be stored whatever.
    static Real6 Saturated(long double v);
    // The largest storable magnitude, just under 2^127.
    static Real6 Largest();
    // Wraps six stored bytes as they are, so unread bytes survive a rewrite.
    static Real6 FromBytes(const std::uint8_t* b);

    static long double Decode(const std::uint8_t* b);
    static std::optional<Bytes> Encode(long double v);

    bool operator==(const Real6& o) const { return bytes_ == o.bytes_; }

private:
    Bytes bytes_{};
};

// v rounded to what a Real6 can hold; nothing when it cannot be stored.
std::optional<long double> RoundToReal6(long double v);

// Largest magnitude a Real6 cannot reach: every storable value is below it.
constexpr long double kReal6Limit = 170141183460469231731687303715884105728.0L;  // 2^127
