// Run, Pause, Stop and the sampling tick with the fake modules and a clock
// that moves only when the test says so.

#include "app/command_ids.h"
#include "platform/command_menu.h"
#include "testsupport/fake_modules.h"
#include "app/main_window.h"
#include "devices/millisecond_clock.h"
#include "testsupport/scripted_desktop.h"
#include "testsupport/real6_literals.h"
#include "testsupport/document_edits.h"
#include "testsupport/scratch_directory.h"
#include "shown_caption.h"
#include "timer_tick.h"
#include "acquisition/acquisition_state.h"

#include <QLabel>
#include <QRegularExpression>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace {

using Calls = std::vector<std::string>;

// Drives the window by commands and hand-made ticks and reads the outcome from the modules' call
// log, the status cells, the run state and the document. The tests of this fixture enter no event
// loop of their own, so the started timer does not sample by itself and a sample comes from
// TickAt.
class RunControl : public ::testing::Test {
protected:
    RunControl()
    {
        // A run begun at this reading has its time origin at 1.000 s, so a tick at 1250 is the
        // sample at 0.25 s. Clearing the calls last keeps those made while the window was built
        // out of the expected lists.
        modules.SetClock(1000);
        modules.answers.rangeFor = 4;
        modules.ClearCalls();
    }

    // Takes the absolute reading of the counter, not the time since the run began.
    void TickAt(std::int32_t clock) { TickAtClock(modules, window, clock); }

    std::string Cell(int id) { return window.StatusCell(id)->text().toStdString(); }
    std::uint8_t State() { return window.Acquisition().RunState; }

    // The window is built from the modules and the desktop, so it has to come after them here; it
    // is then also destroyed before them.
    FakeModules modules;
    ScriptedDesktop desktop;
    MainWindow window{modules.Modules(), desktop};
};

TEST_F(RunControl, AFreshRunClaimsSetsUpAndStartsTheTimer)
{
    window.Dispatch(CM_RUN);
    // Both modules are asked for readiness and owner before either is claimed, so a refusal leaves
    // no half-made claim. The clock is read last, after the setup and its delays, so the time
    // these take does not count as measuring time.
    EXPECT_EQ(modules.Calls(), (Calls{"ViroIsReady()", "KlosIsReady()", "ViroOwner()", "KlosOwner()",
                                      "ViroClaim(Quorvane)", "KlosClaim(Quorvane)", "ViroPrepare()",
                                      "ViroRangeFor(2,1.2)", "ViroSelect(2,4)", "KlosSetScale(1e-06)",
                                      "KlosRunStepA()", "BexanDelay(5)", "KlosRunStepB()",
                                      "BexanDelay(5)", "KlosRunStepC()", "BexanMilliseconds()"}));
    EXPECT_EQ(State(), RUN_MEASURING);
    EXPECT_EQ(Cell(901), "Measuring");
    EXPECT_FALSE(window.Menu().IsEnabled(CM_CALIBRATION));
    EXPECT_TRUE(window.WindowTimer().isActive());
    EXPECT_EQ(window.WindowTimer().interval(), 10);  // period 0.01 s
    EXPECT_EQ(window.Acquisition().AveragingWindow, 2);  // 50 % of 0.01 s x 4
    EXPECT_EQ(window.Acquisition().TimeOrigin, R6(1.0L));
    // A fresh run counts as unsaved before its first sample has arrived.
    EXPECT_TRUE(window.Document().Modified());
    EXPECT_TRUE(window.Document().Untitled());
    // Captioned "Quorvane", with the mark of a measurement not saved.
    EXPECT_EQ(ShownCaption(window), "Quorvane*");
    const MeasurementHeader& header = window.Document().Header();
    // Only the form is checked, since the values depend on when the test runs. The hour may have
    // one digit, while the month and the day need two.
    EXPECT_TRUE(QRegularExpression("^\\d{4}\\.\\d{2}\\.\\d{2}$")
                    .match(QString::fromStdString(header.DateText.Text())).hasMatch());
    EXPECT_TRUE(QRegularExpression("^\\d{1,2}:\\d{2}:\\d{2}$")
                    .match(QString::fromStdString(header.TimeText.Text())).hasMatch());
}

