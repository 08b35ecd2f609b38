/*
 * Pins down which texts ReadNumber, ReadReal6 and ReadWholeNumber take, and what they make of
 * them. Texts stand in tables that a loop runs through, with SCOPED_TRACE naming the row that
 * fails. A refusal is an empty optional, so a test either checks has_value before using the value
 * or compares the optional itself with the number expected. The tests share no data, but the
 * locale test changes the locale of the whole process and has to put it back.
 */
#include "units/number_syntax.h"

#include <gtest/gtest.h>

#include <clocale>
#include <limits>
#include <string>

namespace {

struct NumberCase {
    const char* text;
    // Needs long double: the row 1e4932 lies far beyond the range of double.
    long double value;
};

TEST(NumberSyntax, AcceptedTexts)
{
    const NumberCase cases[] = {
        {"0", 0.0L},
        {"42", 42.0L},
        {"1.5", 1.5L},
        {"-1.5", -1.5L},
        {"+2", 2.0L},
        {"   3", 3.0L},        // leading spaces are skipped
        {".5", 0.5L},          // empty integer digits
        {"5.", 5.0L},          // empty fraction digits
        {".", 0.0L},           // the point alone is a number
        {"-.", 0.0L},
        {"1e3", 1000.0L},
        {"1E3", 1000.0L},
        {"1e+3", 1000.0L},
        {"25e-2", 0.25L},
        {"-.5e1", -5.0L},
        {".e2", 0.0L},
        {"00012.500", 12.5L},
        {"1e0010", 1e10L},
        {"0.1", 0.1L},         // correctly rounded, like the literal
        {"1e4932", 1e4932L},
        {"-0", 0.0L},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto value = ReadNumber(c.text);
        // ASSERT, not EXPECT, because the next line dereferences the optional.
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(*value, c.value);
    }
}

TEST(NumberSyntax, RefusedTexts)
{
    // The last three texts are well formed but out of range for an extended long double. Too small
    // is refused just like too large, whereas ReadReal6 turns 1e-50 into 0.
    const char* cases[] = {
        "",         " ",       "+",      "-",      "1 ",      " 1 ",    "1,5",    "1.000,5",
        "1 000",    "1_000",   "1e",     "1e+",    "1e-",     "e5",     "E",      "1.2.3",
        "--1",      "+-1",     "- 1",    "1e 3",   "1e3.5",   "1e3e3",  "0x10",   "inf",
        "nan",      "\t1",     "1\t",    "1d3",    "1f",      "5%",     "1ms",    "1e5000",
        "-1e5000",  "1e-5000",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ReadNumber(text).has_value());
    }
}

TEST(NumberSyntax, LargestExtendedValueIsAccepted)
{
    EXPECT_EQ(ReadNumber("1.18973149535723176502e+4932"), std::numeric_limits<long double>::max());
    EXPECT_FALSE(ReadNumber("1.2e4932").has_value());
}

TEST(NumberSyntax, TextBeyondItsLengthIsNotRead)
{
    // A view that stops before the garbage behind it.
    const std::string text = "12x";
    EXPECT_EQ(ReadNumber(std::string_view(text).substr(0, 2)), 12.0L);
}

TEST(NumberSyntax, CommaLocaleDoesNotChangeThePoint)
{
    const char* names[] = {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR.utf8"};
    const char* chosen = nullptr;
    // A failed setlocale returns null and leaves the locale alone, so trying names that are not
    // installed needs no undoing, even before the skip.
    for (const char* name : names)
        if (std::setlocale(LC_ALL, name)) {
            chosen = name;
            break;
        }
    if (!chosen)
        GTEST_SKIP() << "no locale with a decimal comma installed";
    const auto point = ReadNumber("1.5");
    const auto comma = ReadNumber("1,5");
    // Both texts are read by now; going back to "C" before the checks keeps the comma locale out
    // of later tests.
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(point, 1.5L);
    EXPECT_FALSE(comma.has_value());
}

TEST(Real6Number, ValuesWithinTheRealRangeAreStored)
{
    // 0.01 is stored as the nearest Real6.
    const auto hundredth = ReadReal6("0.01");
    ASSERT_TRUE(hundredth.has_value());
    // 0.01 has no exact binary form, so the stored bytes are compared instead of the value with
    // 0.01L.
    EXPECT_EQ(hundredth->ByteImage(), (Real6::Bytes{0x7A, 0x71, 0x3D, 0x0A, 0xD7, 0x23}));

    const auto large = ReadReal6("-1.7e38");
    ASSERT_TRUE(large.has_value());
    EXPECT_NEAR(static_cast<double>(large->Value()), -1.7e38, 1e26);

    // Below the smallest Real6 magnitude a value becomes 0.
    const auto tiny = ReadReal6("1e-50");
    ASSERT_TRUE(tiny.has_value());
    EXPECT_EQ(tiny->Value(), 0.0L);
}

TEST(Real6Number, ValuesBeyondTheRealRangeAreRefused)
{
    // The long integer is 2 to the power 127, about 1.7014e38, just above the magnitude 1.7e38
    // that the test before stores.
    for (const char* text : {"1.8e38", "-1.8e38", "170141183460469231731687303715884105728", "1e100"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ReadReal6(text).has_value());
    }
    EXPECT_FALSE(ReadReal6("1 s").has_value());
}

TEST(WholeNumber, AcceptedTexts)
{
    // The lowest value is written as a difference because 2147483648, without its sign, does not
    // fit a 32-bit int.
    const struct {
        const char* text;
        std::int32_t value;
    } cases[] = {
        {"0", 0},
        {"100", 100},
        {"-5", -5},
        {"+7", 7},
        {"  42", 42},
        {"007", 7},
        {"70000", 70000},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"-0", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReadWholeNumber(c.text), c.value);
    }
}

TEST(WholeNumber, RefusedTexts)
{
    // A point or an exponent is refused even where the value would be whole, as in "1." and "1e2".
    const char* cases[] = {
        "",      " ",      "+",     "-",      "10 ",   "12.5",         "1.",
        ".5",    "1e2",    "1,0",   "- 1",    "+-1",   "2147483648",   "-2147483649",
        "99999999999999999999", "0x10", "\t5", "5a",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ReadWholeNumber(text).has_value());
    }
}

}  // namespace
