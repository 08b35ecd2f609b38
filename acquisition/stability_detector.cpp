/*
 * Turns the two typed entries of the stop option into a criterion and tests the end of a run
 * against it. The settings yield a criterion only while the option is on and both texts can be
 * read. HasSettled takes its drift from LastWindowDrift, which cuts the last window out of the
 * samples and fits a line through it. Nothing is kept between calls, and an empty drift counts as
 * not settled.
 */
#include "acquisition/stability_detector.h"

#include "core/line_fit.h"
#include "units/axis_range.h"
#include "units/number_syntax.h"

#include <algorithm>
#include <cmath>

std::optional<long double> ReadDriftLimit(const std::string& text)
{
    const std::optional<long double> limit = ReadNumber(text);
    // The comparison is negated so that a NaN, for which every comparison is false, is refused
    // together with zero and negative limits.
    if (!limit || !(*limit > 0) || !std::isfinite(*limit))
        return std::nullopt;
    return limit;
}

std::optional<long double> ReadStabilityWindow(const std::string& text)
{
    // The window is read as the end of a time axis that starts at 0: a unit is
    // needed, it may stand anywhere, spaces do not count.
    if (text.size() > AxisTexts::kMaxChars)
        return std::nullopt;
    AxisRange range;
    if (!ParseTimeRange(AxisTexts::From("0", text), range) || !(range.Max.Value() > 0))
        return std::nullopt;
    return range.Max.Value();
}

std::optional<StabilityCriterion> ReadStabilityCriterion(const std::string& driftText,
                                                         const std::string& windowText)
{
    const std::optional<long double> limit = ReadDriftLimit(driftText);
    const std::optional<long double> window = ReadStabilityWindow(windowText);
    if (!limit || !window)
        return std::nullopt;
    return StabilityCriterion{*limit, *window};
}

std::optional<StabilityCriterion> StableStopSettings::Criterion() const
{
    if (!On)
        return std::nullopt;
    return ReadStabilityCriterion(DriftLimitText, WindowText);
}

std::optional<long double> LastWindowDrift(std::span<const SamplePoint> samples, long double window)
{
    if (samples.empty())
        return std::nullopt;
    const long double start = samples.back().Time.Value() - window;
    // With a window of 60 s and the latest sample at 90 s the start is 30 s: a first sample at 30
    // s is early enough, one at 31 s is not.
    if (samples.front().Time.Value() > start)
        return std::nullopt;
    // Times never decrease along a run: the window's first sample is the
    // first at or after its start.
    const auto first = std::lower_bound(samples.begin(), samples.end(), start,
                                        [](const SamplePoint& sample, long double time) {
                                            return sample.Time.Value() < time;
                                        });
    const std::optional<LineFit> fit = FitLine(std::span<const SamplePoint>(first, samples.end()));
    if (!fit)
        return std::nullopt;
    // The factor brings the slope to the mV/s of the drift limit: 0.0002 per second becomes 0.2.
    return fit->Slope * 1000;
}

bool HasSettled(std::span<const SamplePoint> samples, const StabilityCriterion& criterion)
{
    const std::optional<long double> drift = LastWindowDrift(samples, criterion.Window);
    // The comparison is strict, so a drift equal to the limit has not settled; falling and rising
    // potentials are treated alike.
    return drift && std::fabs(*drift) < criterion.DriftLimit;
}