TEST_F(RunControl, AFreshRunEmptiesTheSeriesAndStartsTheTimeAxisAtZero)
{
    SetUpLoaded(window.Document(), {{R6(1.0L), R6(0.5L)}});
    // The start of "50" differs from what a fresh run sets. Both the header's text and the axis
    // computed from it are checked below, so changing one without the other fails.
    SetUpHeader(window.Document(), [](MeasurementHeader& header) { header.TimeMinText.SetText("50"); });
    window.Dispatch(CM_RUN);
    EXPECT_EQ(window.Document().Series().Count(), 0u);
    EXPECT_EQ(window.Document().Header().TimeMinText.Text(), "0");
    EXPECT_EQ(window.Document().TimeAxis().Min.Value(), 0.0L);
    EXPECT_EQ(window.Document().TimeAxis().Max.Value(), 100.0L);
}

TEST_F(RunControl, OneTickSamplesAveragesCalibratesStoresAndShows)
{
    // Index 4 is the range that currentRange answers below. Other ranges keep their own values, so
    // taking the wrong index would give another potential.
    window.Acquisition().Calibration.ConverterZero[4] = R6(0.1L);
    window.Acquisition().Calibration.ConverterGain[4] = R6(2.0L);
    window.Dispatch(CM_RUN);
    modules.ClearCalls();
    modules.QueueReadings({0.5L, 0.6L, 0.7L});
    modules.answers.currentRange = 4;
    TickAt(1250);
    // The clock reading after each conversion lets the averaging decide whether to go on. The
    // range is asked for after the last conversion, and the answer picks the zero and gain applied
    // to the mean.
    EXPECT_EQ(modules.Calls(), (Calls{"ViroSelect(2,4)", "BexanMilliseconds()", "BexanMilliseconds()",
                                      "ViroConvert()", "ViroResult()", "BexanMilliseconds()",
                                      "ViroConvert()", "ViroResult()", "BexanMilliseconds()",
                                      "ViroConvert()", "ViroResult()", "BexanMilliseconds()",
                                      "ViroCurrentRange()"}));
    // (mean 0.6 - zero 0.1) x gain 2
    EXPECT_NEAR(double(window.Acquisition().CurrentPotential.Value()), 1.0, 1e-11);
    // 1250 - 1000 = 250 ms. The document stores the exact 0.25 s; rounding to 0.3 s happens only
    // in the status cell.
    EXPECT_EQ(window.Acquisition().SampleTime, R6(0.25L));
    ASSERT_EQ(window.Document().Series().Count(), 1u);
    EXPECT_EQ(window.Document().Series().At(0).Time, R6(0.25L));
    // The default time axis "0" .. "100 s" shows one decimal.
    EXPECT_EQ(Cell(902), "0.3 s");
    EXPECT_EQ(Cell(903), "1.000 V");
    EXPECT_EQ(Cell(904), "1");
}

TEST_F(RunControl, APauseOfAnyLengthLeavesNoGapInTheTimeScale)
{
    window.Dispatch(CM_RUN);  // time origin at 1.000 s
    TickAt(1010);
    modules.SetClock(1020);
    window.Dispatch(CM_PAUSE);
    EXPECT_EQ(State(), RUN_PAUSED);
    EXPECT_EQ(Cell(901), "   Pause");
    EXPECT_EQ(Cell(904), "");
    // Pausing replaces both the timer interval and the averaging window. Resuming has to put back
    // the run's own 10 and 2, as checked further down, or the run would go on sampling at the
    // pause's slow pace.
    EXPECT_EQ(window.WindowTimer().interval(), 300);
    EXPECT_EQ(window.Acquisition().AveragingWindow, 200);
    // Ticks while paused show the potential and store nothing.
    window.SetCellText(902, "kept");
    // The mark put in cell 902 shows that a paused tick leaves the time alone, while cell 903 has
    // to be filled.
    TickAt(3000);
    EXPECT_EQ(window.Document().Series().Count(), 1u);
    EXPECT_EQ(Cell(902), "kept");
    EXPECT_FALSE(Cell(903).empty());

    modules.SetClock(501020);  // 500 s later
    window.Dispatch(CM_RUN);
    EXPECT_EQ(State(), RUN_MEASURING);
    EXPECT_EQ(Cell(901), "Measuring");
    EXPECT_EQ(window.WindowTimer().interval(), 10);
    EXPECT_EQ(window.Acquisition().AveragingWindow, 2);
    TickAt(501030);
    ASSERT_EQ(window.Document().Series().Count(), 2u);
    // 20 ms ran before the pause (1000 to 1020) and 10 ms after it (501020 to 501030), which makes
    // 0.03 s; the 500 s between are left out.
    EXPECT_EQ(window.Document().Series().At(1).Time, R6(0.03L));
}

