// Runs on a SCPI multimeter: the run controller on the module set that the
// program makes for the simulator's URL, its ticks called by the test. The
// simulator answers after 2 ms and the damping is 0, so every tick takes
// exactly one reading and each sample is one served reading.

#include "acquisition/run_controller.h"
#include "devices/instrument_link.h"
#include "instrument/module_set_for_url.h"
#include "testsupport/real6_literals.h"
#include "testsupport/scpi_simulator.h"
#include "units/axis_range.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Drives the run controller tick by tick against a simulated instrument and compares what was
// stored with what the simulator says it served. One recording object is given to the controller
// both as its inputs and as its listener: a test sets an axis in it before a call and reads
// samples, problems and messages from it afterwards. The fixture builds the simulator first, then
// the module set for its URL, then the controller on that set. Fault tests break the link between
// two ticks and check that the run pauses, keeps its samples and resumes only through Run.
class RecordingRun : public RunInputs, public RunListener {
public:
    Real6 period = R6(0.05L);
    std::int16_t damping = 0;
    AxisRange timeAxis = DefaultTimeAxis();
    // PotentialAxis() returns a reference to this member, so a test that writes MaxAbs changes
    // what the controller gets the next time it asks.
    AxisRange potentialAxis = DefaultPotentialAxis();

    std::vector<SamplePoint> samples;
    std::vector<std::string> problems;
    std::vector<RunMessage> messages;

    Real6 Period() const override { return period; }
    std::int16_t Damping() const override { return damping; }
    std::uint8_t ConverterInput() const override { return 2; }
    bool StopAtMaxTime() const override { return false; }
    const AxisRange& TimeAxis() const override { return timeAxis; }
    const AxisRange& PotentialAxis() const override { return potentialAxis; }

    bool ConfirmFreshStart() override { return true; }
    // Clears the samples only. Problems and messages add up over the whole test, so their expected
    // counts include those of earlier starts.
    void FreshRunStarting() override { samples.clear(); }
    // Returns the count after the new sample is added, so the first sample gives 1.
    std::size_t SampleTaken(const SamplePoint& sample) override
    {
        samples.push_back(sample);
        return samples.size();
    }
    void DrawSample(Real6, Real6) override {}
    void RunEnding() override {}
    void ShowStatus(RunCell, const std::string&) override {}
    void ShowRunMessage(RunMessage message) override { messages.push_back(message); }
    void ShowInstrumentProblem(const std::string& text) override { problems.push_back(text); }
};

std::vector<long double> Potentials(const std::vector<SamplePoint>& samples)
{
    std::vector<long double> values;
    for (const SamplePoint& sample : samples)
        values.push_back(sample.Potential.Value());
    return values;
}

// Sends each served double through the conversion to Real6 before comparing. The tests can then
// demand exact equality, also where Real6 cannot hold the double exactly.
std::vector<long double> Stored(const std::vector<double>& served)
{
    std::vector<long double> values;
    for (double volts : served)
        values.push_back(Real6::Saturated(volts).Value());
    return values;
}

// Compares whole strings, so "CONF:VOLT:DC 100" is not counted as "CONF:VOLT:DC 10".
std::size_t CountOf(const std::vector<std::string>& commands, const std::string& command)
{
    return std::size_t(std::count(commands.begin(), commands.end(), command));
}

class ScpiRun : public ::testing::Test {
protected:
    explicit ScpiRun(ScpiSimulator::Link link = ScpiSimulator::Link::Tcp) : simulator(link)
    {
        // The delay also gives the reading time a lower bound, which the first test checks with
        // more than 1 ms.
        simulator.replyDelayMs = 2;
        set = ModuleSetForUrl(simulator.Url());
        controller = std::make_unique<RunController>(set->Modules(), run, run, "Quorvane");
    }
    // The body runs before any member is destroyed, so Stop still finds the simulator, the
    // listener and the modules alive. It also covers tests that leave early through a failed
    // ASSERT, and it comes as a second Stop after tests that stopped the run themselves.
    ~ScpiRun() override
    {
        controller->Stop();
    }

    void Ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            controller->Tick();
    }
    std::uint8_t State() const { return controller->State().RunState; }

    // Members are destroyed in reverse order: controller, module set, listener, simulator. Keep
    // this order, because the controller is built on the other three.
    ScpiSimulator simulator;
    RecordingRun run;
    std::unique_ptr<OwnedModuleSet> set;
    std::unique_ptr<RunController> controller;
};

