/*
 * Drives a measurement as a state machine fed by a timer. Run and Pause claim and set up the
 * modules when they come from Idle, choose the timer interval and averaging window, and set the
 * run state. Tick then turns converter readings into calibrated potentials and hands them to the
 * listener; it also ends a finished run through Stop and holds one whose link is lost through
 * LinkLost. They share state_, and Idle is left only after OpenModules has succeeded, because
 * OpenModules and Stop take any other state to mean that the claim is held.
 */
#include "acquisition/run_controller.h"

#include "acquisition/run_timing.h"
#include "calibration/calibration_file.h"
#include "devices/instrument_link.h"

#include <utility>

namespace {

// The run ends at this many samples; the series holds 16100 so that saving
// has room for its one extra entry.
constexpr std::size_t kRunSampleLimit = 16000;

// Status cell 901 after the run ended because the potential had settled.
constexpr const char* kSettledStateText = "   Stable";

}  // namespace

RunController::RunController(ModuleSet modules, RunInputs& inputs, RunListener& listener,
                             std::string claimName)
    : modules_(modules), inputs_(inputs), listener_(listener), claimName_(std::move(claimName))
{
    // Qt's default coarse timer may be off by about 5 % of the interval, which would show in the
    // sample spacing.
    timer_.setTimerType(Qt::PreciseTimer);
}

void RunController::StartTimer(int milliseconds)
{
    // Starting a running QTimer restarts it with the new interval, so Run and Pause need not stop
    // it first.
    timer_.start(milliseconds);
}

void RunController::Run()
{
    AcquisitionState& run = state_;
    BexanModule& bexan = *modules_.bexan;
    if (run.RunState == RUN_MEASURING)
        return;
    if (run.RunState != RUN_IDLE && !LinkRestored())
        return;
    // Modules and claim are kept from before the pause, so nothing is set up again. With the
    // origin at 10 s, a pause at 30 s and a resume at 50 s, the origin moves to 30 s and the time
    // goes on from 20 s.
    if (run.RunState == RUN_PAUSED) {
        listener_.ShowStatus(RunCell::State, "Measuring");
        StartTimer(TimerIntervalFor(inputs_.Period()));
        run.RunState = RUN_MEASURING;
        // Damping 50 at a period of 0.5 s gives 50 x 0.5 x 4 = 100 ms of averaging in a 500 ms
        // tick, unless the cap is lower.
        run.AveragingWindow = AveragingWindowFor(inputs_.Damping(), inputs_.Period());
        // The paused interval is cut out of the time scale.
        run.TimeOrigin = ResumedTimeOrigin(run.TimeOrigin, run.PauseTime, bexan.BexanMilliseconds());
        return;
    }

    // A fresh start, from Idle or Monitoring.
    if (!listener_.ConfirmFreshStart()) {
        Stop();
        return;
    }
    // Monitoring already holds the claim, so only a start from Idle has to get one.
    if (run.RunState == RUN_IDLE && !OpenModules())
        return;
    listener_.ShowStatus(RunCell::State, "Measuring");
    run.RunState = RUN_MEASURING;
    listener_.FreshRunStarting();
    StartTimer(TimerIntervalFor(inputs_.Period()));
    ConfigureModulesForRun();
    run.AveragingWindow = AveragingWindowFor(inputs_.Damping(), inputs_.Period());
    // Taken last, so that the settling delays of the set-up do not count as run time.
    run.TimeOrigin = ClockReadingSeconds(bexan.BexanMilliseconds());
}

void RunController::Pause()
{
    AcquisitionState& run = state_;
    if (run.RunState == RUN_MONITORING || run.RunState == RUN_PAUSED)
        return;
    if (run.RunState == RUN_IDLE) {
        if (!OpenModules())
            return;
        ConfigureModulesForRun();
    } else {
        // Run needs this reading to work out how long the pause lasted.
        run.PauseTime = ClockReadingSeconds(modules_.bexan->BexanMilliseconds());
    }
    run.AveragingWindow = kPauseAveragingWindow;
    StartTimer(kPauseTimerInterval);
    // The old state still stands here: Measuring becomes Paused, which Run can resume, and Idle
    // becomes Monitoring, from which Run starts afresh.
    run.RunState = run.RunState == RUN_MEASURING ? RUN_PAUSED : RUN_MONITORING;
    listener_.ShowStatus(RunCell::Count, "");
    listener_.ShowStatus(RunCell::State, "   Pause");
}

