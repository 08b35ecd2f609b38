/*
 * Reads the text of number entries in two stages: a hand-written scan decides whether the syntax
 * holds, then std::from_chars computes the value. The scan is needed because the accepted syntax
 * differs from that of from_chars, which takes no leading spaces or "+" sign. Failure at either
 * stage gives an empty result, so callers cannot tell bad syntax from a value out of range.
 */
#include "units/number_syntax.h"

#include <charconv>
#include <string>
#include <system_error>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t SkipDigits(std::string_view text, std::size_t pos)
{
    while (pos < text.size() && IsDigit(text[pos]))
        ++pos;
    return pos;
}

// Only the space character is skipped; a tab makes the text fail.
std::size_t SkipSpaces(std::string_view text)
{
    std::size_t pos = 0;
    while (pos < text.size() && text[pos] == ' ')
        ++pos;
    return pos;
}

// The text after the leading spaces rewritten into a form that from_chars
// reads: no "+" sign, and a "0" before a point that has no integer digits
// ("." and "-.5e1" are numbers here, not for from_chars). Nothing when the
// syntax does not hold.
std::optional<std::string> CanonicalNumberText(std::string_view text)
{
    std::size_t pos = SkipSpaces(text);
    std::string out;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        // Only a minus is copied; a plus is consumed and dropped.
        if (text[pos] == '-')
            out += '-';
        ++pos;
    }
    const std::size_t intStart = pos;
    pos = SkipDigits(text, pos);
    const std::size_t intEnd = pos;
    bool point = false;
    std::size_t fracStart = pos;
    std::size_t fracEnd = pos;
    if (pos < text.size() && text[pos] == '.') {
        point = true;
        fracStart = ++pos;
        pos = SkipDigits(text, pos);
        fracEnd = pos;
    }
    // A point alone is enough, so "." becomes "0." and reads as 0. Words such as "inf" and "nan"
    // stop here, although from_chars would accept them.
    if (intEnd == intStart && !point)
        return std::nullopt;
    if (intEnd == intStart)
        out += '0';
    else
        out.append(text.substr(intStart, intEnd - intStart));
    if (point) {
        out += '.';
        out.append(text.substr(fracStart, fracEnd - fracStart));
    }
    if (pos < text.size() && (text[pos] == 'E' || text[pos] == 'e')) {
        // The exponent keeps either sign, as from_chars allows "+" there: "+.5E+3" becomes
        // "0.5e+3".
        out += 'e';
        ++pos;
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
            out += text[pos++];
        const std::size_t expStart = pos;
        pos = SkipDigits(text, pos);
        if (pos == expStart)
            return std::nullopt;
        out.append(text.substr(expStart, pos - expStart));
    }
    // Anything left over refuses the text, including a trailing space or a second point.
    if (pos != text.size())
        return std::nullopt;
    return out;
}

}  // namespace

std::optional<long double> ReadNumber(std::string_view text)
{
    const auto canonical = CanonicalNumberText(text);
    if (!canonical)
        return std::nullopt;
    long double value = 0.0L;
    const char* first = canonical->data();
    const char* last = first + canonical->size();
    // from_chars ignores the locale; out-of-range covers both overflow and
    // values too small for the extended type.
    const auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
    // A text such as "1e5000" passes the syntax scan but is out of range, so it is refused here
    // and not returned as infinity.
    if (ec != std::errc() || ptr != last)
        return std::nullopt;
    return value;
}

std::optional<Real6> ReadReal6(std::string_view text)
{
    const auto value = ReadNumber(text);
    if (!value)
        return std::nullopt;
    // FromValue decides whether the number can be stored, and its empty result is passed on.
    return Real6::FromValue(*value);
}

std::optional<std::int32_t> ReadWholeNumber(std::string_view text)
{
    std::size_t pos = SkipSpaces(text);
    // The sign is remembered before it is skipped; a plus leaves no trace, since from_chars would
    // reject it.
    const bool negative = pos < text.size() && text[pos] == '-';
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        ++pos;
    const std::size_t digitsStart = pos;
    pos = SkipDigits(text, pos);
    if (pos == digitsStart || pos != text.size())
        return std::nullopt;
    // Read with the sign so that -2147483648 fits.
    std::string digits = negative ? "-" : "";
    // The digits are known to run to the end of the text, so no length is needed.
    digits.append(text.substr(digitsStart));
    std::int32_t value = 0;
    const char* first = digits.data();
    const char* last = first + digits.size();
    const auto [ptr, ec] = std::from_chars(first, last, value);
    // 2147483648 without a minus is one too large and ends here.
    if (ec != std::errc() || ptr != last)
        return std::nullopt;
    return value;
}