TEST_F(ScpiRun, AWholeRunStoresTheReadingsTheInstrumentServed)
{
    // Run takes no reading itself: the six ticks below account for all six READ? commands.
    controller->Run();
    ASSERT_EQ(State(), RUN_MEASURING);
    Ticks(6);
    controller->Stop();
    EXPECT_EQ(run.samples.size(), 6u);
    EXPECT_EQ(Potentials(run.samples), Stored(simulator.Served()));
    EXPECT_TRUE(run.problems.empty());
    // Strictly increasing sample times from the steady clock.
    for (std::size_t i = 1; i < run.samples.size(); ++i)
        EXPECT_GT(run.samples[i].Time.Value(), run.samples[i - 1].Time.Value());
    const std::vector<std::string> commands = simulator.Commands();
    EXPECT_EQ(CountOf(commands, "*RST"), 1u);
    EXPECT_EQ(CountOf(commands, "READ?"), 6u);
    // The default axis (-1 .. 1 V, 1.2 V with the margin) is the 10 V range.
    EXPECT_EQ(CountOf(commands, "CONF:VOLT:DC 10"), 1u);
    // An empty reading time becomes 0.0 and fails the comparison, so this also checks that a time
    // was measured.
    EXPECT_GT(set->Modules().instrument->ReadingMilliseconds().value_or(0.0), 1.0);
}

TEST_F(ScpiRun, ThePotentialAxisChoosesTheRangeTheInstrumentIsSetTo)
{
    struct AxisCase {
        long double maxAbs;
        const char* command;
    };
    controller->Pause();  // monitoring: claimed, nothing stored
    // With the margin that turns 1 V into 1.2 V, the three axes need 0.06, 0.6 and 60 V, which
    // lead to the 0.1, 1 and 100 V ranges.
    for (const AxisCase c : {AxisCase{0.05L, "CONF:VOLT:DC 0.1"}, AxisCase{0.5L, "CONF:VOLT:DC 1"},
                             AxisCase{50.0L, "CONF:VOLT:DC 100"}}) {
        run.potentialAxis.MaxAbs = R6(c.maxAbs);
        controller->ChooseConverterRange();
        controller->Tick();
        const std::vector<std::string> commands = simulator.Commands();
        // The command list grows over all three cases, so the search runs backwards to find the
        // newest CONF. The rfind with position 0 is a test for the prefix.
        const auto conf = std::find_if(commands.rbegin(), commands.rend(), [](const std::string& command) {
            return command.rfind("CONF:", 0) == 0;
        });
        ASSERT_NE(conf, commands.rend());
        EXPECT_EQ(*conf, c.command);
        // On a reverse iterator std::prev steps towards the end of the list, to the command sent
        // after CONF. That step needs a CONF that is not the last command, hence this check. The
        // error query must follow the setting directly.
        ASSERT_NE(conf, commands.rbegin());
        EXPECT_EQ(*std::prev(conf), "SYST:ERR?");
        EXPECT_EQ(commands.back(), "READ?");
    }
    EXPECT_TRUE(run.problems.empty());
}

TEST_F(ScpiRun, AnErrorOfTheInstrumentIsShownToTheOperator)
{
    // The largest range left is 1 V, so the instrument has to refuse the 10 V asked for.
    simulator.WithModel([](ScpiInstrumentModel& model) { model.ranges = {0.1, 1.0}; });
    controller->Run();  // the default axis asks for the 10 V range
    ASSERT_EQ(run.problems.size(), 1u);
    EXPECT_NE(run.problems[0].find("-222,"), std::string::npos) << run.problems[0];
    EXPECT_NE(run.problems[0].find(simulator.Url()), std::string::npos) << run.problems[0];
    Ticks(2);
    EXPECT_EQ(run.problems.size(), 1u);  // not again at every tick
    // A refused range is reported but does not pause the run, unlike a lost link.
    EXPECT_EQ(State(), RUN_MEASURING);
}

// The lambdas in the table capture nothing, which lets them convert to these plain function
// pointers. The name becomes part of the test name, so it may hold only letters, digits and
// underscores.
struct FaultCase {
    const char* name;
    void (*fail)(ScpiSimulator&);
    void (*mend)(ScpiSimulator&);
    const char* reason;
};

