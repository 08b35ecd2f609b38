/*
 * Checks the text side of the multimeter without a link or an instrument model. Tables of replies
 * go through the readers for numbers and for error entries, covering accepted forms as well as
 * refusals. The remaining tests cover how a bad reply is quoted for a message, and how an
 * identification leads to a profile whose ranges, names and command arguments fit together.
 */
#include "devices/multimeter_profile.h"
#include "devices/scpi_text.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// An empty value means that the reply must be refused.
struct NumberCase {
    const char* reply;
    std::optional<double> value;
};

class ScpiNumber : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ScpiNumber, IsReadInEachFormOrRefused)
{
    const NumberCase& c = GetParam();
    const std::optional<double> value = ReadScpiNumber(c.reply);
    // Has to be an ASSERT: if just the reader gave a number, the comparison below would
    // dereference an empty expected value.
    ASSERT_EQ(value.has_value(), c.value.has_value()) << c.reply;
    if (value) {
        EXPECT_DOUBLE_EQ(*value, *c.value) << c.reply;
    }
}

// White space around a number is accepted, but anything else left over refuses the whole reply, so
// "1.2V" is not read as 1.2. "1e99999" has a valid form but does not fit a double.
INSTANTIATE_TEST_SUITE_P(
    Replies, ScpiNumber,
    ::testing::Values(NumberCase{"12", 12.0}, NumberCase{"-7", -7.0},                 // NR1
                      NumberCase{"-0.125", -0.125}, NumberCase{"+.5", 0.5},           // NR2
                      NumberCase{"+1.234567E-01", 0.1234567}, NumberCase{"-9.9e+37", -9.9e37},  // NR3
                      NumberCase{" 1.5\r\n", 1.5}, NumberCase{"2.", 2.0},
                      NumberCase{"", std::nullopt}, NumberCase{"garbage", std::nullopt},
                      NumberCase{"1.2V", std::nullopt}, NumberCase{"1.2,3.4", std::nullopt},
                      NumberCase{"1e", std::nullopt}, NumberCase{".", std::nullopt},
                      NumberCase{"+", std::nullopt}, NumberCase{"1e99999", std::nullopt},
                      NumberCase{"nan", std::nullopt}, NumberCase{"inf", std::nullopt},
                      NumberCase{"0x10", std::nullopt}, NumberCase{"1 2", std::nullopt}));

TEST(ScpiErrorReply, GivesTheNumberAndTheText)
{
    EXPECT_EQ(ReadScpiError("+0,\"No error\""), (ScpiError{0, "No error"}));
    EXPECT_EQ(ReadScpiError("-113,\"Undefined header\"\n"), (ScpiError{-113, "Undefined header"}));
    // A doubled quote inside the text stands for one quote, and a space after the comma is
    // allowed.
    EXPECT_EQ(ReadScpiError("-222, \"Data out of range; \"\"X\"\"\""),
              (ScpiError{-222, "Data out of range; \"X\""}));
    for (const char* bad : {"", "0", "No error", "x,\"a\"", "-113,Undefined", "-113,\"open", ",\"a\""})
        EXPECT_FALSE(ReadScpiError(bad)) << bad;
}

TEST(QuotedReply, ShowsControlCharactersAndCutsLongReplies)
{
    // One question mark replaces each control character, so the length is kept; 0x7F counts as one
    // as well.
    EXPECT_EQ(QuotedReply("ab\x01\x7f"), "ab??");
    // Of 50 characters the first 40 stay, followed by three dots.
    EXPECT_EQ(QuotedReply(std::string(50, 'x')), std::string(40, 'x') + "...");
}

TEST(MultimeterProfiles, TheGenericProfileHasFiveRangesAndNoImpedanceCommand)
{
    const MultimeterProfile& generic = ProfileForIdentification("ACME,Model 1,123,1.0");
    // The addresses are compared: an unknown meter gets the shared generic profile itself, not an
    // equal copy.
    EXPECT_EQ(&generic, &GenericMultimeterProfile());
    EXPECT_EQ(generic.LastRange(), 4);
    EXPECT_FALSE(generic.highImpedance);
    const MultimeterProfile& known = ProfileForIdentification("quorvane, SCPI-DMM 2,0001,1.0");
    EXPECT_TRUE(known.highImpedance);

    struct RangeCase {
        double volts;
        int range;
        const char* name;
        const char* argument;
    };
    // The magnitude decides, and a value equal to full scale still fits: -0.1 V stays on range 0,
    // while 0.12 V moves to range 1. A demand beyond the table, such as 1e6 V, gets the last
    // range.
    for (const RangeCase c : {RangeCase{0.0, 0, "100 mV", "0.1"}, RangeCase{-0.1, 0, "100 mV", "0.1"},
                              RangeCase{0.12, 1, "1 V", "1"}, RangeCase{1.2, 2, "10 V", "10"},
                              RangeCase{-60.0, 3, "100 V", "100"}, RangeCase{1e6, 4, "1000 V", "1000"}}) {
        const std::uint8_t range = generic.RangeFor(c.volts);
        EXPECT_EQ(range, c.range) << c.volts;
        EXPECT_EQ(generic.RangeName(range), c.name);
        EXPECT_EQ(FullScaleArgument(generic.FullScale(range)), c.argument);
    }
    EXPECT_EQ(generic.FullScale(7), 1000.0);  // beyond the table: its end
}

}  // namespace
