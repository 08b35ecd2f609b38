// Long runs on the fake modules, with a clock that moves only when told:
// following the run across axis widths, the stop when stable on a settling and
// a drifting signal, the caption's mark of unsaved work and the question
// before a long run is stopped.

#include "acquisition/acquisition_state.h"
#include "app/command_ids.h"
#include "app/main_window.h"
#include "files/configuration.h"
#include "graph/graph_view.h"
#include "platform/command_menu.h"
#include "platform/program_settings.h"
#include "shown_caption.h"
#include "testsupport/document_edits.h"
#include "testsupport/fake_modules.h"
#include "testsupport/scratch_directory.h"
#include "testsupport/scripted_desktop.h"
#include "timer_tick.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace {

using CallKind = ScriptedDesktop::CallKind;

// The pixels in which two pictures of the client area differ.
int DifferingPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return a.width() * a.height();
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differing += a.pixel(x, y) != b.pixel(x, y);
    return differing;
}

// The run starts at this clock reading: a tick at run time t reads 1000 + 1000 t.
constexpr std::int32_t kRunStartClock = 1000;

class LongRun : public ::testing::Test {
protected:
    LongRun()
    {
        ClearOptions();
        modules.SetClock(kRunStartClock);
        window = std::make_unique<MainWindow>(modules.Modules(), desktop);
    }
    ~LongRun() override
    {
        window.reset();
        ClearOptions();
    }

    static void ClearOptions() { OpenProgramSettings()->remove(QStringLiteral("LongRun")); }

    // One tick at run time `seconds` whose readings are all `volts`.
    void TickAt(long double seconds, long double volts = 0.1L)
    {
        modules.answers.defaultReading = volts;
        modules.answers.repeatLastReading = false;
        TickAtClock(modules, *window, kRunStartClock + std::int32_t(std::lround(seconds * 1000)));
    }

    // A fresh run from the clock reading of run time 0.
    void StartRun()
    {
        modules.SetClock(kRunStartClock);
        window->Dispatch(CM_RUN);
    }

    // Ticks every `period` seconds from `from` to `to` of the signal, while the
    // run measures; the run time of the last tick taken.
    long double TickThrough(long double from, long double to, long double period,
                            const std::function<long double(long double)>& volts)
    {
        long double last = -1;
        for (int i = 0; from + i * period <= to + 1e-9L; ++i) {
            if (State() != RUN_MEASURING)
                break;
            last = from + i * period;
            TickAt(last, volts(last));
        }
        return last;
    }

    void SetTimeAxis(const char* minText, const char* maxText)
    {
        SetUpHeader(window->Document(), [&](MeasurementHeader& header) {
            header.TimeMinText.SetText(minText);
            header.TimeMaxText.SetText(maxText);
        });
        window->UpdateSelectedMethod();
    }

    // Stop when stable... through its dialog, with these entries and OK.
    void SetStableStop(const char* drift, const char* window, bool on = true)
    {
        desktop.dialogSteps.push_back([=](QDialog& dialog) {
            dialog.findChild<QCheckBox*>(QStringLiteral("101"))->setChecked(on);
            dialog.findChild<QLineEdit*>(QStringLiteral("102"))->setText(QString::fromLatin1(drift));
            dialog.findChild<QLineEdit*>(QStringLiteral("103"))->setText(QString::fromLatin1(window));
            dialog.findChild<QPushButton*>(QStringLiteral("1"))->click();
        });
        this->window->Dispatch(CM_STOP_WHEN_STABLE);
    }

    std::string Cell(int id) { return window->StatusCell(id)->text().toStdString(); }
    std::uint8_t State() { return window->Acquisition().RunState; }
    std::string TimeMin() { return window->Document().Header().TimeMinText.Text(); }
    std::string TimeMax() { return window->Document().Header().TimeMaxText.Text(); }
    std::size_t Boxes() { return desktop.CallsOf(CallKind::MessageBox).size(); }

    FakeModules modules;
    ScriptedDesktop desktop;
    std::unique_ptr<MainWindow> window;
};

// --- following the run ------------------------------------------------------------

