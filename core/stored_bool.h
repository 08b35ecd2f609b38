#pragma once
// A one-byte bool of a stored record: 0 is false, any other value true.
//
// The byte is kept as read, so an odd value (say 0x5A) survives a rewrite of
// the record; a value the program sets is stored as 1 or 0.

#include <cstdint>

class StoredBool {
public:
    constexpr StoredBool() = default;
    constexpr StoredBool(bool v) : raw_(v ? 1 : 0) {}

    static constexpr StoredBool FromByte(std::uint8_t raw)
    {
        StoredBool b;
        b.raw_ = raw;
        return b;
    }

    constexpr operator bool() const { return raw_ != 0; }
    constexpr std::uint8_t Byte() const { return raw_; }

private:
    std::uint8_t raw_ = 0;
};