class LostLinkRun : public ScpiRun, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(LostLinkRun, PausesOnceKeepsTheSamplesAndRunReconnects)
{
    controller->Run();
    Ticks(3);
    ASSERT_EQ(run.samples.size(), 3u);
    GetParam().fail(simulator);
    // One tick is enough to notice each fault. In the silent case it lasts until the 2 s limit
    // named in the message has passed.
    controller->Tick();
    EXPECT_EQ(State(), RUN_PAUSED);
    ASSERT_EQ(run.problems.size(), 1u);
    EXPECT_NE(run.problems[0].find(simulator.Url()), std::string::npos) << run.problems[0];
    EXPECT_NE(run.problems[0].find(GetParam().reason), std::string::npos) << run.problems[0];
    // The pause ticks on without asking the instrument, and says it once.
    const std::size_t commands = simulator.Commands().size();
    Ticks(3);
    EXPECT_EQ(run.problems.size(), 1u);
    EXPECT_EQ(simulator.Commands().size(), commands);
    EXPECT_EQ(run.samples.size(), 3u);

    GetParam().mend(simulator);
    // Run continues the paused run instead of starting a fresh one: a fresh start would clear the
    // samples, and two more ticks would give 2 instead of 5.
    controller->Run();
    ASSERT_EQ(State(), RUN_MEASURING);
    Ticks(2);
    EXPECT_EQ(run.problems.size(), 1u);
    ASSERT_EQ(run.samples.size(), 5u);
    // Nothing of the bad reply is among the samples: they are what was served.
    EXPECT_EQ(Potentials(run.samples), Stored(simulator.Served()));
    // The time scale goes on without the paused interval.
    EXPECT_GT(run.samples[3].Time.Value(), run.samples[2].Time.Value());
}