TEST_F(LongRun, FollowingMovesTheTimeAxisOnAcrossThreeWidthsAndLeavesTheMethodAlone)
{
    SetTimeAxis("0", "10 s");
    window->Dispatch(CM_FOLLOW_RUN);
    EXPECT_TRUE(window->Menu().IsChecked(CM_FOLLOW_RUN));
    StartRun();
    const struct {
        long double lastBefore;  // the last tick on the old axis
        long double beyond;      // the first beyond its end
        const char* min;
        const char* max;
    } widths[] = {
        {10.0L, 10.5L, "10.00", "20.00 s"},
        {20.0L, 20.5L, "20.00", "30.00 s"},
        {30.0L, 30.5L, "30.00", "40.00 s"},
    };
    long double next = 0.5L;
    for (const auto& width : widths) {
        SCOPED_TRACE(width.max);
        const std::string oldMin = TimeMin();
        const std::string oldMax = TimeMax();
        TickThrough(next, width.lastBefore, 0.5L, [](long double) { return 0.1L; });
        EXPECT_EQ(TimeMin(), oldMin);
        EXPECT_EQ(TimeMax(), oldMax);
        TickAt(width.beyond);
        EXPECT_EQ(TimeMin(), width.min);
        EXPECT_EQ(TimeMax(), width.max);
        EXPECT_EQ(window->Document().TimeAxis().Min.Value(), width.beyond - 0.5L);
        EXPECT_EQ(window->Document().TimeAxis().UnitName, "s");
        // The sample that moved the axis is still shown in the cells.
        EXPECT_EQ(Cell(902), std::string(width.min).substr(0, 2) + ".50 s");
        EXPECT_EQ(Cell(904), std::to_string(window->Document().Series().Count()));
        next = width.beyond + 0.5L;
    }
    EXPECT_EQ(State(), RUN_MEASURING);
    EXPECT_EQ(window->Document().Series().Count(), 61u);  // 0.5 .. 30.5 s
    // The method keeps the axis the operator set.
    EXPECT_EQ(window->Configuration().SelectedMethod().TimeMinText.Text(), "0");
    EXPECT_EQ(window->Configuration().SelectedMethod().TimeMaxText.Text(), "10 s");
    // A new run starts the time axis at 0 again, in the unit of its end.
    window->Stop();
    desktop.messageAnswers = {MessageAnswer::No};  // the measurement need not be saved
    StartRun();
    EXPECT_EQ(TimeMin(), "0");
    EXPECT_EQ(TimeMax(), "40.00 s");
}

TEST_F(LongRun, FollowingRedrawsTheWholeGraphAndTheCurveGoesOnFromTheNewSample)
{
    window->resize(800, 600);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QApplication::processEvents();
    SetTimeAxis("0", "10 s");
    window->Dispatch(CM_FOLLOW_RUN);
    StartRun();
    TickThrough(0.5L, 10.0L, 0.5L, [](long double t) { return 0.05L * t - 0.25L; });
    const QImage beforeFollowing = window->Client().Surface().copy();
    TickAt(10.5L, 0.3L);
    const QImage followed = window->Client().Surface().copy();
    // The frame is drawn anew: the time axis's two labels now read 10.00 and
    // 20.00 s.
    const PlotRect& plot = window->View().PlotRect();
    for (const QRect label : {QRect(plot.Left, plot.Bottom, 60, 20), QRect(plot.Right - 60, plot.Bottom, 60, 20)})
        EXPECT_GT(DifferingPixels(followed.copy(label), beforeFollowing.copy(label)), 0) << label.x();
    TickAt(11.0L, 0.5L);
    TickAt(11.5L, -0.2L);
    const QImage continued = window->Client().Surface().copy();
    EXPECT_GT(DifferingPixels(continued, followed), 0);
    // Exactly what a whole repaint on the moved axis draws: the frame with
    // its labels, and the curve from the sample that moved the axis on,
    // without a gap after the move.
    window->RepaintGraph();
    EXPECT_EQ(DifferingPixels(window->Client().Surface(), continued), 0);
}

