/*
 * Builds date and time stamps from a broken-down local time; the forms without an argument each
 * take their own reading of the clock.
 */
#include "units/date_time_text.h"

namespace {

// Pads 5 to "05"; longer numbers pass unchanged.
std::string TwoDigits(int v)
{
    std::string s = std::to_string(v);
    return s.size() < 2 ? "0" + s : s;
}

std::tm LocalNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

}  // namespace

std::string FormatDateText(const std::tm& local)
{
    // std::tm counts years from 1900 and months from 0.
    return std::to_string(local.tm_year + 1900) + "." + TwoDigits(local.tm_mon + 1) + "." +
           TwoDigits(local.tm_mday);
}

std::string FormatTimeText(const std::tm& local)
{
    return std::to_string(local.tm_hour) + ":" + TwoDigits(local.tm_min) + ":" +
           TwoDigits(local.tm_sec);
}

std::string FormatDateText() { return FormatDateText(LocalNow()); }

std::string FormatTimeText() { return FormatTimeText(LocalNow()); }
