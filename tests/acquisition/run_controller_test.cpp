// The run controller without a window: the fake modules, inputs set by the
// test and a listener that records what it is told, each entry marked with
// the number of module calls made before it, so that the order of the
// window's part and the modules' part shows.

#include "acquisition/run_controller.h"

#include "testsupport/fake_modules.h"
#include "testsupport/real6_literals.h"
#include "units/axis_range.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

std::string Number(long double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%Lg", v);
    return text;
}

// A log entry without its count of module calls.
std::string What(const std::string& entry)
{
    return entry.substr(entry.find(' ') + 1);
}

class RecordingRun : public RunInputs, public RunListener {
public:
    explicit RecordingRun(const FakeModules& modules) : modules_(modules) {}

    // Inputs, as the window would hold them.
    Real6 period = R6(0.01L);
    std::int16_t damping = 50;
    std::uint8_t input = 2;
    bool stopAtMaxTime = false;
    AxisRange timeAxis = DefaultTimeAxis();
    AxisRange potentialAxis = DefaultPotentialAxis();

    // Answers.
    bool confirm = true;
    std::size_t samplesHeld = 0;  // before the next sample is stored
    bool settled = false;         // the answer after each sample (not logged)

    Log log;

    Real6 Period() const override { return period; }
    std::int16_t Damping() const override { return damping; }
    std::uint8_t ConverterInput() const override { return input; }
    bool StopAtMaxTime() const override { return stopAtMaxTime; }
    const AxisRange& TimeAxis() const override { return timeAxis; }
    const AxisRange& PotentialAxis() const override { return potentialAxis; }

    bool ConfirmFreshStart() override
    {
        Note("ConfirmFreshStart");
        return confirm;
    }
    void FreshRunStarting() override
    {
        Note("FreshRunStarting");
        samplesHeld = 0;  // the window empties the series
    }
    std::size_t SampleTaken(const SamplePoint& sample) override
    {
        Note("SampleTaken(" + Number(sample.Time.Value()) + "," + Number(sample.Potential.Value()) + ")");
        return ++samplesHeld;
    }
    void DrawSample(Real6 time, Real6 potential) override
    {
        Note("DrawSample(" + Number(time.Value()) + "," + Number(potential.Value()) + ")");
    }
    void RunEnding() override { Note("RunEnding"); }
    bool PotentialSettled() override { return settled; }
    void ShowStatus(RunCell cell, const std::string& text) override
    {
        Note("ShowStatus(" + std::to_string(int(cell)) + "," + text + ")");
    }
    void ShowRunMessage(RunMessage message) override
    {
        Note("ShowRunMessage(" + std::to_string(int(message)) + ")");
    }
    void ShowInstrumentProblem(const std::string& text) override
    {
        Note("ShowInstrumentProblem(" + text + ")");
    }

private:
    void Note(const std::string& what) { log.push_back(std::to_string(modules_.Calls().size()) + " " + what); }

    const FakeModules& modules_;
};

class RunControllerTest : public ::testing::Test {
protected:
    RunControllerTest()
    {
        modules.SetClock(1000);
        modules.answers.rangeFor = 4;
    }

    // One tick at the given clock reading; each read of the clock during the
    // averaging moves it on by 1 ms, so the default 2 ms window converts 3 times.
    void TickAt(std::int32_t clock)
    {
        modules.SetClock(clock);
        modules.SetClockStep(1.0L);
        controller.Tick();
        modules.SetClockStep(0.0L);
    }

    // Forgets what the modules and the listener were told so far.
    void Forget()
    {
        modules.ClearCalls();
        run.log.clear();
    }

    std::uint8_t State() const { return controller.State().RunState; }

    FakeModules modules;
    RecordingRun run{modules};
    RunController controller{modules.Modules(), run, run, "Quorvane"};
};

const Log kStopLog{"0 RunEnding", "3 ShowStatus(901,)", "3 ShowStatus(902,)", "3 ShowStatus(903,)",
                   "3 ShowStatus(904,)"};

