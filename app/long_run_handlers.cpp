// Long runs: following the run with the time axis, the stop when stable, the
// question before a long run is stopped, and the caption's mark of a
// measurement not saved. The options live in the program's settings store.

#include "app/main_window.h"

#include "acquisition/acquisition_state.h"
#include "acquisition/run_controller.h"
#include "acquisition/stable_stop_dialog.h"
#include "app/command_ids.h"
#include "app/program_title.h"
#include "graph/follow_run.h"
#include "platform/command_menu.h"

#include <QLabel>

#include <array>
#include <span>

namespace {

// A run longer than this (its latest sample's time, pauses not counted) asks
// before it is stopped.
constexpr long double kLongRunSeconds = 60;

// Qt shows the caption's "[*]" as the mark of unsaved work; a caption's own
// "[*]" (a file name may hold one) is written twice to stand for itself.
QString EscapedCaption(QString caption)
{
    return caption.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
}

}  // namespace

void MainWindow::PrepareLongRunItems()
{
    longRun_ = LoadLongRunOptions();
    menu_->CheckItem(CM_FOLLOW_RUN, longRun_.FollowRun);
    menu_->CheckItem(CM_STOP_WHEN_STABLE, longRun_.StableStop.On);
    menu_->CheckItem(CM_ASK_BEFORE_STOP, longRun_.AskBeforeStop);
}

void MainWindow::ToggleFollowRun()
{
    longRun_.FollowRun = !longRun_.FollowRun;
    Menu().CheckItem(CM_FOLLOW_RUN, longRun_.FollowRun);
    SaveLongRunOptions(longRun_);
}

void MainWindow::EditStableStop()
{
    StableStopDialog dialog(this, desktop_, longRun_.StableStop);
    if (desktop_.RunDialog(dialog) == QDialog::Accepted) {
        longRun_.StableStop = dialog.Settings();
        SaveLongRunOptions(longRun_);
    }
    Menu().CheckItem(CM_STOP_WHEN_STABLE, longRun_.StableStop.On);
    RepaintGraph();
}

void MainWindow::ToggleAskBeforeStop()
{
    longRun_.AskBeforeStop = !longRun_.AskBeforeStop;
    Menu().CheckItem(CM_ASK_BEFORE_STOP, longRun_.AskBeforeStop);
    SaveLongRunOptions(longRun_);
}

bool MainWindow::RunIsLong() const
{
    const std::uint8_t state = run_->State().RunState;
    if (state != RUN_MEASURING && state != RUN_PAUSED)
        return false;
    const SampleSeries& series = document_.Series();
    return !series.IsEmpty() && series.At(series.Count() - 1).Time.Value() > kLongRunSeconds;
}

void MainWindow::StopCommand()
{
    if (longRun_.AskBeforeStop && RunIsLong() &&
        desktop_.MessageBox(this, QStringLiteral("Stop the measurement?"), kProgramTitle,
                            MessageButtons::YesNo, MessageIcon::Question) != MessageAnswer::Yes)
        return;
    Stop();
}

bool MainWindow::PotentialSettled()
{
    const std::optional<StabilityCriterion> criterion = longRun_.StableStop.Criterion();
    if (!criterion)
        return false;
    const SampleSeries& series = document_.Series();
    return HasSettled(std::span<const SamplePoint>(series.begin(), series.end()), *criterion);
}

void MainWindow::FollowRun(Real6 time)
{
    // "Stop if max time" ends the run at the end of the axis instead.
    if (!longRun_.FollowRun || StopAtMaxTime())
        return;
    const std::optional<ZoomedAxis> followed = FollowedTimeAxis(document_.TimeAxis(), time.Value());
    if (!followed)
        return;
    // The whole graph is drawn anew on the moved axis, which empties the
    // reading cells; they keep showing the sample just taken.
    std::array<std::pair<int, QString>, 3> readings = {
        std::pair{int(ID_STATUS_TIME), QString()}, {int(ID_STATUS_POTENTIAL), QString()},
        {int(ID_STATUS_COUNT), QString()}};
    for (auto& [id, text] : readings)
        text = StatusCell(id)->text();
    // Not a header edit: the selected method keeps its axis.
    document_.SetAxisTexts(followed->Texts, std::nullopt);
    for (const auto& [id, text] : readings)
        StatusCell(id)->setText(text);
}

void MainWindow::ShowCaptionMark()
{
    const bool unsaved = document_.Modified();
    const QString caption = EscapedCaption(caption_);
    setWindowTitle(unsaved ? caption + QStringLiteral("[*]") : caption);
    setWindowModified(unsaved);
}
