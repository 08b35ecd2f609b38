#pragma once
// The state that the four simulated modules share: what the converter has
// selected, what is connected to the electrode input, the output module's
// value, the per-range errors, the noise and the clock.
// Not thread-safe: the program calls the modules from one thread.

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>

#include "devices/electrode_signal_model.h"
#include "devices/millisecond_clock.h"
#include "devices/module_claim_file.h"

struct SimulatedModuleOptions {
    // Where the VIRO and KLOS claims are kept; copies of the program that
    // share it see each other's claims.
    std::filesystem::path claimDirectory = DefaultClaimDirectory();
    // Shape of the electrode curve and the noise sequence.
    std::uint32_t seed = 1;
    // The first BEXAN reading; by default the steady clock's own millisecond
    // count, so the counter is free-running like a hardware one.
    std::optional<std::int32_t> clockStart;
    // Time one conversion takes: 50 us, a 20 kHz converter.
    std::chrono::nanoseconds conversionTime = std::chrono::microseconds(50);
    // Where the modules read the time (the BEXAN count and the time of the
    // signals); empty: the steady clock. A test may hand in a clock of its
    // own that it moves on, never back. Conversions and BEXAN waits take
    // their time on the steady clock all the same.
    std::function<SteadyTime()> clock;
};

// What the potential-control module connects to the electrode input.
enum class ElectrodeInputSource {
    Electrode,  // the cell: the electrode signal
    Shorted,    // calibration, Zero mode: 0 V
    Output,     // calibration, Range mode: the output module
};

class SimulatedInstrument {
public:
    static constexpr std::uint8_t kFirstInput = 1;
    static constexpr std::uint8_t kLastInput = 4;
    static constexpr std::uint8_t kElectrodeInput = 2;
    static constexpr double kReferenceVolts = 1.25;
    static constexpr double kNoiseVolts = 0.0002;  // rms, at the converter input

    explicit SimulatedInstrument(const SimulatedModuleOptions& options);

    // Display name of an input; "" for a number that is not an input.
    static std::string InputName(std::uint8_t input);

    // Converter.
    void Select(std::uint8_t input, std::uint8_t range);
    std::uint8_t SelectedInput() const { return selectedInput_; }
    // One conversion on the selected input and range; takes the conversion time.
    void Convert();
    double LatestResult() const { return latestResult_; }
    std::uint8_t LatestRange() const { return latestRange_; }

    // Potential present at an input now, before the converter's errors.
    double InputPotential(std::uint8_t input) const;

    // Output module.
    void SetOutputRange(long double fullScale);
    std::uint8_t OutputRange() const { return outputRange_; }
    void SetOutput(long double volts);
    double Output() const { return output_; }

    // Potential-control module's switching of the electrode input.
    void Connect(ElectrodeInputSource source) { source_ = source; }
    ElectrodeInputSource Source() const { return source_; }
    // The cell is set up for a new experiment: the electrode curve starts
    // again from its time 0.
    void StartElectrode();

    // Clock: the wrapped millisecond counter, seconds since construction,
    // and the time of the electrode curve (seconds since the cell was last
    // set up, or since construction).
    std::int32_t Milliseconds() const;
    double Seconds() const;
    double ElectrodeSeconds() const;

private:
    SteadyTime Now() const;

    ElectrodeSignalModel electrode_;
    std::mt19937_64 noiseSource_;
    std::normal_distribution<double> noise_{0.0, kNoiseVolts};
    std::chrono::nanoseconds conversionTime_;
    std::function<SteadyTime()> clock_;
    SteadyTime origin_;
    SteadyTime electrodeOrigin_;
    std::int64_t clockStart_;

    // Each converter range reads gain * input + offset.
    std::array<double, 8> offset_{};
    std::array<double, 8> gain_{};

    std::uint8_t selectedInput_ = kElectrodeInput;
    std::uint8_t selectedRange_ = 4;
    double latestResult_ = 0.0;
    std::uint8_t latestRange_ = 4;

    std::uint8_t outputRange_ = 4;
    double output_ = 0.0;

    ElectrodeInputSource source_ = ElectrodeInputSource::Electrode;
};
