// The number syntax, the axis ranges with units and the fixed-point writer.
//
// Input: byte 0 picks the decimals of the fixed-point writer, bytes 1..10 are
// the value it writes; the rest is number text, and
// when it holds a newline, the two texts of an axis range.
//   - A text ReadNumber or ReadWholeNumber accepts is inside the syntax, and
//     one inside the syntax is accepted unless its value is out of range;
//     the value is the C library's.
//   - An accepted axis range has two different ends, MaxAbs the larger
//     magnitude, 0..4 decimals and a unit of at most 4 characters; a refused
//     one leaves the range as it was.
//   - FormatFixed (0..15 decimals) writes "-", digits, "." and exactly that many digits, and
//     what it writes reads back within half a unit of the last digit.

#include "units/axis_range.h"
#include "units/fixed_point.h"
#include "units/number_syntax.h"

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <string>
#include <string_view>

namespace {

const std::regex kNumber(" *[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]*)([eE][+-]?[0-9]+)?");
const std::regex kWhole(" *[+-]?[0-9]+");

void NumberText(const std::string& text)
{
    const bool inSyntax = std::regex_match(text, kNumber);
    const auto value = ReadNumber(text);
    if (value && !inSyntax)
        std::abort();
    if (inSyntax) {
        errno = 0;
        char* end = nullptr;
        const long double c = std::strtold(text.c_str(), &end);
        const bool cRead = end == text.c_str() + text.size() && errno == 0 && std::isfinite(c) &&
                           (c == 0.0L || std::fabs(c) >= LDBL_MIN);
        if (cRead && (!value || *value != c))
            std::abort();
    }
    const auto stored = ReadReal6(text);
    if (stored && !value)
        std::abort();

    const bool wholeSyntax = std::regex_match(text, kWhole);
    const auto whole = ReadWholeNumber(text);
    if (whole && !wholeSyntax)
        std::abort();
    if (wholeSyntax) {
        errno = 0;
        const long long c = std::strtoll(text.c_str(), nullptr, 10);
        const bool fits = errno == 0 && c >= INT32_MIN && c <= INT32_MAX;
        if (fits != whole.has_value() || (whole && *whole != c))
            std::abort();
    }
}

void AxisPair(std::string_view minText, std::string_view maxText)
{
    const AxisTexts texts = AxisTexts::From(minText, maxText);
    for (bool time : {true, false}) {
        AxisRange range = DefaultTimeAxis();
        range.UnitName = "old";
        const AxisRange before = range;
        const bool parsed = time ? ParseTimeRange(texts, range) : ParsePotentialRange(texts, range);
        if (!parsed) {
            if (!(range == before))
                std::abort();
            continue;
        }
        const long double lo = range.Min.Value();
        const long double hi = range.Max.Value();
        if (lo == hi || range.MaxAbs.Value() != std::fmax(std::fabs(lo), std::fabs(hi)))
            std::abort();
        if (range.Decimals > 4 || range.UnitName.empty() || range.UnitName.size() > 4)
            std::abort();
        if (!(range.UnitFactor.Value() > 0.0L))
            std::abort();
        (void)FormatAxisValue(lo, range);
        (void)FormatAxisValue(hi, range);
    }
}

void Fixed(long double value, int decimals)
{
    const std::string text = FormatFixed(value, decimals);
    if (std::isnan(value)) {
        if (text != "nan")
            std::abort();
        return;
    }
    if (std::isinf(value)) {
        if (text != (value < 0 ? "-inf" : "inf"))
            std::abort();
        return;
    }
    const std::size_t digits =
        std::min(text.find_first_not_of("0123456789", text[0] == '-' ? 1 : 0), text.size());
    const std::size_t point = decimals > 0 ? text.size() - decimals - 1 : text.size();
    if (digits != point || digits == (text[0] == '-' ? 1u : 0u))
        std::abort();  // integer digits up to the point, at least one
    if (decimals > 0 && (text[point] != '.' || text.find_first_not_of("0123456789", point + 1) !=
                                                   std::string::npos))
        std::abort();
    if ((text[0] == '-') != (value < 0))
        std::abort();
    const auto back = ReadNumber(text);
    if (!back)
        std::abort();
    const long double half = 0.5L * std::pow(10.0L, -decimals);
    const long double slack = std::fabs(value) * 0x1p-63L + half * 0x1p-60L;
    if (std::fabs(*back - value) > half + slack)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 11)
        return 0;
    // The value from its parts, so that every extended real can occur but
    // no invalid x87 encoding: a 64-bit mantissa with its top bit set, an
    // exponent, the sign; byte 0 also picks zero, infinity or NaN.
    std::uint64_t mantissa = 0;
    std::memcpy(&mantissa, data + 1, 8);
    std::int16_t exponent = 0;
    std::memcpy(&exponent, data + 9, 2);
    long double value = 0.0L;
    switch ((data[0] >> 5) & 7) {
    case 0: value = 0.0L; break;
    case 1: value = INFINITY; break;
    case 2: value = NAN; break;
    default:
        value = std::ldexp(static_cast<long double>(mantissa | (std::uint64_t(1) << 63)),
                           exponent / 2 - 63);
    }
    if (data[0] & 16)
        value = -value;
    Fixed(value, data[0] % 16);

    const std::string text(reinterpret_cast<const char*>(data + 11), size - 11);
    if (text.size() > 200)
        return 0;
    NumberText(text);
    const std::size_t newline = text.find('\n');
    if (newline != std::string::npos)
        AxisPair(std::string_view(text).substr(0, newline), std::string_view(text).substr(newline + 1));
    return 0;
}