TEST_F(LongRun, StopIfMaxTimeWinsOverFollowingAndWithoutFollowingTheAxisStays)
{
    SetTimeAxis("0", "10 s");
    StartRun();
    TickThrough(0.5L, 12.0L, 0.5L, [](long double) { return 0.1L; });
    EXPECT_EQ(State(), RUN_MEASURING);
    EXPECT_EQ(TimeMax(), "10 s");  // following is off by default

    window->Stop();
    window->Dispatch(CM_FOLLOW_RUN);
    window->Dispatch(CM_STOP_AT_MAX_TIME);
    desktop.messageAnswers = {MessageAnswer::No};  // the measurement need not be saved
    StartRun();
    TickThrough(0.5L, 12.0L, 0.5L, [](long double) { return 0.1L; });
    EXPECT_EQ(State(), RUN_IDLE);
    EXPECT_EQ(window->Document().Series().At(window->Document().Series().Count() - 1).Time.Value(), 10.0L);
    EXPECT_EQ(TimeMin(), "0");
    EXPECT_EQ(TimeMax(), "10 s");
}

// --- stop when stable ----------------------------------------------------------------

TEST_F(LongRun, ASettlingPotentialStopsTheRunWithinOneWindowAfterItHasSettled)
{
    SetStableStop("0.1", "10 s");
    EXPECT_TRUE(window->Menu().IsChecked(CM_STOP_WHEN_STABLE));
    StartRun();
    modules.ClearCalls();
    // 5 mV/s down until 30 s, then steady.
    const long double last = TickThrough(0.5L, 90.0L, 0.5L, [](long double t) {
        return t < 30 ? 0.3L - 0.005L * t : 0.15L;
    });
    EXPECT_EQ(State(), RUN_IDLE);
    EXPECT_GT(last, 30.0L);
    EXPECT_LE(last, 40.0L);
    // Ended as Stop ends a run: the claim given up, the timer stopped, the
    // samples kept; the first cell says why.
    EXPECT_EQ(modules.CountCalls("KlosReset"), 1u);
    EXPECT_EQ(modules.answers.viroOwner, "");
    EXPECT_FALSE(window->WindowTimer().isActive());
    EXPECT_EQ(window->Document().Series().Count(), std::size_t(std::lround(last * 2)));
    EXPECT_TRUE(window->Document().Modified());
    EXPECT_EQ(Cell(901), "   Stable");
    EXPECT_EQ(Cell(902), "");
    EXPECT_TRUE(window->Menu().IsEnabled(CM_CALIBRATION));
}

TEST_F(LongRun, ADriftingPotentialDoesNotStopTheRun)
{
    SetStableStop("0.1", "10 s");
    StartRun();
    // 0.5 mV/s all along, with a little ripple.
    TickThrough(0.5L, 95.0L, 0.5L, [](long double t) { return 0.1L + 0.0005L * t + 0.00005L * std::sin(t); });
    EXPECT_EQ(State(), RUN_MEASURING);
    EXPECT_EQ(Cell(901), "Measuring");
    EXPECT_EQ(window->Document().Series().Count(), 190u);
}

TEST_F(LongRun, TheStableStopIsOffByDefaultAndItsDialogCancelledChangesNothing)
{
    StartRun();
    TickThrough(0.5L, 80.0L, 0.5L, [](long double) { return 0.2L; });
    EXPECT_EQ(State(), RUN_MEASURING);
    window->Stop();

    // Cancel: still off, the entries as they were.
    window->Dispatch(CM_STOP_WHEN_STABLE);
    EXPECT_FALSE(window->Menu().IsChecked(CM_STOP_WHEN_STABLE));
    EXPECT_FALSE(window->LongRun().StableStop.On);
    // Switched off in its dialog, a flat potential runs on.
    SetStableStop("1", "5 s", false);
    EXPECT_FALSE(window->Menu().IsChecked(CM_STOP_WHEN_STABLE));
    EXPECT_EQ(window->LongRun().StableStop.WindowText, "5 s");
    desktop.messageAnswers = {MessageAnswer::No};
    StartRun();
    TickThrough(0.5L, 20.0L, 0.5L, [](long double) { return 0.2L; });
    EXPECT_EQ(State(), RUN_MEASURING);
}