TEST_F(RunControl, SampleTimesKeepIncreasingWhenTheClockCounterWraps)
{
    // The counter passes from 2^31 - 1 to -2^31 (and from -1 to 0); a run
    // that lasts long enough, or a counter that started late, meets it.
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    const struct {
        const char* name;
        std::int64_t start;
        std::int64_t pauseAt;   // between the first and second tick; 0: no pause
        // Counted from the start like pauseAt. Both pauses last 4000 ms, so ticks at 1000, 7000
        // and 8000 are expected at 1, 3 and 4 s.
        std::int64_t resumeAt;
    } cases[] = {
        {"run across 2^31", kMax - 1500, 0, 0},
        {"pause before, resume after 2^31", kMax - 1500, 1200, 5200},
        {"paused and resumed after 2^31", kMax - 1500, 1800, 5800},
        {"run across 2^32", -1500, 0, 0},
        {"origin at the last reading before the wrap", kMax, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Ends the run of the case before, so that the next Run is a fresh start and not ignored
        // as a Run while measuring. The No below declines to save the samples that case left.
        window.Dispatch(CM_STOP);
        desktop.messageAnswers = {MessageAnswer::No};
        modules.SetClock(WrapMilliseconds(c.start));
        window.Dispatch(CM_RUN);
        std::int64_t paused = 0;
        std::vector<long double> times;
        for (const std::int64_t after : {1000, 7000, 8000}) {
            // Puts the pause in once, ahead of the first tick that lies beyond it. At the third
            // tick `paused` is no longer 0, so the pause is not repeated.
            if (c.pauseAt != 0 && after > c.pauseAt && paused == 0) {
                modules.SetClock(WrapMilliseconds(c.start + c.pauseAt));
                window.Dispatch(CM_PAUSE);
                modules.SetClock(WrapMilliseconds(c.start + c.resumeAt));
                window.Dispatch(CM_RUN);
                paused = c.resumeAt - c.pauseAt;
            }
            TickAt(WrapMilliseconds(c.start + after));
            times.push_back(window.Acquisition().SampleTime.Value());
            EXPECT_NEAR(double(times.back()), (after - paused) / 1000.0, 1e-9) << after;
        }
        // is_sorted would accept equal times; the exact check of each time above rules these out.
        EXPECT_TRUE(std::is_sorted(times.begin(), times.end()));
    }
}

TEST_F(RunControl, RunWhileMeasuringAndPauseWhilePausedChangeNothing)
{
    window.Dispatch(CM_RUN);
    modules.ClearCalls();
    window.Dispatch(CM_RUN);
    EXPECT_TRUE(modules.Calls().empty());
    window.Dispatch(CM_PAUSE);
    modules.ClearCalls();
    const Real6 pausedAt = window.Acquisition().PauseTime;
    // The clock moves on, so a second Pause that took the time again would change PauseTime and
    // show below.
    modules.SetClock(9000);
    window.Dispatch(CM_PAUSE);
    EXPECT_TRUE(modules.Calls().empty());
    EXPECT_EQ(window.Acquisition().PauseTime, pausedAt);
    EXPECT_EQ(State(), RUN_PAUSED);
}

TEST_F(RunControl, PauseFromIdleMonitorsWithoutTouchingTheDocument)
{
    SetUpLoaded(window.Document(), {{R6(1.0L), R6(0.5L)}});
    window.Dispatch(CM_PAUSE);
    EXPECT_EQ(State(), RUN_MONITORING);
    // Monitoring claims the modules and sets them up as a run does; what it leaves out is the
    // emptying of the series and the locking of calibration.
    EXPECT_EQ(modules.CountCalls("ViroClaim"), 1u);
    EXPECT_EQ(modules.CountCalls("KlosRunStepC"), 1u);
    EXPECT_EQ(window.Document().Series().Count(), 1u);
    EXPECT_TRUE(window.Menu().IsEnabled(CM_CALIBRATION));
    EXPECT_EQ(Cell(901), "   Pause");
    // Run from monitoring is a fresh start without a second claim.
    modules.ClearCalls();
    window.Dispatch(CM_RUN);
    EXPECT_EQ(State(), RUN_MEASURING);
    EXPECT_EQ(modules.CountCalls("ViroClaim"), 0u);
    // The setup is done again although the claim is kept, so the new run does not carry on from
    // the state that monitoring left.
    EXPECT_EQ(modules.CountCalls("ViroPrepare"), 1u);
    EXPECT_EQ(window.Document().Series().Count(), 0u);
}

TEST_F(RunControl, StopWhileIdleCallsNoModuleAndLeavesAnotherClaimAlone)
{
    // Stop gives the modules back by claiming them with an empty name. Done while idle, that would
    // wipe out the claim of another program.
    modules.answers.viroOwner = "Other";
    // Disabled and filled by hand, so that the enabling and the clearing can be seen: Stop tidies
    // the window even when there is no run to end.
    window.Menu().EnableItem(CM_CALIBRATION, false);
    for (int cell : {901, 902, 903, 904})
        window.SetCellText(cell, "x");
    window.Dispatch(CM_STOP);
    EXPECT_TRUE(modules.Calls().empty());
    EXPECT_EQ(modules.answers.viroOwner, "Other");
    EXPECT_TRUE(window.Menu().IsEnabled(CM_CALIBRATION));
    for (int cell : {901, 902, 903, 904})
        EXPECT_EQ(Cell(cell), "");
}

TEST_F(RunControl, StopReleasesTheClaimAndKeepsTheMeasurement)
{
    window.Dispatch(CM_RUN);
    TickAt(1010);
    modules.ClearCalls();
    window.Dispatch(CM_STOP);
    // The reset comes first, while the module is still claimed; after the release another program
    // may already be using it.
    EXPECT_EQ(modules.Calls(), (Calls{"KlosReset()", "ViroClaim()", "KlosClaim()"}));
    EXPECT_EQ(State(), RUN_IDLE);
    EXPECT_FALSE(window.WindowTimer().isActive());
    EXPECT_EQ(window.Document().Series().Count(), 1u);
    EXPECT_TRUE(window.Document().Modified());
    EXPECT_TRUE(window.Menu().IsEnabled(CM_CALIBRATION));
}

TEST_F(RunControl, ARefusedClaimLeavesTheProgramIdle)
{
    // One module taken is enough to refuse the run, and a claim under this program's own name
    // counts as taken too, as from a second copy of it.
    modules.answers.klosOwner = "Quorvane";
    window.Dispatch(CM_RUN);
    EXPECT_EQ(State(), RUN_IDLE);
    EXPECT_FALSE(window.WindowTimer().isActive());
    EXPECT_TRUE(window.Menu().IsEnabled(CM_CALIBRATION));
    ASSERT_EQ(desktop.calls.size(), 1u);
    EXPECT_EQ(desktop.calls[0].text, "Modules are used by other program");
}

TEST_F(RunControl, CancellingTheSavePromptKeepsTheOldMeasurement)
{
    // An appended sample leaves the measurement unsaved, so Run has to ask before it replaces it.
    window.Document().AppendSample({R6(1.0L), R6(0.5L)});
    // A fresh run writes its own date here, so the old text shows that the header was left alone.
    SetUpHeader(window.Document(), [&](MeasurementHeader& header) { header.DateText.SetText("2026.01.01"); });
    desktop.messageAnswers = {MessageAnswer::Cancel};
    window.Dispatch(CM_RUN);
    EXPECT_EQ(State(), RUN_IDLE);
    EXPECT_EQ(window.Document().Series().Count(), 1u);
    EXPECT_EQ(window.Document().Header().DateText.Text(), "2026.01.01");
    // The question comes before the first call to a module, so a cancel has no claim to release.
    EXPECT_TRUE(modules.Calls().empty());
}

TEST_F(RunControl, TheRunEndsAfterStoringThe16000thSample)
{
    window.Dispatch(CM_RUN);
    const SampleSeries& series = window.Document().Series();
    // Fills the series directly instead of by ticks, to 15998. The two ticks that follow bring the
    // last two samples, so the limit is met on the normal sampling path.
    for (int i = 0; i < 15998; ++i)
        window.Document().AppendSample({R6(0.0L), R6(0.0L)});
    TickAt(1010);
    EXPECT_EQ(series.Count(), 15999u);
    EXPECT_EQ(State(), RUN_MEASURING);
    TickAt(1020);
    // The sample that fills the series is stored before the run ends, so it is not lost.
    EXPECT_EQ(series.Count(), 16000u);
    EXPECT_EQ(State(), RUN_IDLE);
    EXPECT_EQ(modules.CountCalls("KlosReset"), 1u);
}

TEST_F(RunControl, StopIfMaxTimeEndsAtTheFirstSampleAtTheAxisEnd)
{
    window.Dispatch(CM_STOP_AT_MAX_TIME);
    window.Dispatch(CM_RUN);
    // 99.99 s lies just short of the axis end at 100 s. The next tick falls exactly on the end,
    // which shows that reaching it is enough and passing it is not needed.
    TickAt(1000 + 99990);
    EXPECT_EQ(State(), RUN_MEASURING);
    TickAt(1000 + 100000);
    EXPECT_EQ(State(), RUN_IDLE);
    ASSERT_EQ(window.Document().Series().Count(), 2u);
    EXPECT_EQ(window.Document().Series().At(1).Time, R6(100.0L));

    // With the option off the run goes on past the end of the axis.
    window.Dispatch(CM_STOP_AT_MAX_TIME);
    // Declines to save the two samples of the first run; without an answer meant for it, the new
    // Run would depend on the desktop's default.
    desktop.messageAnswers = {MessageAnswer::No};
    modules.SetClock(1000);
    window.Dispatch(CM_RUN);
    // 150 s is well beyond the end of the axis at 100 s.
    TickAt(1000 + 150000);
    EXPECT_EQ(State(), RUN_MEASURING);
}

TEST_F(RunControl, SamplesAfterASaveMarkTheMeasurementUnsavedAgain)
{
    window.Dispatch(CM_RUN);
    TickAt(1010);
    // Saved during the run.
    const ScratchDirectory scratch(CurrentDirectory::Keep);
    // The name is set first because Save is given only the directory.
    window.Document().SetFileName("run.qrv");
    ASSERT_TRUE(window.Document().Save(scratch.Path()));
    // Without this the last check would prove nothing, since the run had marked the measurement
    // unsaved from its start.
    ASSERT_FALSE(window.Document().Modified());
    TickAt(1020);
    EXPECT_TRUE(window.Document().Modified());
}

TEST_F(RunControl, AnUnknownRangeIsTakenUncorrected)
{
    // Each known range gets a zero of 0.5, so a correction borrowed from one of them would shift
    // the reading of 0.25 and be noticed.
    window.Acquisition().Calibration.ConverterZero.fill(R6(0.5L));
    window.Dispatch(CM_RUN);
    modules.answers.currentRange = 9;
    modules.QueueReading(0.25L);
    TickAt(1010);
    EXPECT_EQ(window.Acquisition().CurrentPotential, R6(0.25L));
}

}  // namespace