void RunController::Stop()
{
    listener_.RunEnding();
    // While idle this program holds no claim; another program's stays.
    if (state_.RunState != RUN_IDLE)
        CloseModules();
    state_.RunState = RUN_IDLE;
    timer_.stop();
    linkLossShown_ = false;
    for (RunCell cell : {RunCell::State, RunCell::Time, RunCell::Potential, RunCell::Count})
        listener_.ShowStatus(cell, "");
}

Real6 RunController::Calibrated(long double mean, std::uint8_t range) const
{
    const CalibrationRecord& calibration = state_.Calibration;
    // A range the calibration has no entry for is taken uncorrected.
    const bool known = range < calibration.ConverterZero.size();
    const long double zero = known ? calibration.ConverterZero[range].Value() : 0.0L;
    const long double gain = known ? calibration.ConverterGain[range].Value() : 1.0L;
    return Real6::Saturated((mean - zero) * gain);
}

void RunController::Tick()
{
    AcquisitionState& run = state_;
    // The timer runs only while a claim is held; a tick that was already
    // queued when Stop came does nothing.
    if (run.RunState == RUN_IDLE)
        return;
    ViroModule& viro = *modules_.viro;
    BexanModule& bexan = *modules_.bexan;
    const InstrumentLink* link = modules_.instrument;
    if (link && link->LinkLost()) {
        LinkLost();
        return;
    }

    // Selecting on every tick lets a changed input or converter range take effect without a
    // restart.
    viro.ViroSelect(inputs_.ConverterInput(), run.ConverterRange);
    ReportInstrumentErrors();
    // The time is taken before the averaging: a sample's time is the start
    // of its window; it counts on across the clock counter's wrap.
    run.SampleTime = Real6::Saturated(ElapsedSeconds(run.TimeOrigin, bexan.BexanMilliseconds()));
    const AveragedReading reading = AverageReadings(viro, bexan, run.AveragingWindow, link);
    // Nothing of a tick whose link was lost is shown or stored.
    if (link && link->LinkLost()) {
        LinkLost();
        return;
    }
    // The correction follows the range the converter reports, not the one requested above.
    run.CurrentPotential = Calibrated(reading.Mean(), viro.ViroCurrentRange());

    const AxisRange& potentialAxis = inputs_.PotentialAxis();
    listener_.ShowStatus(RunCell::Potential,
                         FormatAxisValue(run.CurrentPotential.Value(), potentialAxis) + " " +
                             potentialAxis.UnitName);
    if (run.RunState != RUN_MEASURING)
        return;

    const AxisRange& timeAxis = inputs_.TimeAxis();
    listener_.ShowStatus(RunCell::Time,
                         FormatAxisValue(run.SampleTime.Value(), timeAxis) + " " + timeAxis.UnitName);
    const std::size_t count = listener_.SampleTaken(SamplePoint{run.SampleTime, run.CurrentPotential});
    listener_.ShowStatus(RunCell::Count, std::to_string(count));
    listener_.DrawSample(run.SampleTime, run.CurrentPotential);
    // The sample that reaches a limit is already stored and drawn: with a time axis ending at 60
    // s, a sample at 60.2 s is kept and then ends the run.
    if (count >= kRunSampleLimit ||
        (inputs_.StopAtMaxTime() && run.SampleTime.Value() >= inputs_.TimeAxis().Max.Value())) {
        Stop();
        return;
    }
    if (listener_.PotentialSettled()) {
        Stop();
        // Written after Stop, which empties this cell.
        listener_.ShowStatus(RunCell::State, kSettledStateText);
    }
}

void RunController::TakeDampingWindow()
{
    state_.AveragingWindow = AveragingWindowFor(inputs_.Damping(), inputs_.Period());
}

void RunController::ContinueAtNewPeriod()
{
    if (state_.RunState == RUN_MEASURING)
        StartTimer(TimerIntervalFor(inputs_.Period()));
}

