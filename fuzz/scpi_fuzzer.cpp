// The texts of a real instrument: its URL, its SCPI replies and its *IDN?.
//
// Input: any text.
//   - ReadInstrumentUrl accepts with no problem text or refuses with one that
//     quotes the URL; an accepted URL written plain reads back the same, and
//     its plain form is a fixed point.
//   - A reading ReadScpiNumber accepts is finite and its text is a SCPI
//     decimal number with blanks or a line end around it.
//   - QuotedReply gives at most 43 characters, none a control character.
//   - Every *IDN? gets a profile with 1..8 ascending ranges, and a range for
//     any value lies in it.

#include "devices/instrument_url.h"
#include "devices/multimeter_profile.h"
#include "devices/scpi_text.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <regex>
#include <string>

namespace {

const std::regex kScpiNumber("[ \t]*[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)([eE][+-]?[0-9]+)?[ \t\r\n]*");

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 300)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);

    const InstrumentUrlReading reading = ReadInstrumentUrl(text);
    if (reading.url) {
        if (!reading.problem.empty())
            std::abort();
        const std::string plain = InstrumentUrlText(*reading.url);
        const InstrumentUrlReading again = ReadInstrumentUrl(plain);
        if (!again.url || !(*again.url == *reading.url) || InstrumentUrlText(*again.url) != plain)
            std::abort();
    } else if (reading.problem.find(text) == std::string::npos) {
        std::abort();
    }

    if (const auto volts = ReadScpiNumber(text)) {
        if (!std::isfinite(*volts) || !std::regex_match(text, kScpiNumber))
            std::abort();
    }
    (void)ReadScpiError(text);
    const std::string quoted = QuotedReply(text);
    if (quoted.size() > 43)
        std::abort();
    for (char c : quoted)
        if (static_cast<unsigned char>(c) < ' ' || c == 0x7f)
            std::abort();

    const MultimeterProfile& profile = ProfileForIdentification(text);
    if (profile.fullScales.empty() || profile.fullScales.size() > 8)
        std::abort();
    for (std::size_t i = 1; i < profile.fullScales.size(); ++i)
        if (!(profile.fullScales[i] > profile.fullScales[i - 1]))
            std::abort();
    if (const auto volts = ReadScpiNumber(text))
        if (profile.RangeFor(*volts) > profile.LastRange())
            std::abort();
    return 0;
}