#include <QDialog>
#include <QTimer>

namespace {

// Here the window's real timer does the sampling, and the dialog's nested event loop is what
// delivers its ticks. No tick is made by hand, so a sample more than before shows that a modal
// dialog does not hold up the run.
TEST(RunUnderDialogs, TicksKeepArrivingWhileAModalDialogIsOpen)
{
    FakeModules modules;
    modules.SetClockStep(1.0L);  // every clock read moves 1 ms: averaging ends
    ScriptedDesktop desktop;
    MainWindow window(modules.Modules(), desktop);
    window.Dispatch(CM_RUN);
    ASSERT_EQ(window.Acquisition().RunState, RUN_MEASURING);
    const std::size_t before = window.Document().Series().Count();
    QDialog dialog(&window);
    // Set before exec(), which does not return until the dialog closes. 300 ms leave room for
    // about 30 ticks of 10 ms, of which one is enough.
    QTimer::singleShot(300, &dialog, &QDialog::accept);
    dialog.exec();
    // The 10 ms timer ticked inside the dialog's own loop (how often depends
    // on the machine's load; that it ticked at all is the point).
    EXPECT_GT(window.Document().Series().Count(), before);
}

}  // namespace

#include "devices/simulated_modules.h"

#include <chrono>

namespace {

// The simulated electrode's curve starts when a run is set up, not when the
// modules were made: a run begins before the curve's step (near -0.4 V),
// however long after the start of the program.
TEST(RunOnSimulatedModules, EachFreshRunBeginsBeforeTheElectrodesStep)
{
    using namespace std::chrono_literals;
    ScratchDirectory scratch;
    // The clock below holds a reference to this value, so it is declared before the modules and
    // outlives them.
    std::chrono::milliseconds ahead{0};
    SimulatedModuleOptions options;
    // Claims are kept in the test's own directory, so that a program running on the same machine
    // cannot refuse them.
    options.claimDirectory = scratch.Path();
    // Real time plus a lead set by the test: minutes pass without waiting. The real time the test
    // itself takes is added too, which is why the checks allow a tolerance.
    options.clock = [&ahead] { return std::chrono::steady_clock::now() + ahead; };
    SimulatedModuleSet modules(options);
    ScriptedDesktop desktop;
    desktop.messageAnswers = {MessageAnswer::No, MessageAnswer::No};
    MainWindow window(modules.Modules(), desktop);
    // Moves the clock first and then makes one tick by hand, so the potential returned was sampled
    // at that moment.
    const auto potentialAt = [&](std::chrono::milliseconds when) {
        ahead = when;
        window.OnTimerTick();
        return double(window.Acquisition().CurrentPotential.Value());
    };

    ahead = 70s;
    window.Dispatch(CM_RUN);
    for (const auto when : {70s, 71s, 72s, 73s})
        EXPECT_NEAR(potentialAt(when), -0.4, 0.1) << "fresh run, " << when.count() << " s";

    // A pause does not start the curve again: 200 s later it is past the step.
    window.Dispatch(CM_PAUSE);
    ahead = 273s;
    window.Dispatch(CM_RUN);
    EXPECT_GT(potentialAt(274s), 0.1) << "resumed";
    // 3 s ran before the pause (70 to 73 s) and 1 s after it (273 to 274 s). The run's time leaves
    // out the pause, while the electrode's curve went on through it.
    EXPECT_NEAR(double(window.Acquisition().SampleTime.Value()), 4.0, 0.5);

    // Nor does Stop.
    ahead = 300s;
    window.Dispatch(CM_STOP);
    // The curve began at 70 s, so at 300 s it is about 230 s old; a Stop that restarted it would
    // give nearly 0.
    EXPECT_GT(modules.Instrument().ElectrodeSeconds(), 200.0);
    window.Dispatch(CM_PAUSE);  // monitoring sets the modules up too
    EXPECT_NEAR(potentialAt(301s), -0.4, 0.1) << "monitoring";
    ahead = 400s;
    window.Dispatch(CM_RUN);  // from monitoring: set up again
    // The curve is 1 s old here. Had it gone on from the start of monitoring at 300 s, it would be
    // 101 s old.
    EXPECT_NEAR(potentialAt(401s), -0.4, 0.1) << "run from monitoring";
    window.Dispatch(CM_STOP);
}

}  // namespace
