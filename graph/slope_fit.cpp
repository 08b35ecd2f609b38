/*
 * Fits a line through the samples between two chosen indices, given in either order, and formats
 * the result as text of limited length.
 */
#include "graph/slope_fit.h"

#include "units/fixed_point.h"

#include <algorithm>
#include <cstddef>
#include <span>

std::optional<SlopeFit> FitSlope(const SampleSeries& series, std::size_t i1, std::size_t i2)
{
    const std::size_t lo = std::min(i1, i2);
    const std::size_t hi = std::max(i1, i2);
    // Testing the larger index covers both, and it also rejects an empty series.
    if (hi >= series.Count())
        return std::nullopt;
    const auto first = series.begin() + static_cast<std::ptrdiff_t>(lo);
    // Both ends count: indices 3 and 7 give five samples.
    return FitLine(std::span<const SamplePoint>(first, hi - lo + 1));
}

std::string FormatSlopeResult(const SlopeFit& fit)
{
    std::string text = FormatFixed(fit.Slope * 1000, 3) + " mV/s   " +
                       FormatFixed(fit.MeanPotential * 1000, 1) + " mV   " +
                       FormatFixed(fit.MeanTime, 2) + " s";
    if (text.size() > kSlopeResultChars)
        text.resize(kSlopeResultChars);
    return text;
}
