/*
 * Feeds argument lists to ParseStartOptions and compares the resulting action, files, instrument
 * and refusal with what is expected. The LineCase table runs through StartLine as one
 * parameterised test per line, where a refusal text must be present exactly when the action is
 * Refuse. Separate tests check the usage text and the refusal of malformed instrument URLs.
 */
#include "app/start_options.h"

#include <gtest/gtest.h>

namespace {

using Action = StartOptions::Action;

struct LineCase {
    std::vector<std::string> arguments;
    Action action;
    std::vector<std::string> files;
    const char* instrument;  // nullptr: none given
};

class StartLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(StartLine, IsReadAsTheOperatorMeantIt)
{
    const LineCase& line = GetParam();
    const StartOptions options = ParseStartOptions(line.arguments);
    EXPECT_EQ(options.action, line.action);
    EXPECT_EQ(options.files, line.files);
    // A null pointer cannot be made into a std::string, so the case without an instrument is
    // checked on its own.
    if (line.instrument)
        EXPECT_EQ(options.instrument, std::optional<std::string>(line.instrument));
    else
        EXPECT_FALSE(options.instrument.has_value());
    EXPECT_EQ(options.refusal.empty(), line.action != Action::Refuse);
}

// Reading ends at the option that decides: "--help run1.qrv" yields no file, while "run1.qrv -h"
// keeps the one already read. A refused "--colour" likewise leaves the file after it unread.
INSTANTIATE_TEST_SUITE_P(
    Lines, StartLine,
    ::testing::Values(
        LineCase{{}, Action::Start, {}, nullptr},
        LineCase{{"run1.qrv"}, Action::Start, {"run1.qrv"}, nullptr},
        LineCase{{"--help", "run1.qrv"}, Action::Help, {}, nullptr},
        LineCase{{"run1.qrv", "-h"}, Action::Help, {"run1.qrv"}, nullptr},
        LineCase{{"--version"}, Action::Version, {}, nullptr},
        LineCase{{"--instrument", "sim", "a.qrv"}, Action::Start, {"a.qrv"}, "sim"},
        LineCase{{"--instrument=tcp://lab:5025"}, Action::Start, {}, "tcp://lab:5025"},
        LineCase{{"--instrument"}, Action::Refuse, {}, nullptr},
        LineCase{{"--colour", "a.qrv"}, Action::Refuse, {}, nullptr},
        // Qt's own single-dash options are left to Qt; a file after "--" may begin with a dash.
        LineCase{{"-style", "a.qrv"}, Action::Start, {"a.qrv"}, nullptr},
        LineCase{{"--", "--odd.qrv", "-"}, Action::Start, {"--odd.qrv", "-"}, nullptr}));

TEST(StartUsage, NamesEveryOption)
{
    const std::string usage = StartUsage();
    for (const char* option : {"--instrument URL", "--help", "--version", "FILE.qrv"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

}  // namespace

namespace {

TEST(StartInstrument, AMalformedUrlIsRefusedSayingWhatIsAccepted)
{
    // These are an unknown scheme, a missing host, and a port above 65535, the highest there is.
    for (const char* url : {"nonsense://x", "tcp://", "tcp://host:70000"}) {
        // Both spellings of the option must lead to the same refusal, which quotes the URL as it
        // was given.
        for (const std::vector<std::string>& line :
             {std::vector<std::string>{"--instrument", url}, std::vector<std::string>{std::string("--instrument=") + url}}) {
            const StartOptions options = ParseStartOptions(line);
            EXPECT_EQ(options.action, StartOptions::Action::Refuse) << url;
            EXPECT_NE(options.refusal.find(url), std::string::npos) << options.refusal;
            EXPECT_NE(options.refusal.find("tcp://HOST[:PORT]"), std::string::npos) << options.refusal;
        }
    }
    EXPECT_NE(StartUsage().find("usbtmc:DEVICE"), std::string::npos);
}

}  // namespace