TEST_F(LongRun, TheStableStopDialogRefusesInvalidEntriesAndStaysOpen)
{
    const struct {
        const char* drift;
        const char* window;
        const char* message;
    } cases[] = {
        {"0,1", "10 s", "Invalid value of drift"},
        {"0", "10 s", "Invalid value of drift"},
        {"0.1", "10", "Invalid value of time"},
        {"0.1", "0 min", "Invalid value of time"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.drift) + " / " + c.window);
        desktop.calls.clear();
        bool openAfterOk = false;
        desktop.dialogSteps.push_back([&](QDialog& dialog) {
            dialog.findChild<QLineEdit*>(QStringLiteral("102"))->setText(QString::fromLatin1(c.drift));
            dialog.findChild<QLineEdit*>(QStringLiteral("103"))->setText(QString::fromLatin1(c.window));
            dialog.findChild<QPushButton*>(QStringLiteral("1"))->click();
            openAfterOk = dialog.result() != QDialog::Accepted;
        });
        window->Dispatch(CM_STOP_WHEN_STABLE);
        EXPECT_TRUE(openAfterOk);
        const auto boxes = desktop.CallsOf(CallKind::MessageBox);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, c.message);
        EXPECT_EQ(boxes[0].caption, "Stop when stable");
        EXPECT_FALSE(window->LongRun().StableStop.On);
        EXPECT_EQ(window->LongRun().StableStop.DriftLimitText, "0.1");
        EXPECT_EQ(window->LongRun().StableStop.WindowText, "1 min");
    }
}

TEST_F(LongRun, TheOptionsAreKeptInTheProgramsSettingsNotInTheConfigurationFile)
{
    window->Dispatch(CM_FOLLOW_RUN);
    window->Dispatch(CM_ASK_BEFORE_STOP);
    SetStableStop("0.02", "2 min");
    window.reset();
    modules.SetClock(kRunStartClock);
    window = std::make_unique<MainWindow>(modules.Modules(), desktop);
    EXPECT_TRUE(window->Menu().IsChecked(CM_FOLLOW_RUN));
    EXPECT_FALSE(window->Menu().IsChecked(CM_ASK_BEFORE_STOP));
    EXPECT_TRUE(window->Menu().IsChecked(CM_STOP_WHEN_STABLE));
    EXPECT_EQ(window->LongRun().StableStop.DriftLimitText, "0.02");
    EXPECT_EQ(window->LongRun().StableStop.WindowText, "2 min");
    // Config write does not carry them.
    window->Dispatch(CM_CONFIG_WRITE);
    ClearOptions();
    window.reset();
    window = std::make_unique<MainWindow>(modules.Modules(), desktop);
    EXPECT_FALSE(window->Menu().IsChecked(CM_FOLLOW_RUN));
    EXPECT_TRUE(window->Menu().IsChecked(CM_ASK_BEFORE_STOP));
    EXPECT_FALSE(window->Menu().IsChecked(CM_STOP_WHEN_STABLE));
}

// --- the caption's mark ----------------------------------------------------------------

TEST_F(LongRun, TheCaptionMarksAMeasurementUntilItIsSaved)
{
    ScratchDirectory scratch;
    EXPECT_EQ(ShownCaption(*window), "Quorvane");
    EXPECT_FALSE(window->isWindowModified());
    StartRun();
    EXPECT_EQ(ShownCaption(*window), "Quorvane*");
    TickAt(0.5L);
    desktop.fileAnswers.push_back(FileDialogChoice{QString::fromStdString((scratch.Path() / "run.qrv").string()), 1});
    window->Dispatch(CM_SAVE);
    // Saved: the caption exactly as without the mark.
    EXPECT_EQ(window->windowTitle(), "Quorvane - [run.qrv]");
    EXPECT_EQ(ShownCaption(*window), "Quorvane - [run.qrv]");
    // The run goes on: the next sample is not in the file yet.
    TickAt(1.0L);
    EXPECT_EQ(ShownCaption(*window), "Quorvane - [run.qrv]*");
    window->Stop();
    window->Dispatch(CM_SAVE);
    EXPECT_EQ(ShownCaption(*window), "Quorvane - [run.qrv]");
    // New leaves an empty, unmodified document.
    window->Dispatch(CM_NEW);
    EXPECT_EQ(ShownCaption(*window), "Quorvane");
}