// ClosedMidRun has nothing to mend, so there Run has to open a new connection without help from
// the test.
INSTANTIATE_TEST_SUITE_P(
    Faults, LostLinkRun,
    ::testing::Values(
        FaultCase{"ClosedMidRun", [](ScpiSimulator& s) { s.closeAfterReadings = 0; },
                  [](ScpiSimulator&) {}, "closed the connection"},
        FaultCase{"Silent", [](ScpiSimulator& s) { s.silent = true; },
                  [](ScpiSimulator& s) { s.silent = false; }, "did not answer within 2 s"},
        FaultCase{"Garbled", [](ScpiSimulator& s) { s.SendGarbage("+1.2E-01V?!"); },
                  [](ScpiSimulator& s) { s.SendGarbage(""); }, "\"+1.2E-01V?!\", which is not a reading"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScpiRun, RunStaysPausedWhileTheInstrumentCannotBeReachedAgain)
{
    controller->Run();
    Ticks(2);
    simulator.closeAfterReadings = 0;
    // Set before the tick that loses the link, so that no later attempt to connect can succeed.
    simulator.refuseConnections = true;
    controller->Tick();
    ASSERT_EQ(State(), RUN_PAUSED);
    controller->Run();
    EXPECT_EQ(State(), RUN_PAUSED);
    // The first problem is the lost link, the second the failed attempt of Run to connect again.
    ASSERT_EQ(run.problems.size(), 2u);
    EXPECT_NE(run.problems[1].find(simulator.Url()), std::string::npos) << run.problems[1];
    EXPECT_EQ(run.samples.size(), 2u);
}

TEST(ScpiClaim, AnUnreachableInstrumentIsNotReadyAndASecondCopyIsRefused)
{
    RecordingRun run;
    {
        // A port nobody listens on: the simulator is gone.
        std::string url;
        {
            ScpiSimulator gone;
            url = gone.Url();
        }
        // Making the set for an unreachable URL succeeds. The failure shows only at Run, which
        // leaves the state idle, not paused, because no run had begun.
        const auto set = ModuleSetForUrl(url);
        RunController controller(set->Modules(), run, run, "Quorvane");
        controller.Run();
        EXPECT_EQ(controller.State().RunState, RUN_IDLE);
        EXPECT_EQ(run.messages, std::vector<RunMessage>{RunMessage::SystemNotReady});
        EXPECT_NE(set->Modules().instrument->Readiness().find("cannot be reached"), std::string::npos);
    }
    // Without this the SystemNotReady from the first part would still be in the list compared
    // below.
    run.messages.clear();
    ScpiSimulator simulator;
    // Two sets for one URL can exist side by side. The instrument is claimed by Run, so the second
    // controller is refused only while the first is measuring.
    const auto first = ModuleSetForUrl(simulator.Url());
    const auto second = ModuleSetForUrl(simulator.Url());
    RunController running(first->Modules(), run, run, "Quorvane");
    RunController other(second->Modules(), run, run, "Quorvane");
    running.Run();
    ASSERT_EQ(running.State().RunState, RUN_MEASURING);
    other.Run();
    EXPECT_EQ(other.State().RunState, RUN_IDLE);
    EXPECT_EQ(run.messages, std::vector<RunMessage>{RunMessage::ModulesInUse});
    running.Stop();
}

class SerialRun : public ScpiRun {
protected:
    SerialRun() : ScpiRun(ScpiSimulator::Link::PseudoTerminal) {}
};

TEST_F(SerialRun, AWholeRunOverTheSerialLineStoresTheServedReadings)
{
    ASSERT_EQ(simulator.Url().rfind("serial:/dev/", 0), 0u);
    controller->Run();
    ASSERT_EQ(State(), RUN_MEASURING);
    Ticks(4);
    controller->Stop();
    EXPECT_EQ(run.samples.size(), 4u);
    EXPECT_EQ(Potentials(run.samples), Stored(simulator.Served()));
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(run.problems.empty()) << run.problems.front();
}

TEST_F(SerialRun, TheUsbTmcDeviceCarriesTheSameConversation)
{
    // The pseudo-terminal stands in for /dev/usbtmc0: a device read and
    // written through a plain file descriptor.
    const auto usbtmc = ModuleSetForUrl("usbtmc:" + simulator.Device());
    // The fixture's own controller is not run here. Both controllers report to the same recording
    // object, so the samples below come from this one alone.
    RunController usbtmcRun(usbtmc->Modules(), run, run, "Quorvane");
    usbtmcRun.Run();
    ASSERT_EQ(usbtmcRun.State().RunState, RUN_MEASURING);
    for (int i = 0; i < 3; ++i)
        usbtmcRun.Tick();
    // The fixture's destructor stops only its own controller, so this one is stopped here.
    usbtmcRun.Stop();
    EXPECT_EQ(run.samples.size(), 3u);
    EXPECT_EQ(Potentials(run.samples), Stored(simulator.Served()));
    EXPECT_EQ(usbtmc->Modules().instrument->Identification(), "QUORVANE,SCPI-DMM,0001,1.0");
}

}  // namespace

namespace {

TEST(StoredUrl, AUrlThatIsNotUnderstoodIsAnInstrumentThatIsNeverReady)
{
    // Only a settings file edited by hand holds one; the simulated modules
    // must not stand in for the instrument the operator meant.
    const auto set = ModuleSetForUrl("tcp//lab");
    const ModuleSet modules = set->Modules();
    // A non-null instrument tells this set from the simulated one, whose pointer is null in the
    // last check. It is an ASSERT because the pointer is used below.
    ASSERT_NE(modules.instrument, nullptr);
    EXPECT_FALSE(modules.viro->ViroIsReady());
    const std::string reason = modules.instrument->Readiness();
    EXPECT_NE(reason.find("tcp//lab"), std::string::npos) << reason;
    EXPECT_NE(reason.find("tcp://HOST[:PORT]"), std::string::npos) << reason;
    EXPECT_EQ(ModuleSetForUrl("sim")->Modules().instrument, nullptr);
}

}  // namespace

namespace {

// Uses the pseudo-terminal like SerialRun, but for a link that does not come back: after the same
// closing over TCP, Run connects again.
class PulledAdapter : public ScpiRun {
protected:
    PulledAdapter() : ScpiRun(ScpiSimulator::Link::PseudoTerminal) {}
};

TEST_F(PulledAdapter, APulledSerialAdapterPausesTheRunAndRunSaysItCannotBeReached)
{
    controller->Run();
    Ticks(2);
    simulator.closeAfterReadings = 0;
    controller->Tick();
    EXPECT_EQ(State(), RUN_PAUSED);
    ASSERT_EQ(run.problems.size(), 1u);
    EXPECT_NE(run.problems[0].find(simulator.Url()), std::string::npos) << run.problems[0];
    // Seen as a hang-up at once, not as a meter that went silent.
    EXPECT_NE(run.problems[0].find("closed the connection"), std::string::npos) << run.problems[0];
    EXPECT_EQ(run.samples.size(), 2u);
    // Nothing was told to refuse connections here. The closed device alone makes this Run fail,
    // and the run stays paused with a second problem.
    controller->Run();
    EXPECT_EQ(State(), RUN_PAUSED);
    ASSERT_EQ(run.problems.size(), 2u);
    EXPECT_NE(run.problems[1].find("cannot be reached"), std::string::npos) << run.problems[1];
}

}  // namespace
