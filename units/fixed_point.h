#pragma once
// Fixed-point writing of a value with a stated number of decimals: a minus
// sign for a negative value, the integer digits (at least one), then a point
// and exactly `decimals` digits, no point when `decimals` is 0, no spaces.
// Rounding is to the nearest on the exact decimal expansion of the value,
// halves away from zero; a negative value that rounds to zero keeps its sign
// ("-0.00"). Negative zero is not negative and is written without a sign.
// Non-finite values are written "inf", "-inf" or "nan".

#include <string>

std::string FormatFixed(long double value, int decimals);