TEST_F(LongRun, AFileNameHoldingTheMarksPlaceholderIsShownAsItIs)
{
    ScratchDirectory scratch;
    StartRun();
    TickAt(0.5L);
    window->Stop();
    desktop.fileAnswers.push_back(
        FileDialogChoice{QString::fromStdString((scratch.Path() / "a[*].qrv").string()), 1});
    window->Dispatch(CM_SAVE);
    EXPECT_EQ(ShownCaption(*window), "Quorvane - [a[*].qrv]");
    desktop.messageAnswers = {MessageAnswer::No};
    StartRun();
    window->Stop();
    window->Dispatch(CM_OPEN);  // the chooser is cancelled: an empty document
    desktop.fileAnswers.push_back(
        FileDialogChoice{QString::fromStdString((scratch.Path() / "a[*].qrv").string()), 1});
    window->Dispatch(CM_OPEN);
    EXPECT_EQ(ShownCaption(*window), "Quorvane - [a[*].qrv]");
}

// --- the question before a long run is stopped ------------------------------------------

TEST_F(LongRun, StoppingARunLongerThanAMinuteAsksFirstAndNoLetsItGoOn)
{
    StartRun();
    TickAt(61.0L);
    desktop.messageAnswers = {MessageAnswer::No};
    window->Dispatch(CM_STOP);
    const auto boxes = desktop.CallsOf(CallKind::MessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Stop the measurement?");
    EXPECT_EQ(boxes[0].caption, "Quorvane");
    EXPECT_EQ(boxes[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(State(), RUN_MEASURING);
    EXPECT_TRUE(window->WindowTimer().isActive());

    desktop.messageAnswers = {MessageAnswer::Yes};
    window->Dispatch(CM_STOP);
    EXPECT_EQ(Boxes(), 2u);
    EXPECT_EQ(State(), RUN_IDLE);
    // Idle: Stop asks nothing.
    window->Dispatch(CM_STOP);
    EXPECT_EQ(Boxes(), 2u);
}

TEST_F(LongRun, AShortRunMonitoringOrTheOptionOffStopAtOnce)
{
    const auto stopsAtOnce = [&](const char* what) {
        SCOPED_TRACE(what);
        const std::size_t before = Boxes();
        window->Dispatch(CM_STOP);
        EXPECT_EQ(Boxes(), before);
        EXPECT_EQ(State(), RUN_IDLE);
    };
    StartRun();
    TickAt(60.0L);  // a minute, not longer
    stopsAtOnce("a run of one minute");

    window->Dispatch(CM_PAUSE);  // monitoring: no run
    stopsAtOnce("monitoring");

    window->Dispatch(CM_ASK_BEFORE_STOP);
    EXPECT_FALSE(window->Menu().IsChecked(CM_ASK_BEFORE_STOP));
    desktop.messageAnswers = {MessageAnswer::No};  // the save prompt of the fresh run
    StartRun();
    desktop.calls.clear();
    TickAt(120.0L);
    stopsAtOnce("the option off");
}

TEST_F(LongRun, APausedLongRunAsksTooButNewAndTheRunsOwnEndDoNot)
{
    StartRun();
    TickAt(90.0L);
    window->Dispatch(CM_PAUSE);
    desktop.messageAnswers = {MessageAnswer::No};
    window->Dispatch(CM_STOP);
    EXPECT_EQ(Boxes(), 1u);
    EXPECT_EQ(State(), RUN_PAUSED);

    // New asks about the unsaved data only, then stops the run itself.
    desktop.calls.clear();
    desktop.messageAnswers = {MessageAnswer::No};
    window->Dispatch(CM_NEW);
    const auto boxes = desktop.CallsOf(CallKind::MessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Data not saved. Save the file?");
    EXPECT_EQ(State(), RUN_IDLE);
}

TEST_F(LongRun, TheMenuTheButtonAndBothKeysAsk)
{
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"menu", [&] { window->Menu().Action(CM_STOP)->trigger(); }},
        {"button", [&] { window->Button(CM_STOP)->click(); }},
        {"S", [&] { QTest::keyClick(window.get(), Qt::Key_S); }},
        {"Esc", [&] { QTest::keyClick(window.get(), Qt::Key_Escape); }},
    };
    StartRun();
    TickAt(75.0L);
    for (const auto& [name, stop] : ways) {
        SCOPED_TRACE(name);
        desktop.calls.clear();
        desktop.messageAnswers = {MessageAnswer::No};
        stop();
        ASSERT_EQ(Boxes(), 1u);
        EXPECT_EQ(desktop.CallsOf(CallKind::MessageBox)[0].text, "Stop the measurement?");
        EXPECT_EQ(State(), RUN_MEASURING);
    }
}

}  // namespace
