#pragma once
// The potential of the simulated electrode as a function of time: a
// titration-like sigmoid step with a slow drift and a small damped ringing.
// Pure and deterministic: the same seed gives the same curve. Noise is added by
// whoever samples the model, not here.

#include <cstdint>

struct ElectrodeCurveShape {
    double startPotential = -0.40;   // volts, before the step
    double stepHeight = 0.75;        // volts, rise of the step
    double stepTime = 55.0;          // seconds, centre of the step
    double stepWidth = 3.0;          // seconds, time constant of the logistic step
    double driftAmplitude = 0.08;    // volts; a slow sine that looks like a steady drift over 100 s
    double driftPeriod = 900.0;      // seconds
    double ringAmplitude = 0.04;     // volts, at t = 0
    double ringPeriod = 8.0;         // seconds
    double ringDecay = 25.0;         // seconds, e-folding time of the ringing
    double ringPhase = 0.0;          // radians
};

class ElectrodeSignalModel {
public:
    // Shape varied slightly by the seed around the defaults above, so that
    // every seed still draws a full step inside 0..100 s.
    explicit ElectrodeSignalModel(std::uint32_t seed = 1);
    explicit ElectrodeSignalModel(const ElectrodeCurveShape& shape) : shape_(shape) {}

    // Electrode potential in volts at t seconds (t < 0 counts as 0).
    double PotentialAt(double seconds) const;

    const ElectrodeCurveShape& Shape() const { return shape_; }

private:
    ElectrodeCurveShape shape_;
};
