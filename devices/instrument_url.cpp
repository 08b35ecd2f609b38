/*
 * Turns the text of an instrument URL into an InstrumentUrl and back. ReadInstrumentUrl picks a
 * reader by the scheme, and each reader cuts its text into parts, checks them and ends in either
 * Accepted or Refused, so a result holds a URL or a problem but not both. Parts left out keep the
 * defaults of InstrumentUrl, and InstrumentUrlText leaves the same defaults out again. Nothing is
 * opened or looked up here; only the form of the text is checked.
 */
#include "devices/instrument_url.h"

#include <cctype>
#include <limits>

namespace {

constexpr std::string_view kTcpScheme = "tcp://";
constexpr std::string_view kSerialScheme = "serial:";
constexpr std::string_view kUsbTmcScheme = "usbtmc:";
constexpr std::string_view kBaudQuery = "baud=";
// QSerialPort takes any positive rate; beyond this no serial line runs.
constexpr std::uint32_t kMaxBaud = 10'000'000;

bool StartsWith(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    return true;
}

// A whole decimal number from 1 to `max`, digits only.
std::optional<std::uint32_t> ReadCount(std::string_view text, std::uint32_t max)
{
    // Ten digits at most keep the sum far inside 64 bits, so the limit can be checked after the
    // loop. Leading zeros count towards the ten: "0005025" reads as 5025, but eleven digits are
    // refused whatever their value.
    if (text.empty() || text.size() > 10)
        return std::nullopt;
    std::uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + std::uint64_t(c - '0');
    }
    if (value < 1 || value > max)
        return std::nullopt;
    return std::uint32_t(value);
}

bool HasBlankOrControl(std::string_view text)
{
    // The cast keeps bytes above 0x7f, such as those of UTF-8 names, from being negative and so
    // counted as control characters.
    for (char c : text)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f)
            return true;
    return false;
}

InstrumentUrlReading Refused(std::string_view text, const std::string& why)
{
    InstrumentUrlReading reading;
    reading.problem = "instrument URL \"" + std::string(text) + "\" " + why + "; accepted are " +
                      AcceptedInstrumentUrls();
    return reading;
}

InstrumentUrlReading Accepted(InstrumentUrl url)
{
    InstrumentUrlReading reading;
    reading.url = std::move(url);
    return reading;
}

InstrumentUrlReading ReadTcp(std::string_view text)
{
    std::string_view rest = text.substr(kTcpScheme.size());
    if (!rest.empty() && rest.back() == '/')
        rest.remove_suffix(1);
    if (rest.empty())
        return Refused(text, "names no host");
    InstrumentUrl url;
    url.kind = InstrumentUrl::Kind::Tcp;
    std::string_view host = rest;
    std::string_view port;
    // Brackets separate the colons of an IPv6 address from the one before the port: "[::1]:5026"
    // gives host "::1" and port "5026".
    if (rest.front() == '[') {  // [IPv6]:port
        const std::size_t close = rest.find(']');
        if (close == std::string_view::npos || close == 1)
            return Refused(text, "has a malformed [address]");
        host = rest.substr(1, close - 1);
        // An IPv6 address: hex digits, colons and the dots of an embedded IPv4 address.
        if (host.find(':') == std::string_view::npos ||
            host.find_first_not_of("0123456789abcdefABCDEF:.") != std::string_view::npos)
            return Refused(text, "has a malformed [address]");
        const std::string_view after = rest.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':')
                return Refused(text, "has text after the [address]");
            port = after.substr(1);
            if (port.empty())
                return Refused(text, "has an empty port");
        }
    } else {
        // Splitting at the last colon leaves any earlier one in the host, where the check below
        // refuses it. An IPv6 address without brackets, such as "fe80::1", fails this way instead
        // of being read as host "fe80:" with port 1.
        const std::size_t colon = rest.rfind(':');
        if (colon != std::string_view::npos) {
            host = rest.substr(0, colon);
            port = rest.substr(colon + 1);
            if (port.empty())
                return Refused(text, "has an empty port");
        }
        if (host.find_first_of(":/?#@[]") != std::string_view::npos)
            return Refused(text, "has a malformed host");
    }
    if (host.empty())
        return Refused(text, "names no host");
    if (HasBlankOrControl(host))
        return Refused(text, "has a blank in the host");
    // An empty port here means that none was written, since a colon with nothing after it was
    // refused above; url.port then keeps its default.
    if (!port.empty()) {
        const auto number = ReadCount(port, std::numeric_limits<std::uint16_t>::max());
        if (!number)
            return Refused(text, "has a port that is not a number from 1 to 65535");
        url.port = std::uint16_t(*number);
    }
    url.host = std::string(host);
    return Accepted(std::move(url));
}

