#pragma once
// The run controller: Run, Pause and Stop, the run state machine and the
// sampling tick, the claim and set-up of the modules, and the calibration
// applied to every reading. It owns the acquisition state, the module set
// and the sampling timer; it reads the period, damping, settings and axes
// through RunInputs and reports to the window through RunListener, so it
// runs as well without a window.
//
// Run states: Idle (no claim, no timer), Measuring (timer at the period,
// samples stored), Monitoring (paused before any sample: the potential is
// shown, nothing stored) and Paused (a run held). Monitoring and Paused tick
// every 300 ms and average for 200 ms.

#include "acquisition/acquisition_state.h"
#include "acquisition/run_inputs.h"
#include "acquisition/run_listener.h"
#include "devices/modules.h"

#include <QTimer>

#include <filesystem>
#include <string>

class RunController {
public:
    // `claimName` is the name under which VIRO and KLOS are claimed.
    RunController(ModuleSet modules, RunInputs& inputs, RunListener& listener, std::string claimName);

    AcquisitionState& State() { return state_; }
    const AcquisitionState& State() const { return state_; }
    const ModuleSet& Modules() const { return modules_; }
    // The sampling timer. Its owner connects its timeout to whatever drives
    // Tick, so that a window can put its own handler in between.
    QTimer& Timer() { return timer_; }

    // Starts a run, or resumes a paused one; nothing while measuring.
    void Run();
    // Holds a run, or watches the potential from Idle (monitoring); nothing
    // while paused or monitoring.
    void Pause();
    // Ends any state: the claim is given up, the timer stops, the status
    // cells are emptied; the measurement stays.
    void Stop();
    // One sampling tick: select, time, average, calibrate, show; while
    // measuring also store, draw and end the run at its limits.
    void Tick();

    // Claims VIRO and KLOS. True at once while a run, pause or monitoring
    // holds the claim; false, after "System not ready" or "Modules are used
    // by other program", when they cannot be had.
    bool OpenModules();
    // Gives VIRO and KLOS up; only for a claim this program holds.
    void CloseModules();
    // Sets the claimed modules up for sampling, the converter range included.
    void ConfigureModulesForRun();
    // Chooses the converter range to cover the potential axis with a 20 %
    // margin; the next tick selects it.
    void ChooseConverterRange();

    // Starts (or restarts) the sampling timer with an interval in ms.
    void StartTimer(int milliseconds);
    // The averaging window from the damping and period, at once and in every
    // run state (after the damping has been edited).
    void TakeDampingWindow();
    // After the period has been changed by the measuring parameters: a
    // running measurement continues at the new period; a pause keeps its
    // interval, and the window is left to the caller.
    void ContinueAtNewPeriod();

    // Reads klos.cal from `directory`, or takes the defaults. Answers the
    // sentence for the operator when a file is there but unusable, else "".
    std::string LoadCalibration(const std::filesystem::path& directory);

    // The claim of the calibration command. From Idle the command claims the
    // modules itself and gives them up at its end; in Monitoring it uses the
    // monitoring's claim, which stays.
    enum class CalibrationClaim { Refused, Own, Borrowed };
    // Claims the modules (telling the operator when they cannot be had) and
    // selects the converter's first range on the measured input.
    CalibrationClaim BeginCalibration();
    void EndCalibration(CalibrationClaim claim);

private:
    // A real instrument's lost link: a measuring run is paused as by Pause,
    // and the operator is told once per loss.
    void LinkLost();
    // Before Run resumes or starts from Monitoring: a lost link is opened
    // again; false (the operator told why) when it cannot be.
    bool LinkRestored();
    // Shows the instrument's errors of the configuration commands, if any.
    void ReportInstrumentErrors();

    // The calibrated potential of a mean reading in converter range `range`.
    Real6 Calibrated(long double mean, std::uint8_t range) const;

    ModuleSet modules_;
    RunInputs& inputs_;
    RunListener& listener_;
    const std::string claimName_;
    AcquisitionState state_;
    QTimer timer_;
    bool linkLossShown_ = false;
};

// The value the converter range must cover for a potential axis: the axis's
// larger absolute limit with a 20 % margin: maxAbs x 1.2, computed in long double and stored as Real6. A product too
// large for a Real6 (an axis near the largest storable value) gives the
// largest Real6, so the widest range is asked for instead of nothing.
Real6 ConverterRangeDemand(Real6 maxAbs);
