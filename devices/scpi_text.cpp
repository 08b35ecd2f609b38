/*
 * Turns the text of instrument replies into numbers and error records, and makes a raw reply fit
 * to be shown. Both readers strip the blanks around the text and check its whole form before the C
 * library converts it, so a text that is only partly right gives nothing. No state is kept between
 * calls.
 */
#include "devices/scpi_text.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace {

// The result is a view into the caller's text, not a copy. Line ends are removed only at the back,
// so a reply that starts with one is refused later.
std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' ||
                             text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The length of a SCPI decimal number at the start of `text` (sign, digits
// with at most one point and at least one digit, an optional exponent), or 0.
std::size_t NumberLength(std::string_view text)
{
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    std::size_t digits = 0;
    while (i < text.size() && IsDigit(text[i]))
        ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i]))
            ++i, ++digits;
    }
    if (digits == 0)
        return 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        const std::size_t exponentStart = j;
        while (j < text.size() && IsDigit(text[j]))
            ++j;
        // An exponent mark without digits spoils the whole number: "1e+" gives 0, not the length
        // of "1".
        if (j == exponentStart)
            return 0;
        i = j;
    }
    return i;
}

}  // namespace

std::optional<double> ReadScpiNumber(std::string_view reply)
{
    const std::string_view text = Trimmed(reply);
    if (text.empty() || NumberLength(text) != text.size())
        return std::nullopt;
    // strtod needs a terminating zero, which a string_view does not promise.
    const std::string copy(text);
    // strtod leaves errno alone on success, so an old ERANGE would otherwise refuse a good number.
    errno = 0;
    char* end = nullptr;
    const double value = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || !std::isfinite(value) || errno == ERANGE)
        return std::nullopt;
    return value;
}

std::optional<ScpiError> ReadScpiError(std::string_view reply)
{
    const std::string_view text = Trimmed(reply);
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos)
        return std::nullopt;
    std::string_view number = Trimmed(text.substr(0, comma));
    std::string_view message = Trimmed(text.substr(comma + 1));
    std::size_t i = 0;
    if (i < number.size() && (number[i] == '+' || number[i] == '-'))
        ++i;
    // At most 8 characters, sign included, keep the value within an int for atoi.
    if (i == number.size() || number.size() > 8)
        return std::nullopt;
    for (std::size_t j = i; j < number.size(); ++j)
        if (!IsDigit(number[j]))
            return std::nullopt;
    // The size check keeps a single quote from counting as both the opening and the closing one.
    if (message.size() < 2 || message.front() != '"' || message.back() != '"')
        return std::nullopt;
    ScpiError error;
    error.code = std::atoi(std::string(number).c_str());
    // A doubled quote inside the string stands for one.
    const std::string_view inner = message.substr(1, message.size() - 2);
    for (std::size_t j = 0; j < inner.size(); ++j) {
        error.text += inner[j];
        if (inner[j] == '"' && j + 1 < inner.size() && inner[j + 1] == '"')
            ++j;
    }
    return error;
}

std::string QuotedReply(std::string_view reply)
{
    constexpr std::size_t kLimit = 40;
    std::string shown;
    // Without the cast, bytes above 0x7f would be negative where char is signed and would turn
    // into '?'.
    for (char c : reply.substr(0, kLimit))
        shown += (static_cast<unsigned char>(c) < ' ' || c == 0x7f) ? '?' : c;
    // The dots come on top of the 40 characters, so a cut reply is 43 long.
    if (reply.size() > kLimit)
        shown += "...";
    return shown;
}
