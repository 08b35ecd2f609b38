#pragma once
// The least-squares straight line p = a * t + b through a run of samples:
// the slope analysis fits it through a stretch the operator chose, and the
// stop when stable through the last window of a run.

#include "core/sample_series.h"

#include <optional>
#include <span>

struct LineFit {
    long double Slope = 0;          // a, in volts per second
    long double MeanPotential = 0;  // V
    long double MeanTime = 0;       // s
};

// Fits the line through every sample given, in one pass: the normal
// equations are summed and solved by Gauss-Jordan elimination with partial
// pivoting. Nothing when no line is defined: no samples, or all their times
// equal (one sample among them).
std::optional<LineFit> FitLine(std::span<const SamplePoint> samples);