TEST_F(RunControllerTest, ARunStartsTicksPausesResumesAndStops)
{
    controller.State().Calibration.ConverterZero[4] = R6(0.1L);
    controller.State().Calibration.ConverterGain[4] = R6(2.0L);

    // Start: the prompt, the claim, the window's part, then the set-up.
    controller.Run();
    EXPECT_EQ(modules.Calls(), (Log{"ViroIsReady()", "KlosIsReady()", "ViroOwner()", "KlosOwner()",
                                    "ViroClaim(Quorvane)", "KlosClaim(Quorvane)", "ViroPrepare()",
                                    "ViroRangeFor(2,1.2)", "ViroSelect(2,4)", "KlosSetScale(1e-06)",
                                    "KlosRunStepA()", "BexanDelay(5)", "KlosRunStepB()",
                                    "BexanDelay(5)", "KlosRunStepC()", "BexanMilliseconds()"}));
    EXPECT_EQ(run.log, (Log{"0 ConfirmFreshStart", "6 ShowStatus(901,Measuring)", "6 FreshRunStarting"}));
    EXPECT_EQ(State(), RUN_MEASURING);
    EXPECT_TRUE(controller.Timer().isActive());
    EXPECT_EQ(controller.Timer().interval(), 10);
    EXPECT_EQ(controller.State().AveragingWindow, 2);
    EXPECT_EQ(controller.State().TimeOrigin, R6(1.0L));

    // A tick while measuring: averaged, calibrated, shown, stored, drawn.
    Forget();
    modules.QueueReadings({0.5L, 0.6L, 0.7L});
    modules.answers.currentRange = 4;
    TickAt(1250);
    EXPECT_EQ(modules.Calls(), (Log{"ViroSelect(2,4)", "BexanMilliseconds()", "BexanMilliseconds()",
                                    "ViroConvert()", "ViroResult()", "BexanMilliseconds()",
                                    "ViroConvert()", "ViroResult()", "BexanMilliseconds()",
                                    "ViroConvert()", "ViroResult()", "BexanMilliseconds()",
                                    "ViroCurrentRange()"}));
    // (mean 0.6 - zero 0.1) x gain 2 = 1 V at 0.25 s
    EXPECT_EQ(run.log, (Log{"13 ShowStatus(903,1.000 V)", "13 ShowStatus(902,0.3 s)",
                            "13 SampleTaken(0.25,1)", "13 ShowStatus(904,1)", "13 DrawSample(0.25,1)"}));

    // Pause: the clock is noted, the pause timer and window replace the run's.
    Forget();
    modules.SetClock(1300);
    controller.Pause();
    EXPECT_EQ(modules.Calls(), (Log{"BexanMilliseconds()"}));
    EXPECT_EQ(run.log, (Log{"1 ShowStatus(904,)", "1 ShowStatus(901,   Pause)"}));
    EXPECT_EQ(State(), RUN_PAUSED);
    EXPECT_EQ(controller.Timer().interval(), 300);
    EXPECT_EQ(controller.State().AveragingWindow, 200);

    // A tick while paused shows the potential and stores nothing.
    Forget();
    modules.QueueReading(0.35L);
    TickAt(5000);
    EXPECT_EQ(modules.CountCalls("ViroSelect"), 1u);
    ASSERT_EQ(run.log.size(), 1u);
    EXPECT_EQ(What(run.log[0]), "ShowStatus(903,0.500 V)");  // (0.35 - 0.1) x 2

    // Resume 500 s after the pause, at a period edited meanwhile: no prompt,
    // no claim, no set-up, and the pause is cut out of the time scale.
    Forget();
    run.period = R6(1.0L);
    modules.SetClock(501300);
    controller.Run();
    EXPECT_EQ(modules.Calls(), (Log{"BexanMilliseconds()"}));
    EXPECT_EQ(run.log, (Log{"0 ShowStatus(901,Measuring)"}));
    EXPECT_EQ(State(), RUN_MEASURING);
    EXPECT_EQ(controller.Timer().interval(), 1000);
    EXPECT_EQ(controller.State().AveragingWindow, 200);  // 50 % of 1 s x 4
    Forget();
    modules.QueueReading(0.1L);
    TickAt(502300);
    EXPECT_EQ(controller.State().SampleTime, R6(1.3L));
    ASSERT_EQ(run.log.size(), 5u);
    EXPECT_EQ(What(run.log[2]).substr(0, 16), "SampleTaken(1.3,");

    // Stop: the window's part first, then the claim is given up.
    Forget();
    controller.Stop();
    EXPECT_EQ(modules.Calls(), (Log{"KlosReset()", "ViroClaim()", "KlosClaim()"}));
    EXPECT_EQ(run.log, kStopLog);
    EXPECT_EQ(State(), RUN_IDLE);
    EXPECT_FALSE(controller.Timer().isActive());

    // A tick already queued when Stop came does nothing.
    Forget();
    TickAt(503000);
    EXPECT_TRUE(modules.Calls().empty());
    EXPECT_TRUE(run.log.empty());
}

TEST_F(RunControllerTest, CommandsTheStateDoesNotListChangeNothing)
{
    controller.Run();
    Forget();
    controller.Run();
    EXPECT_TRUE(modules.Calls().empty());
    EXPECT_TRUE(run.log.empty());
    controller.Pause();
    const Real6 pausedAt = controller.State().PauseTime;
    Forget();
    modules.SetClock(9000);
    controller.Pause();
    EXPECT_TRUE(modules.Calls().empty());
    EXPECT_TRUE(run.log.empty());
    EXPECT_EQ(controller.State().PauseTime, pausedAt);
    EXPECT_EQ(State(), RUN_PAUSED);
}

