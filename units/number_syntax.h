#pragma once
// The one number syntax of every entry field:
//   leading spaces, an optional "+" or "-", digits with an optional "." and
//   more digits (at least one digit or the point), an optional exponent
//   ("E" or "e", optional sign, at least one digit), and nothing after it,
//   not even a space. The decimal separator is always ".", whatever the locale.
// Whole-number entries follow the same rules for spaces, sign and trailing
// characters but take decimal digits only.

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/real6.h"

// The value of a number text as an extended (80-bit) real; nothing when the
// text breaks the syntax or its value lies outside the extended range.
std::optional<long double> ReadNumber(std::string_view text);

// The same, stored as Real6; nothing when the value cannot be stored
// (magnitude 2^127 or more). Magnitudes below the smallest Real6 read as 0.
std::optional<Real6> ReadReal6(std::string_view text);

// A whole-number text as a signed 32-bit number; nothing when the text breaks
// the syntax or the number does not fit.
std::optional<std::int32_t> ReadWholeNumber(std::string_view text);
