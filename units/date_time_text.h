#pragma once
// The date and time stamps written into a new measurement's description.

#include <ctime>
#include <string>

// YYYY.MM.DD, e.g. 1997.03.05; the year as it comes.
std::string FormatDateText(const std::tm& local);
// H:MM:SS, e.g. 9:05:07; fractions of a second are ignored.
std::string FormatTimeText(const std::tm& local);

// The same for the current moment of the local clock.
std::string FormatDateText();
std::string FormatTimeText();