InstrumentUrlReading ReadSerial(std::string_view text)
{
    std::string_view rest = text.substr(kSerialScheme.size());
    InstrumentUrl url;
    url.kind = InstrumentUrl::Kind::Serial;
    const std::size_t query = rest.find('?');
    // The option is cut off before the device is checked: "/dev/ttyUSB0?baud=19200" gives device
    // "/dev/ttyUSB0" and 19200 baud, and "?baud=9600" alone is refused for naming no device.
    if (query != std::string_view::npos) {
        const std::string_view option = rest.substr(query + 1);
        rest = rest.substr(0, query);
        if (!StartsWith(option, kBaudQuery))
            return Refused(text, "has an option other than ?baud=N");
        const auto baud = ReadCount(option.substr(kBaudQuery.size()), kMaxBaud);
        if (!baud)
            return Refused(text, "has a baud rate that is not a number from 1 to 10000000");
        url.baud = *baud;
    }
    if (rest.empty())
        return Refused(text, "names no serial device");
    if (HasBlankOrControl(rest))
        return Refused(text, "has a blank in the device name");
    url.device = std::string(rest);
    return Accepted(std::move(url));
}

InstrumentUrlReading ReadUsbTmc(std::string_view text)
{
    const std::string_view rest = text.substr(kUsbTmcScheme.size());
    if (rest.empty())
        return Refused(text, "names no usbtmc device");
    // This scheme takes no options, so a question mark is refused rather than kept as part of the
    // device name.
    if (HasBlankOrControl(rest) || rest.find('?') != std::string_view::npos)
        return Refused(text, "has a malformed device name");
    InstrumentUrl url;
    url.kind = InstrumentUrl::Kind::UsbTmc;
    url.device = std::string(rest);
    return Accepted(std::move(url));
}

}  // namespace

InstrumentUrlReading ReadInstrumentUrl(std::string_view text)
{
    // The length check turns the prefix test into a comparison of the whole word, so "simulator"
    // is not taken for "sim".
    if (text.size() == 3 && StartsWith(text, "sim"))
        return Accepted(InstrumentUrl{});
    if (StartsWith(text, kTcpScheme))
        return ReadTcp(text);
    if (StartsWith(text, kSerialScheme))
        return ReadSerial(text);
    if (StartsWith(text, kUsbTmcScheme))
        return ReadUsbTmc(text);
    return Refused(text, "is not understood");
}

std::string InstrumentUrlText(const InstrumentUrl& url)
{
    switch (url.kind) {
    case InstrumentUrl::Kind::Simulated:
        return "sim";
    case InstrumentUrl::Kind::Tcp: {
        // ReadTcp lets a colon into the host only from the bracketed form, so a colon means that
        // the brackets must be put back for the text to be readable again.
        const bool bracket = url.host.find(':') != std::string::npos;
        std::string text = "tcp://" + (bracket ? "[" + url.host + "]" : url.host);
        if (url.port != InstrumentUrl::kDefaultTcpPort)
            text += ":" + std::to_string(url.port);
        return text;
    }
    case InstrumentUrl::Kind::Serial: {
        std::string text = "serial:" + url.device;
        if (url.baud != InstrumentUrl::kDefaultBaud)
            text += "?baud=" + std::to_string(url.baud);
        return text;
    }
    case InstrumentUrl::Kind::UsbTmc:
        return "usbtmc:" + url.device;
    }
    // Reached only if kind holds a value outside the enumerators; the switch has no default.
    return "sim";
}

std::string AcceptedInstrumentUrls()
{
    // The port and baud rate are spelled out here and must be changed together with
    // kDefaultTcpPort and kDefaultBaud.
    return "sim (the simulated modules), tcp://HOST[:PORT] (port 5025 when omitted), "
           "serial:DEVICE[?baud=N] (9600 baud when omitted) and usbtmc:DEVICE";
}
