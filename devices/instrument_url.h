#pragma once
// The URL that names the instrument the program records from:
//   sim                        the simulated modules (the default)
//   tcp://HOST[:PORT]          a raw SCPI socket, port 5025 when omitted
//   serial:DEVICE[?baud=N]     a serial line, 9600 8N1 when omitted, line end LF
//   usbtmc:DEVICE              the Linux usbtmc character device
// Parsed without Qt, so that the command line is checked before any window.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct InstrumentUrl {
    enum class Kind { Simulated, Tcp, Serial, UsbTmc };
    static constexpr std::uint16_t kDefaultTcpPort = 5025;
    static constexpr std::uint32_t kDefaultBaud = 9600;

    Kind kind = Kind::Simulated;
    std::string host;                      // tcp
    std::uint16_t port = kDefaultTcpPort;  // tcp
    std::string device;                    // serial, usbtmc
    std::uint32_t baud = kDefaultBaud;     // serial

    bool operator==(const InstrumentUrl&) const = default;
};

// The URL, or the reason it is refused (which names what is accepted).
struct InstrumentUrlReading {
    std::optional<InstrumentUrl> url;
    std::string problem;
};
InstrumentUrlReading ReadInstrumentUrl(std::string_view text);

// The URL as text, in the form ReadInstrumentUrl reads back (defaults kept
// out: "tcp://lab" rather than "tcp://lab:5025").
std::string InstrumentUrlText(const InstrumentUrl& url);

// One line saying which URLs are accepted.
std::string AcceptedInstrumentUrls();
