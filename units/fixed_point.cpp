/*
 * Writes a long double in fixed point by exact integer arithmetic, so no binary rounding error
 * reaches the digits. FormatFixed splits the value into a 64-bit mantissa and a power of two,
 * multiplies by ten once per decimal, then applies the power as a shift. Only that shift can drop
 * bits, and the highest dropped bit decides the rounding. The resulting integer is printed in
 * decimal, and the point and sign are inserted as text.
 */
#include "units/fixed_point.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

// With 64 mantissa bits, the whole significand fits a std::uint64_t and nothing is lost in the
// cast in FormatFixed.
static_assert(std::numeric_limits<long double>::digits == 64,
              "the exact decomposition below assumes the x87 extended format");

namespace {

// Just enough of an unsigned big integer for exact decimal output: a long
// double is M * 2^E with a 64-bit M, so M * 10^decimals shifted by E is the
// scaled value whatever the exponent.
class BigUnsigned {
public:
    // Splits the value into 32-bit limbs. The top limb is kept nonzero, so zero is an empty
    // vector; ToDecimal and ShiftRight handle that form.
    explicit BigUnsigned(std::uint64_t v)
    {
        limbs_.push_back(static_cast<std::uint32_t>(v));
        limbs_.push_back(static_cast<std::uint32_t>(v >> 32));
        Trim();
    }

    void MultiplyBy(std::uint32_t factor)
    {
        std::uint64_t carry = 0;
        for (auto& limb : limbs_) {
            // Cannot overflow: the largest limb times the largest factor plus a 32-bit carry still
            // fits 64 bits.
            const std::uint64_t product = std::uint64_t(limb) * factor + carry;
            limb = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0)
            limbs_.push_back(static_cast<std::uint32_t>(carry));
    }

    void Add(std::uint32_t value)
    {
        std::uint64_t carry = value;
        for (auto& limb : limbs_) {
            if (carry == 0)
                return;
            const std::uint64_t sum = std::uint64_t(limb) + carry;
            limb = static_cast<std::uint32_t>(sum);
            carry = sum >> 32;
        }
        // Also covers zero: with no limbs the loop does not run, and the value itself becomes the
        // first limb.
        if (carry != 0)
            limbs_.push_back(static_cast<std::uint32_t>(carry));
    }

    // Bits past the top limb read as 0, so a shift longer than the number needs no special case.
    bool Bit(std::size_t index) const
    {
        const std::size_t limb = index / 32;
        return limb < limbs_.size() && ((limbs_[limb] >> (index % 32)) & 1U) != 0;
    }

    void ShiftLeft(std::size_t bits)
    {
        const std::size_t whole = bits / 32;
        const unsigned part = static_cast<unsigned>(bits % 32);
        // A whole-limb shift skips this block, because shifting a 32-bit limb by 32 is undefined.
        if (part != 0) {
            std::uint32_t carry = 0;
            for (auto& limb : limbs_) {
                const std::uint32_t next = limb >> (32 - part);
                limb = (limb << part) | carry;
                carry = next;
            }
            if (carry != 0)
                limbs_.push_back(carry);
        }
        limbs_.insert(limbs_.begin(), whole, 0U);
        Trim();
    }

    void ShiftRight(std::size_t bits)
    {
        const std::size_t whole = bits / 32;
        if (whole >= limbs_.size()) {
            limbs_.clear();
            return;
        }
        limbs_.erase(limbs_.begin(), limbs_.begin() + static_cast<std::ptrdiff_t>(whole));
        const unsigned part = static_cast<unsigned>(bits % 32);
        if (part != 0) {
            for (std::size_t i = 0; i < limbs_.size(); ++i) {
                // Works upward from the lowest limb, so the next limb is still unshifted when its
                // low bits are taken.
                const std::uint32_t high = i + 1 < limbs_.size() ? limbs_[i + 1] << (32 - part) : 0U;
                limbs_[i] = (limbs_[i] >> part) | high;
            }
        }
        Trim();
    }

    std::string ToDecimal() const
    {
        if (limbs_.empty())
            return "0";
        std::vector<std::uint32_t> rest = limbs_;
        std::string digits;  // least significant first
        // Each round divides the number by 10^9 and emits the remainder as nine digits. The
        // remainder stays below 10^9, so every partial quotient fits one limb.
        while (!rest.empty()) {
            std::uint64_t remainder = 0;
            for (std::size_t i = rest.size(); i-- > 0;) {
                const std::uint64_t current = (remainder << 32) | rest[i];
                rest[i] = static_cast<std::uint32_t>(current / 1000000000U);
                remainder = current % 1000000000U;
            }
            while (!rest.empty() && rest.back() == 0)
                rest.pop_back();
            for (int i = 0; i < 9; ++i) {
                digits += static_cast<char>('0' + remainder % 10);
                remainder /= 10;
            }
        }
        // The last round pads to nine digits as well, so its leading zeros are removed here, at
        // the end of the reversed string.
        while (digits.size() > 1 && digits.back() == '0')
            digits.pop_back();
        std::reverse(digits.begin(), digits.end());
        return digits;
    }

private:
    void Trim()
    {
        while (!limbs_.empty() && limbs_.back() == 0)
            limbs_.pop_back();
    }

    std::vector<std::uint32_t> limbs_;  // least significant first
};

}  // namespace

std::string FormatFixed(long double value, int decimals)
{
    // Must come before frexp, which gives no usable exponent for infinities and NaN.
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value < 0 ? "-inf" : "inf";
    const std::size_t places = decimals > 0 ? static_cast<std::size_t>(decimals) : 0;

    int exponent = 0;
    const long double fraction = std::frexp(std::fabs(value), &exponent);  // in [0.5, 1)
    // The fraction is below 1, so the product is below 2^64 and fits. Zero gives mantissa 0 and
    // passes through the steps below as an empty number.
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    const long exp2 = static_cast<long>(exponent) - 64;  // |value| = mantissa * 2^exp2

    BigUnsigned scaled(mantissa);
    for (std::size_t i = 0; i < places; ++i)
        scaled.MultiplyBy(10);
    if (exp2 >= 0) {
        scaled.ShiftLeft(static_cast<std::size_t>(exp2));
    } else {
        // At least 1 here, so shift - 1 cannot wrap. For 2.5 with no decimals the shift is 62: bit
        // 61 is set, the shift leaves 2, and adding 1 gives 3.
        const auto shift = static_cast<std::size_t>(-exp2);
        // The bit below the cut is the half: set means the rest is at least
        // one half, which rounds away from zero.
        const bool roundUp = scaled.Bit(shift - 1);
        scaled.ShiftRight(shift);
        if (roundUp)
            scaled.Add(1);
    }

    std::string digits = scaled.ToDecimal();
    // Ensures one digit before the point: 0.05 with two decimals arrives as "5", becomes "005" and
    // then "0.05".
    if (digits.size() < places + 1)
        digits.insert(0, places + 1 - digits.size(), '0');
    if (places > 0)
        digits.insert(digits.size() - places, 1, '.');
    if (value < 0)
        digits.insert(0, 1, '-');
    return digits;
}
