#pragma once
// The stop when stable: a run ends once the potential has settled, that is
// when the least-squares slope of the samples of the last window (a whole
// window of them) is smaller in magnitude than the drift limit. Pure logic,
// without Qt, on the samples of the run in acquisition order.

#include "core/sample_series.h"

#include <optional>
#include <span>
#include <string>

struct StabilityCriterion {
    long double DriftLimit = 0;  // mV/s, above 0
    long double Window = 0;      // s, above 0
};

// The option as the operator sets it: on or off, and the two entries as
// typed (kept as typed, like the axis texts).
struct StableStopSettings {
    bool On = false;
    std::string DriftLimitText = "0.1";
    std::string WindowText = "1 min";

    // The criterion while the option is on and its entries are valid.
    std::optional<StabilityCriterion> Criterion() const;
};

// The criterion from its two entries: the drift limit a number in mV/s (the
// number syntax of every entry field) above 0, the window a time with a unit
// as the time axis's maximum takes it ("2 min", "90 s", "1h") above 0 and
// at most 20 characters. Nothing when either is not.
std::optional<long double> ReadDriftLimit(const std::string& text);
std::optional<long double> ReadStabilityWindow(const std::string& text);
std::optional<StabilityCriterion> ReadStabilityCriterion(const std::string& driftText,
                                                         const std::string& windowText);

// The slope, in mV/s, of the samples of the last window: those whose time
// lies within one window before the latest sample's. Nothing until the run
// covers a whole window (its first sample lies a window or more before the
// latest) or when no line is defined.
std::optional<long double> LastWindowDrift(std::span<const SamplePoint> samples, long double window);

// Whether the run has settled: the drift of the last window is below the
// limit in magnitude.
bool HasSettled(std::span<const SamplePoint> samples, const StabilityCriterion& criterion);