TEST_F(RunControllerTest, PauseFromIdleMonitorsAndRunFromThereStartsWithoutASecondClaim)
{
    controller.Pause();
    EXPECT_EQ(State(), RUN_MONITORING);
    EXPECT_EQ(modules.CountCalls("ViroClaim"), 1u);
    EXPECT_EQ(modules.CountCalls("KlosRunStepC"), 1u);
    EXPECT_EQ(modules.CountCalls("BexanMilliseconds"), 0u);
    EXPECT_EQ(run.log, (Log{"15 ShowStatus(904,)", "15 ShowStatus(901,   Pause)"}));

    Forget();
    modules.QueueReading(0.2L);
    TickAt(2000);
    ASSERT_EQ(run.log.size(), 1u);
    EXPECT_EQ(What(run.log[0]), "ShowStatus(903,0.200 V)");

    Forget();
    controller.Run();
    EXPECT_EQ(modules.CountCalls("ViroIsReady"), 0u);
    EXPECT_EQ(modules.CountCalls("ViroClaim"), 0u);
    EXPECT_EQ(modules.CountCalls("ViroPrepare"), 1u);
    EXPECT_EQ(run.log, (Log{"0 ConfirmFreshStart", "0 ShowStatus(901,Measuring)", "0 FreshRunStarting"}));
    EXPECT_EQ(State(), RUN_MEASURING);
}