bool RunController::OpenModules()
{
    // This must come before the owner check, which would otherwise refuse because of this
    // program's own claim.
    if (state_.RunState != RUN_IDLE)
        return true;
    ViroModule& viro = *modules_.viro;
    KlosModule& klos = *modules_.klos;
    if (!viro.ViroIsReady() || !klos.KlosIsReady()) {
        listener_.ShowRunMessage(RunMessage::SystemNotReady);
        return false;
    }
    // Any holder refuses, this program's own title too: a claim left behind
    // by an earlier run cannot be told from one of a running copy.
    if (!viro.ViroOwner().empty() || !klos.KlosOwner().empty()) {
        listener_.ShowRunMessage(RunMessage::ModulesInUse);
        return false;
    }
    // Both modules have passed both checks by now, so a refusal never leaves just one of them
    // claimed.
    viro.ViroClaim(claimName_);
    klos.KlosClaim(claimName_);
    return true;
}

void RunController::CloseModules()
{
    // KLOS is reset while its claim is still held.
    modules_.klos->KlosReset();
    modules_.viro->ViroClaim("");
    modules_.klos->KlosClaim("");
}

void RunController::ChooseConverterRange()
{
    // This only stores the range; ViroSelect applies it. An axis limit of 5 asks for a range that
    // covers 6.
    state_.ConverterRange = modules_.viro->ViroRangeFor(
        inputs_.ConverterInput(), ConverterRangeDemand(inputs_.PotentialAxis().MaxAbs));
}

void RunController::ConfigureModulesForRun()
{
    ViroModule& viro = *modules_.viro;
    KlosModule& klos = *modules_.klos;
    BexanModule& bexan = *modules_.bexan;
    viro.ViroPrepare();
    // The range must be chosen before the select below, which passes it on.
    ChooseConverterRange();
    viro.ViroSelect(inputs_.ConverterInput(), state_.ConverterRange);
    klos.KlosSetScale(*Real6::FromValue(1.0E-6L));
    const Real6 settle = *Real6::FromValue(5.0L);
    // Steps A, B and C run in this order with a settling delay between them, and the call blocks
    // until they are done.
    klos.KlosRunStepA();
    bexan.BexanDelay(settle);
    klos.KlosRunStepB();
    bexan.BexanDelay(settle);
    klos.KlosRunStepC();
    ReportInstrumentErrors();
}

// Tick comes here again on every pause tick while the link is down. Pause acts only on the first,
// and linkLossShown_ keeps the message from repeating.
void RunController::LinkLost()
{
    if (state_.RunState == RUN_MEASURING)
        Pause();
    if (linkLossShown_)
        return;
    // Shown while the pause ticks on beneath the message.
    linkLossShown_ = true;
    listener_.ShowInstrumentProblem(modules_.instrument->LinkProblem());
}

bool RunController::LinkRestored()
{
    InstrumentLink* link = modules_.instrument;
    if (!link || !link->LinkLost())
        return true;
    if (!link->Reconnect().empty()) {
        listener_.ShowInstrumentProblem(link->LinkProblem());
        return false;
    }
    // Cleared so that the next loss is reported again; Stop clears it too.
    linkLossShown_ = false;
    ReportInstrumentErrors();
    return true;
}

void RunController::ReportInstrumentErrors()
{
    if (InstrumentLink* link = modules_.instrument) {
        const std::string errors = link->TakeInstrumentErrors();
        if (!errors.empty())
            listener_.ShowInstrumentProblem(errors);
    }
}

// Record and file name are taken over even when a problem is returned, so the caller only has to
// show the sentence.
std::string RunController::LoadCalibration(const std::filesystem::path& directory)
{
    const CalibrationFileRead read = ReadCalibrationFile(directory);
    state_.Calibration = read.Record;
    state_.CalibrationFileName = read.FileName;
    return read.Problem;
}

RunController::CalibrationClaim RunController::BeginCalibration()
{
    // The run state stays Idle under an own claim, so Stop would not release it; EndCalibration
    // must be called with the returned value.
    const bool own = state_.RunState == RUN_IDLE;
    if (!OpenModules())
        return CalibrationClaim::Refused;
    ViroModule& viro = *modules_.viro;
    viro.ViroSelect(inputs_.ConverterInput(), viro.ViroFirstRange());
    ReportInstrumentErrors();
    return own ? CalibrationClaim::Own : CalibrationClaim::Borrowed;
}

void RunController::EndCalibration(CalibrationClaim claim)
{
    // A borrowed claim still serves the state that holds it, and a refused one left nothing to
    // release.
    if (claim == CalibrationClaim::Own)
        CloseModules();
}

Real6 ConverterRangeDemand(Real6 maxAbs)
{
    return Real6::Saturated(maxAbs.Value() * 1.2L);
}
