/*
 * Checks the reading of instrument addresses and their writing back as text. ReadInstrumentUrl
 * returns a reading whose url is set for an accepted text, and whose problem explains a refusal.
 * Accepted texts are read, written by InstrumentUrlText and read once more; refused ones are
 * checked for the content of the message.
 */
#include "devices/instrument_url.h"

#include <gtest/gtest.h>

namespace {

using Kind = InstrumentUrl::Kind;

// The columns are shared between kinds: host and port for Tcp, device and baud for Serial, device
// alone for UsbTmc. Unused columns hold "" and 0 and are not compared.
struct UrlCase {
    const char* text;
    Kind kind;
    const char* hostOrDevice;
    int portOrBaud;
    const char* plain;  // how it is written back
};

class AcceptedUrl : public ::testing::TestWithParam<UrlCase> {};

TEST_P(AcceptedUrl, IsReadWithItsDefaultsAndWrittenBackPlain)
{
    const UrlCase& c = GetParam();
    const InstrumentUrlReading reading = ReadInstrumentUrl(c.text);
    // Must stop the test here, because the next line dereferences url.
    ASSERT_TRUE(reading.url) << reading.problem;
    const InstrumentUrl& url = *reading.url;
    EXPECT_EQ(url.kind, c.kind);
    if (c.kind == Kind::Tcp) {
        EXPECT_EQ(url.host, c.hostOrDevice);
        EXPECT_EQ(url.port, c.portOrBaud);
    } else if (c.kind == Kind::Serial) {
        EXPECT_EQ(url.device, c.hostOrDevice);
        EXPECT_EQ(int(url.baud), c.portOrBaud);
    } else if (c.kind == Kind::UsbTmc) {
        EXPECT_EQ(url.device, c.hostOrDevice);
    }
    EXPECT_EQ(InstrumentUrlText(url), c.plain);
    // Writing back must lose nothing. If the plain text were refused, the empty url would compare
    // unequal and the test would fail.
    EXPECT_EQ(ReadInstrumentUrl(c.plain).url, url);
}

// Defaults disappear in the plain form: port 5025 is dropped while 5024 stays, and 9600 baud is
// implied. Scheme case and a trailing slash are normalised too. An IPv6 host is stored without its
// brackets and gets them back when written.
INSTANTIATE_TEST_SUITE_P(
    Urls, AcceptedUrl,
    ::testing::Values(UrlCase{"sim", Kind::Simulated, "", 0, "sim"},
                      UrlCase{"SIM", Kind::Simulated, "", 0, "sim"},
                      UrlCase{"tcp://lab-dmm", Kind::Tcp, "lab-dmm", 5025, "tcp://lab-dmm"},
                      UrlCase{"tcp://10.0.0.7:5025", Kind::Tcp, "10.0.0.7", 5025, "tcp://10.0.0.7"},
                      UrlCase{"TCP://10.0.0.7:5024/", Kind::Tcp, "10.0.0.7", 5024, "tcp://10.0.0.7:5024"},
                      UrlCase{"tcp://[::1]:6000", Kind::Tcp, "::1", 6000, "tcp://[::1]:6000"},
                      UrlCase{"tcp://host:65535", Kind::Tcp, "host", 65535, "tcp://host:65535"},
                      UrlCase{"serial:/dev/ttyUSB0", Kind::Serial, "/dev/ttyUSB0", 9600, "serial:/dev/ttyUSB0"},
                      UrlCase{"serial:/dev/ttyS1?baud=115200", Kind::Serial, "/dev/ttyS1", 115200,
                              "serial:/dev/ttyS1?baud=115200"},
                      UrlCase{"usbtmc:/dev/usbtmc0", Kind::UsbTmc, "/dev/usbtmc0", 0, "usbtmc:/dev/usbtmc0"}));

class RefusedUrl : public ::testing::TestWithParam<const char*> {};

TEST_P(RefusedUrl, IsRefusedSayingWhatIsAccepted)
{
    const InstrumentUrlReading reading = ReadInstrumentUrl(GetParam());
    EXPECT_FALSE(reading.url);
    // The message has to quote the refused text and list all four accepted forms literally, so
    // rewording a form means changing this test too.
    EXPECT_NE(reading.problem.find(GetParam()), std::string::npos) << reading.problem;
    for (const char* form : {"sim", "tcp://HOST[:PORT]", "serial:DEVICE[?baud=N]", "usbtmc:DEVICE"})
        EXPECT_NE(reading.problem.find(form), std::string::npos) << form;
}

// Ports 0 and 70000 lie outside 1 to 65535, and a colon needs a port after it. Blanks are not
// trimmed, as " sim" shows, and a word that merely begins with sim is refused.
INSTANTIATE_TEST_SUITE_P(Urls, RefusedUrl,
                         ::testing::Values("nonsense://x", "tcp://", "tcp://host:70000", "tcp://host:0",
                                           "tcp://host:", "tcp://host:50x", "tcp://a b", "tcp://[::1",
                                           "tcp://user@host", "tcp://[?^1]:600", "tcp://[lab]", "serial:", "serial:/dev/ttyS0?baud=0",
                                           "serial:/dev/ttyS0?parity=odd", "usbtmc:", "", "simulated",
                                           " sim"));

}  // namespace
