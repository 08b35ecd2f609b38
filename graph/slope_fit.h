#pragma once
// The slope analysis: a least-squares straight line p = a * t + b through a
// stretch of the curve, and the text shown for it.

#include "core/line_fit.h"
#include "core/sample_series.h"

#include <cstddef>
#include <optional>
#include <string>

using SlopeFit = LineFit;

// Fits the line (FitLine) through every sample from the smaller to the
// larger of the two indices, both included. Nothing when no line is defined:
// all times of the stretch are equal (one sample among them), or an index
// lies beyond the series.
std::optional<SlopeFit> FitSlope(const SampleSeries& series, std::size_t i1, std::size_t i2);

// The result as shown: the slope in mV/s with 3 decimals, the mean potential
// in mV with 1 and the mean time in s with 2, whatever the axes' units; at
// most 40 characters.
std::string FormatSlopeResult(const SlopeFit& fit);

inline constexpr std::size_t kSlopeResultChars = 40;
