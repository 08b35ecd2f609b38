/*
 * Checks the date and time texts, first for fixed moments and then for the local clock, where just
 * the pattern can be known.
 */
#include "units/date_time_text.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

std::tm Moment(int year, int month, int day, int hour, int minute, int second)
{
    // The tm fields count years from 1900 and months from 0, so March 1997 is stored as 97 and 2.
    // Weekday and day of the year stay 0, as nothing computes them here.
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}

TEST(DateTimeText, FixedMoments)
{
    const struct {
        std::tm moment;
        const char* date;
        const char* time;
    } cases[] = {
        {Moment(1997, 3, 5, 9, 5, 7), "1997.03.05", "9:05:07"},
        {Moment(2024, 12, 31, 14, 30, 0), "2024.12.31", "14:30:00"},
        {Moment(2000, 1, 1, 0, 0, 0), "2000.01.01", "0:00:00"},
        {Moment(2031, 10, 10, 23, 59, 59), "2031.10.10", "23:59:59"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        EXPECT_EQ(FormatDateText(c.moment), c.date);
        EXPECT_EQ(FormatTimeText(c.moment), c.time);
    }
}

TEST(DateTimeText, LocalClockGivesThePatterns)
{
    // The failure message reads the clock again and may show a later moment than the text that was
    // matched.
    EXPECT_TRUE(std::regex_match(FormatDateText(), std::regex(R"(\d{4}\.(0[1-9]|1[0-2])\.(0[1-9]|[12]\d|3[01]))")))
        << FormatDateText();
    EXPECT_TRUE(std::regex_match(FormatTimeText(), std::regex(R"((1?\d|2[0-3]):[0-5]\d:[0-5]\d)")))
        << FormatTimeText();
}

}  // namespace