TEST_F(RunControllerTest, ARefusedClaimShowsItsMessageAndStaysIdle)
{
    const struct {
        const char* name;
        bool viroReady, klosReady;
        const char* viroOwner;
        const char* klosOwner;
        Log calls;
        const char* message;
    } cases[] = {
        {"VIRO not ready", false, true, "", "", {"ViroIsReady()"}, "ShowRunMessage(1)"},
        {"KLOS not ready", true, false, "", "", {"ViroIsReady()", "KlosIsReady()"}, "ShowRunMessage(1)"},
        {"VIRO held", true, true, "Other", "",
         {"ViroIsReady()", "KlosIsReady()", "ViroOwner()"}, "ShowRunMessage(2)"},
        {"KLOS held by this program's own title", true, true, "", "Quorvane",
         {"ViroIsReady()", "KlosIsReady()", "ViroOwner()", "KlosOwner()"}, "ShowRunMessage(2)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        modules.answers.viroReady = c.viroReady;
        modules.answers.klosReady = c.klosReady;
        modules.answers.viroOwner = c.viroOwner;
        modules.answers.klosOwner = c.klosOwner;
        for (const bool pause : {false, true}) {
            Forget();
            pause ? controller.Pause() : controller.Run();
            EXPECT_EQ(modules.Calls(), c.calls);
            const Log expected = pause ? Log{std::to_string(c.calls.size()) + " " + c.message}
                                       : Log{"0 ConfirmFreshStart",
                                             std::to_string(c.calls.size()) + " " + c.message};
            EXPECT_EQ(run.log, expected);
            EXPECT_EQ(State(), RUN_IDLE);
            EXPECT_FALSE(controller.Timer().isActive());
        }
    }
}

TEST_F(RunControllerTest, ACancelledSavePromptStopsWithoutTouchingTheModules)
{
    modules.answers.viroOwner = "Other";
    run.confirm = false;
    controller.Run();
    EXPECT_TRUE(modules.Calls().empty());
    Log expected{"0 ConfirmFreshStart"};
    for (const std::string& entry : kStopLog)
        expected.push_back("0" + entry.substr(1));
    EXPECT_EQ(run.log, expected);
    EXPECT_EQ(State(), RUN_IDLE);
    EXPECT_EQ(modules.answers.viroOwner, "Other");
}

TEST_F(RunControllerTest, TheRunEndsAtItsSampleLimitOrAtTheEndOfTheTimeAxis)
{
    const struct {
        const char* name;
        std::size_t heldBefore;
        bool stopAtMaxTime;
        std::int32_t after;  // ms from the start of the run
        bool ends;
    } cases[] = {
        {"15999th sample", 15998, false, 10, false},
        {"16000th sample", 15999, false, 10, true},
        {"just before the axis end", 0, true, 99990, false},
        {"at the axis end", 0, true, 100000, true},
        {"past the axis end, option off", 0, false, 150000, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        controller.Stop();
        modules.SetClock(1000);
        run.stopAtMaxTime = c.stopAtMaxTime;
        controller.Run();
        run.samplesHeld = c.heldBefore;
        Forget();
        TickAt(1000 + c.after);
        // The last sample is stored and drawn before the run ends.
        ASSERT_GE(run.log.size(), 5u);
        EXPECT_EQ(What(run.log[4]).substr(0, 10), "DrawSample");
        EXPECT_EQ(State(), c.ends ? RUN_IDLE : RUN_MEASURING);
        EXPECT_EQ(modules.CountCalls("KlosReset"), c.ends ? 1u : 0u);
        EXPECT_EQ(run.log.size(), c.ends ? 5u + kStopLog.size() : 5u);
    }
}

TEST_F(RunControllerTest, ASettledPotentialEndsTheRunAsStopDoesAndSaysWhy)
{
    controller.Run();
    run.settled = true;
    Forget();
    TickAt(1010);
    // The sample is stored and drawn; then Stop, then cell 901 says why.
    ASSERT_EQ(run.log.size(), 5u + kStopLog.size() + 1);
    EXPECT_EQ(What(run.log[4]).substr(0, 10), "DrawSample");
    EXPECT_EQ(What(run.log.back()), "ShowStatus(901,   Stable)");
    EXPECT_EQ(State(), RUN_IDLE);
    EXPECT_EQ(modules.CountCalls("KlosReset"), 1u);
    EXPECT_FALSE(controller.Timer().isActive());

    // At its limits the run ends by them alone, once, without the word.
    controller.Stop();
    modules.SetClock(1000);
    controller.Run();
    run.samplesHeld = 15999;
    Forget();
    TickAt(1010);
    EXPECT_EQ(run.log.size(), 5u + kStopLog.size());
    EXPECT_EQ(modules.CountCalls("KlosReset"), 1u);
    EXPECT_EQ(What(run.log.back()), "ShowStatus(904,)");
}

TEST_F(RunControllerTest, TheDampingWindowAppliesAtOnceInEveryState)
{
    controller.Run();
    controller.Pause();
    ASSERT_EQ(controller.State().AveragingWindow, 200);
    run.damping = 100;
    run.period = R6(10.0L);
    controller.TakeDampingWindow();
    EXPECT_EQ(controller.State().AveragingWindow, 2000);  // the cap
    EXPECT_EQ(State(), RUN_PAUSED);
    EXPECT_EQ(controller.Timer().interval(), 300);  // the pause timer stays
}

TEST_F(RunControllerTest, ANewPeriodReachesOnlyARunningMeasurement)
{
    run.period = R6(2.0L);
    controller.ContinueAtNewPeriod();
    EXPECT_FALSE(controller.Timer().isActive());  // idle: no timer to restart

    controller.Run();
    controller.Pause();
    controller.ContinueAtNewPeriod();
    EXPECT_EQ(controller.Timer().interval(), 300);  // the pause interval stays

    controller.Run();
    run.period = R6(0.5L);
    const std::int32_t window = controller.State().AveragingWindow;
    controller.ContinueAtNewPeriod();
    EXPECT_TRUE(controller.Timer().isActive());
    EXPECT_EQ(controller.Timer().interval(), 500);
    EXPECT_EQ(controller.State().AveragingWindow, window);
}

TEST_F(RunControllerTest, TheCalibrationClaimIsGivenUpOnlyWhenTheCommandMadeIt)
{
    // From Idle: its own claim, given up at the end.
    modules.answers.firstRange = 1;
    EXPECT_EQ(controller.BeginCalibration(), RunController::CalibrationClaim::Own);
    EXPECT_EQ(modules.Calls().back(), "ViroSelect(2,1)");
    EXPECT_EQ(modules.answers.viroOwner, "Quorvane");
    controller.EndCalibration(RunController::CalibrationClaim::Own);
    EXPECT_EQ(modules.answers.viroOwner, "");
    EXPECT_EQ(State(), RUN_IDLE);

    // In Monitoring: the monitoring's claim, which stays.
    controller.Pause();
    Forget();
    EXPECT_EQ(controller.BeginCalibration(), RunController::CalibrationClaim::Borrowed);
    EXPECT_EQ(modules.Calls(), (Log{"ViroFirstRange()", "ViroSelect(2,1)"}));
    controller.EndCalibration(RunController::CalibrationClaim::Borrowed);
    EXPECT_EQ(modules.answers.viroOwner, "Quorvane");
    EXPECT_EQ(State(), RUN_MONITORING);

    // Refused: the message and nothing selected.
    controller.Stop();
    modules.answers.klosOwner = "Other";
    Forget();
    EXPECT_EQ(controller.BeginCalibration(), RunController::CalibrationClaim::Refused);
    EXPECT_EQ(modules.CountCalls("ViroSelect"), 0u);
    EXPECT_EQ(run.log, (Log{"4 ShowRunMessage(2)"}));
}

}  // namespace
