/*
 * Computes the simulated electrode potential as a start value plus a logistic step, a slow sine
 * and a decaying sine. The seed is used up in the constructor, so PotentialAt depends only on the
 * stored shape and the time.
 */
#include "devices/electrode_signal_model.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace {

// Uniform in [lo, hi) from the generator, without the implementation-defined
// algorithms of std::uniform_real_distribution, so a seed gives the same
// curve with every standard library.
double Uniform(std::mt19937& gen, double lo, double hi)
{
    const double u = static_cast<double>(gen()) / 4294967296.0;
    return lo + (hi - lo) * u;
}

}  // namespace

ElectrodeSignalModel::ElectrodeSignalModel(std::uint32_t seed)
{
    std::mt19937 gen(seed);
    // Each call consumes one generator output, so reordering or inserting draws changes the curve
    // of every seed.
    shape_.startPotential = Uniform(gen, -0.45, -0.35);
    shape_.stepHeight = Uniform(gen, 0.65, 0.85);
    shape_.stepTime = Uniform(gen, 45.0, 65.0);
    shape_.stepWidth = Uniform(gen, 2.0, 4.0);
    shape_.driftAmplitude = Uniform(gen, 0.05, 0.10);
    shape_.ringPeriod = Uniform(gen, 6.0, 10.0);
    shape_.ringPhase = Uniform(gen, 0.0, 2.0 * std::numbers::pi);
}

double ElectrodeSignalModel::PotentialAt(double seconds) const
{
    // Negative times would make the ringing's decay factor grow above 1.
    const double t = std::max(seconds, 0.0);
    const auto& s = shape_;
    // Half the step height is reached at stepTime: with the default shape, 0.375 V at 55 s.
    const double step = s.stepHeight / (1.0 + std::exp(-(t - s.stepTime) / s.stepWidth));
    const double drift = s.driftAmplitude * std::sin(2.0 * std::numbers::pi * t / s.driftPeriod);
    const double ring = s.ringAmplitude * std::exp(-t / s.ringDecay) *
                        std::sin(2.0 * std::numbers::pi * t / s.ringPeriod + s.ringPhase);
    return s.startPotential + step + drift + ring;
}
