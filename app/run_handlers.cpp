// Run, Pause and Stop, and the sampling tick of the window timer.
//
// Run states: Idle (no claim, no timer), Measuring (timer at the period,
// samples stored), Monitoring (paused before any sample: the potential is
// shown, nothing stored) and Paused (a run held). Monitoring and Paused tick
// every 300 ms and average for 200 ms. Menu item 601 is greyed from a fresh
// start until Stop.

#include "acquisition/averaging.h"
#include "app/command_ids.h"
#include "platform/command_menu.h"
#include "units/date_time_text.h"
#include "app/main_window.h"
#include "app/program_title.h"
#include "acquisition/run_clock.h"
#include "acquisition/run_timing.h"

namespace {

// The run ends at this many samples; the series holds 16100 so that saving
// has room for its one extra entry.
constexpr std::size_t kRunSampleLimit = 16000;

}  // namespace

void MainWindow::SetWindowTimer(int milliseconds)
{
    WindowTimer().start(milliseconds);
}

void MainWindow::Run()
{
    AcquisitionState& run = Acquisition();
    MeasurementHeader& header = Document().Header;
    BexanModule& bexan = *Modules().bexan;
    if (run.RunState == RUN_MEASURING)
        return;
    if (run.RunState == RUN_PAUSED) {
        SetCellText(ID_STATUS_STATE, "Measuring");
        SetWindowTimer(TimerIntervalFor(header.Period));
        run.RunState = RUN_MEASURING;
        run.AveragingWindow = AveragingWindowFor(header.Damping, header.Period);
        // The paused interval is cut out of the time scale.
        run.TimeOrigin = ResumedTimeOrigin(run.TimeOrigin, run.PauseTime, bexan.BexanMilliseconds());
        return;
    }

    // A fresh start, from Idle or Monitoring.
    if (!QuerySaveData()) {
        Stop();
        return;
    }
    if (run.RunState == RUN_IDLE && !OpenModules())
        return;
    SetCellText(ID_STATUS_STATE, "Measuring");
    Menu().EnableItem(CM_CALIBRATION, false);
    header.DateText.SetText(FormatDateText());
    header.TimeText.SetText(FormatTimeText());
    run.RunState = RUN_MEASURING;
    Document().Modified = true;
    Document().Untitled = true;
    Document().Series.ReleaseAll();
    SetCaption(kProgramTitle);
    header.TimeMinText.SetText("0");
    ParseTimeAxis();
    BeginRunDrawing();
    SetWindowTimer(TimerIntervalFor(header.Period));
    ConfigureModulesForRun();
    run.AveragingWindow = AveragingWindowFor(header.Damping, header.Period);
    run.TimeOrigin = ClockReadingSeconds(bexan.BexanMilliseconds());
}

void MainWindow::Pause()
{
    AcquisitionState& run = Acquisition();
    if (run.RunState == RUN_MONITORING || run.RunState == RUN_PAUSED)
        return;
    if (run.RunState == RUN_IDLE) {
        if (!OpenModules())
            return;
        ConfigureModulesForRun();
    } else {
        run.PauseTime = ClockReadingSeconds(Modules().bexan->BexanMilliseconds());
    }
    run.AveragingWindow = kPauseAveragingWindow;
    SetWindowTimer(kPauseTimerInterval);
    run.RunState = run.RunState == RUN_MEASURING ? RUN_PAUSED : RUN_MONITORING;
    SetCellText(ID_STATUS_COUNT, "");
    SetCellText(ID_STATUS_STATE, "   Pause");
}

void MainWindow::Stop()
{
    AcquisitionState& run = Acquisition();
    Menu().EnableItem(CM_CALIBRATION, true);
    EndRunDrawing();
    // While idle this program holds no claim; another program's stays.
    if (run.RunState != RUN_IDLE)
        CloseModules();
    run.RunState = RUN_IDLE;
    WindowTimer().stop();
    for (int cell : {ID_STATUS_STATE, ID_STATUS_TIME, ID_STATUS_POTENTIAL, ID_STATUS_COUNT})
        SetCellText(cell, "");
}

void MainWindow::ToggleStopAtMaxTime()
{
    SettingsBlock& settings = Configuration().Settings;
    settings.StopAtMaxTime = !settings.StopAtMaxTime;
    Menu().CheckItem(CM_STOP_AT_MAX_TIME, settings.StopAtMaxTime);
}

void MainWindow::OnTimerTick()
{
    AcquisitionState& run = Acquisition();
    // The timer runs only while a claim is held; a tick that was already
    // queued when Stop came does nothing.
    if (run.RunState == RUN_IDLE)
        return;
    ViroModule& viro = *Modules().viro;
    BexanModule& bexan = *Modules().bexan;
    const SettingsBlock& settings = Configuration().Settings;

    viro.ViroSelect(settings.ConverterInput, run.ConverterRange);
    // The time is taken before the averaging: a sample's time is the start
    // of its window; it counts on across the clock counter's wrap.
    run.SampleTime = Real6::Saturated(ElapsedSeconds(run.TimeOrigin, bexan.BexanMilliseconds()));
    const AveragedReading reading = AverageReadings(viro, bexan, run.AveragingWindow);
    const std::uint8_t range = viro.ViroCurrentRange();
    // A range the calibration has no entry for is taken uncorrected.
    const bool known = range < run.Calibration.ConverterZero.size();
    const long double zero = known ? run.Calibration.ConverterZero[range].Value() : 0.0L;
    const long double gain = known ? run.Calibration.ConverterGain[range].Value() : 1.0L;
    run.CurrentPotential = Real6::Saturated((reading.Mean() - zero) * gain);

    const AxisRange& potentialAxis = Graph().PotentialAxis;
    SetCellText(ID_STATUS_POTENTIAL, FormatAxisValue(run.CurrentPotential.Value(), potentialAxis) +
                                         " " + potentialAxis.UnitName);
    if (run.RunState != RUN_MEASURING)
        return;

    const AxisRange& timeAxis = Graph().TimeAxis;
    SetCellText(ID_STATUS_TIME,
                FormatAxisValue(run.SampleTime.Value(), timeAxis) + " " + timeAxis.UnitName);
    SampleSeries& series = Document().Series;
    series.Append(SamplePoint{run.SampleTime, run.CurrentPotential});
    // Samples taken after a save during the run are not in the file yet.
    Document().Modified = true;
    SetCellText(ID_STATUS_COUNT, std::to_string(series.Count()));
    PlotRunSample(run.SampleTime, run.CurrentPotential);
    if (series.Count() >= kRunSampleLimit ||
        (settings.StopAtMaxTime && run.SampleTime.Value() >= timeAxis.Max.Value()))
        Stop();
}
