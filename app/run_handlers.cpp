// Run, Pause and Stop and the sampling tick, forwarded to the run controller,
// and the window's side of a run: what the controller reads (RunInputs) and
// what the window shows of what it reports (RunListener). Menu item 601 is
// greyed from a fresh start until Stop.

#include "app/command_ids.h"
#include "platform/command_menu.h"
#include "units/date_time_text.h"
#include "app/main_window.h"
#include "app/message_catalogue.h"
#include "app/program_title.h"
#include "files/configuration.h"
#include "acquisition/run_controller.h"

static_assert(int(RunCell::State) == ID_STATUS_STATE && int(RunCell::Time) == ID_STATUS_TIME &&
              int(RunCell::Potential) == ID_STATUS_POTENTIAL && int(RunCell::Count) == ID_STATUS_COUNT);
static_assert(int(RunMessage::SystemNotReady) == MSG_SYSTEM_NOT_READY &&
              int(RunMessage::ModulesInUse) == MSG_MODULES_IN_USE);

void MainWindow::Run()
{
    run_->Run();
}

void MainWindow::Pause()
{
    run_->Pause();
}

void MainWindow::Stop()
{
    // The Stop command itself (203) is StopCommand, which may ask first.
    run_->Stop();
}

void MainWindow::OnTimerTick()
{
    run_->Tick();
}

// --- what the run controller reads ---------------------------------------------

Real6 MainWindow::Period() const
{
    return document_.Header().Period;
}

std::int16_t MainWindow::Damping() const
{
    return document_.Header().Damping;
}

std::uint8_t MainWindow::ConverterInput() const
{
    return configuration_->Settings().ConverterInput;
}

bool MainWindow::StopAtMaxTime() const
{
    return configuration_->Settings().StopAtMaxTime;
}

const AxisRange& MainWindow::TimeAxis() const
{
    return document_.TimeAxis();
}

const AxisRange& MainWindow::PotentialAxis() const
{
    return document_.PotentialAxis();
}

// --- what the window shows of a run ----------------------------------------------

bool MainWindow::ConfirmFreshStart()
{
    return QuerySaveData();
}

void MainWindow::FreshRunStarting()
{
    Menu().EnableItem(CM_CALIBRATION, false);
    // Stamped, emptied, modified and untitled; the time axis of a new run
    // starts at 0, its end stays.
    document_.StartMeasurement(FormatDateText(), FormatTimeText());
    SetCaption(kProgramTitle);
    BeginRunDrawing();
    TellJournalFaultAfterwards();
}

std::size_t MainWindow::SampleTaken(const SamplePoint& sample)
{
    // Samples taken after a save during the run are not in the file yet: the
    // document is modified again.
    document_.AppendSample(sample);
    if (isWindowModified() != document_.Modified())
        ShowCaptionMark();
    TellJournalFaultAfterwards();
    return document_.Series().Count();
}

void MainWindow::DrawSample(Real6 time, Real6 potential)
{
    // A sample beyond the time axis moves it on first (Follow the run).
    FollowRun(time);
    PlotRunSample(time, potential);
}

void MainWindow::RunEnding()
{
    Menu().EnableItem(CM_CALIBRATION, true);
    EndRunDrawing();
}

void MainWindow::ShowStatus(RunCell cell, const std::string& text)
{
    SetCellText(int(cell), text);
}

void MainWindow::ShowRunMessage(RunMessage message)
{
    ShowMessage(int(message));
}

void MainWindow::ShowInstrumentProblem(const std::string& text)
{
    Dialogs().MessageBox(this, QString::fromStdString(text), kProgramTitle, MessageButtons::Ok,
                         MessageIcon::Exclamation);
}
