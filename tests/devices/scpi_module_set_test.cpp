// The multimeter module set over a scripted link: what it sends at the claim,
// for the range and for each conversion, the instrument's errors, and the
// lost link. The links themselves are tested against the simulator.

#include "devices/instrument_link.h"
#include "devices/scpi_module_set.h"

#include "testsupport/scpi_instrument_model.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

namespace {

// A link to a ScpiInstrumentModel that can fail as real links do.
class ScriptedChannel : public ScpiChannel {
public:
    // The model is held by reference, so it must outlive the channel. In the fixture the model is
    // a member declared before the set that owns the channel.
    explicit ScriptedChannel(ScpiInstrumentModel& model) : model_(model) {}

    std::string openProblem;   // Open fails with this when not empty
    // -1 leaves the link up. 0 drops it at the next READ?, and 2 lets two replies through and
    // drops at the third.
    int readsBeforeDrop = -1;  // READ? replies before the link drops
    std::string garbage;       // READ? answered with this when not empty
    // Commands still reach the model and the link stays open; just the reply is withheld, so the
    // caller sees a time-out rather than a closed connection.
    bool silent = false;
    // Counts failed attempts too, because it goes up before openProblem is looked at.
    int opens = 0;

    // An empty return means success and a text is the reason for failure, as in SendLine. A
    // refused Open leaves open_ untouched.
    std::string Open(int) override
    {
        ++opens;
        if (!openProblem.empty())
            return openProblem;
        open_ = true;
        return "";
    }
    bool IsOpen() const override { return open_; }
    std::string SendLine(std::string_view line, int) override
    {
        if (!open_)
            return "closed the connection";
        const std::string command(line);
        // The drop is hidden from the sender: the send reports success, and the next ReceiveLine
        // finds open_ false and gives the reason. The decrement happens after the comparison, so 0
        // fires at once and leaves -1, which disarms the drop. The model does not see this READ?.
        if (command == "READ?" && readsBeforeDrop >= 0 && readsBeforeDrop-- == 0) {
            open_ = false;
            return "";
        }
        if (command == "READ?" && !garbage.empty()) {
            // The model's Take is bypassed here, so the command is noted by hand to keep the list
            // of sent commands complete.
            model_.commands.push_back(command);
            reply_ = garbage;
            return "";
        }
        // The new result replaces a reply nobody fetched, so at most one reply waits at a time.
        reply_ = model_.Take(command);
        return "";
    }
    std::optional<std::string> ReceiveLine(int, std::string& problem) override
    {
        // A closed link is tested before a silent one, so a dropped connection is not reported as
        // a time-out.
        if (!open_) {
            problem = "closed the connection";
            return std::nullopt;
        }
        if (silent || !reply_) {
            problem = "did not answer within 2 s";
            return std::nullopt;
        }
        // Fetching empties the slot: a second read without a new command in between ends as "did
        // not answer".
        return std::exchange(reply_, std::nullopt);
    }
    // Mending does not reopen a dropped link; open_ becomes true again through Open alone.
    // openProblem is left as it is too.
    void Close() override { open_ = false; }
    // The far end is well again.
    void Mend()
    {
        readsBeforeDrop = -1;
        garbage.clear();
        silent = false;
    }

private:
    ScpiInstrumentModel& model_;
    bool open_ = false;
    std::optional<std::string> reply_;
};

// Builds a whole module set on a scripted channel. The set owns the channel, while the tests keep
// a plain pointer to arrange faults and look at the link, and read the sent commands from the
// model.
class ScpiModules : public ::testing::Test {
protected:
    ScpiModules()
    {
        std::filesystem::create_directories(claims);
        auto owned = std::make_unique<ScriptedChannel>(model);
        // The pointer has to be taken before the move, which leaves owned empty.
        channel = owned.get();
        set = std::make_unique<ScpiModuleSet>(std::move(owned), "tcp://meter", claims);
        modules = set->Modules();
    }
    ~ScpiModules() override
    {
        // The set goes first, while its claim directory still exists. Left to the member
        // destructors, it would outlive the directory, since those run after this body.
        set.reset();
        std::filesystem::remove_all(claims);
    }

    // Puts the set in the state of a started run. ViroIsReady comes first because it opens the
    // link. A failing ASSERT in here leaves this helper but not the test that called it.
    void Claim()
    {
        ASSERT_TRUE(modules.viro->ViroIsReady());
        modules.viro->ViroClaim("Quorvane");
        modules.klos->KlosClaim("Quorvane");
    }
    // Copies the commands from index from onwards. Tests note the size of the list beforehand and
    // pass it here, so from is at most the present size.
    std::vector<std::string> CommandsSince(std::size_t from) const
    {
        return {model.commands.begin() + std::ptrdiff_t(from), model.commands.end()};
    }

    // The process id keeps test programs that run at the same time out of each other's claims.
    const std::filesystem::path claims = std::filesystem::temp_directory_path() /
                                         ("quorvane-scpi-claims-" + std::to_string(getpid()));
    ScpiInstrumentModel model;
    // Not owned: it points into the set and is valid until the set is destroyed.
    ScriptedChannel* channel = nullptr;
    std::unique_ptr<ScpiModuleSet> set;
    ModuleSet modules;
};

TEST_F(ScpiModules, TheClaimResetsIdentifiesAndAsksForTheHighImpedanceInput)
{
    Claim();
    // The identification is asked once before the reset and once after it. SYST:ERR? follows the
    // impedance setting, so that a refusal of it would be noticed.
    EXPECT_EQ(model.commands, (std::vector<std::string>{"*IDN?", "*RST", "*CLS", "*IDN?",
                                                        "INP:IMP:AUTO ON", "SYST:ERR?"}));
    EXPECT_EQ(modules.instrument->Identification(), model.identification);
    EXPECT_EQ(modules.viro->ViroIdent(), model.identification);
    EXPECT_EQ(modules.viro->ViroOwner(), "Quorvane");
    EXPECT_EQ(modules.klos->KlosOwner(), "Quorvane");
    EXPECT_TRUE(model.highImpedance);
    EXPECT_EQ(modules.instrument->Readiness(), "OK");
}

TEST_F(ScpiModules, AnUnknownMeterGetsTheGenericProfileWithoutTheImpedanceCommand)
{
    // Must be set before the claim, because the reply to *IDN? decides which profile is used.
    model.identification = "ACME,VM-1,7,2.0";
    Claim();
    EXPECT_EQ(model.commands, (std::vector<std::string>{"*IDN?", "*RST", "*CLS", "*IDN?"}));
    EXPECT_EQ(modules.viro->ViroFirstRange(), 0);
    EXPECT_EQ(modules.viro->ViroLastRange(), 4);
    EXPECT_EQ(modules.viro->ViroRangeName(2, 0), "100 mV");
}

TEST_F(ScpiModules, TheRangeIsConfiguredOnceWhenItChangesAndEachConversionIsOneRead)
{
    Claim();
    // Taken after the claim, so the comparison below covers the range commands alone.
    const std::size_t before = model.commands.size();
    // Three potential axes: 0.05 V, 0.5 V and 5 V (with the 20 % margin).
    struct AxisCase {
        double demand;
        int range;
        double fullScale;
    };
    for (const AxisCase c : {AxisCase{0.06, 0, 0.1}, AxisCase{0.6, 1, 1.0}, AxisCase{6.0, 2, 10.0}}) {
        const std::uint8_t range = modules.viro->ViroRangeFor(2, Real6::Saturated(c.demand));
        EXPECT_EQ(range, c.range);
        modules.viro->ViroSelect(2, range);
        modules.viro->ViroSelect(2, range);  // every tick selects again: nothing is sent
        EXPECT_EQ(model.configuredRange, c.fullScale);
        EXPECT_EQ(modules.viro->ViroCurrentRange(), range);
    }
    // Six selections give three pairs of commands: a pair for each change of range and none for
    // the repeats.
    EXPECT_EQ(CommandsSince(before),
              (std::vector<std::string>{"CONF:VOLT:DC 0.1", "SYST:ERR?", "CONF:VOLT:DC 1", "SYST:ERR?",
                                        "CONF:VOLT:DC 10", "SYST:ERR?"}));
    const std::size_t beforeRead = model.commands.size();
    modules.viro->ViroConvert();
    EXPECT_EQ(CommandsSince(beforeRead), (std::vector<std::string>{"READ?"}));
    // Both sides pass through Real6, so the served double is rounded in the same way as the result
    // before they are compared.
    EXPECT_EQ(modules.viro->ViroResult().Value(), Real6::Saturated(model.served.at(0)).Value());
    EXPECT_TRUE(modules.instrument->ReadingMilliseconds().has_value());
    // A run set-up forgets the range, so the instrument is told it again.
    modules.viro->ViroPrepare();
    // Range 2 is still the one configured last, so without ViroPrepare this selection would send
    // nothing.
    modules.viro->ViroSelect(2, 2);
    EXPECT_EQ(model.commands.back(), "SYST:ERR?");
    EXPECT_EQ(model.commands.at(model.commands.size() - 2), "CONF:VOLT:DC 10");
}

TEST_F(ScpiModules, InstrumentErrorsAreCollectedForTheOperator)
{
    model.ranges = {0.1, 1.0};  // this meter has no 10 V range
    Claim();
    // Asks for the 10 V range, which the profile offers but the model refuses.
    modules.viro->ViroSelect(2, 2);
    // The text must name the link, the error number, its wording and the command that caused it.
    const std::string errors = modules.instrument->TakeInstrumentErrors();
    EXPECT_NE(errors.find("tcp://meter"), std::string::npos) << errors;
    EXPECT_NE(errors.find("-222"), std::string::npos) << errors;
    EXPECT_NE(errors.find("Data out of range"), std::string::npos) << errors;
    EXPECT_NE(errors.find("CONF:VOLT:DC 10"), std::string::npos) << errors;
    // Taking the errors empties the collection, so the operator gets them once.
    EXPECT_EQ(modules.instrument->TakeInstrumentErrors(), "");
    // A refused command is not a broken link: the instrument did answer.
    EXPECT_FALSE(modules.instrument->LinkLost());
}

// One way for the link to fail: a name for the test, a function that prepares the fault on the
// channel, and a piece of text the reported problem must contain.
struct FaultCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    void (*arrange)(ScriptedChannel&);
    const char* reason;
};

// ScpiModules derives from the plain Test class, so the parameter interface is added here. The
// same fixture thus serves TEST_F and TEST_P.
class LostLink : public ScpiModules, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(LostLink, IsReportedOnceWithItsReasonAndSendsNothingMoreUntilReconnect)
{
    Claim();
    modules.viro->ViroSelect(2, 1);
    modules.viro->ViroConvert();
    ASSERT_FALSE(modules.instrument->LinkLost());
    // Armed after a good conversion, so the fault strikes a link that has already worked.
    GetParam().arrange(*channel);
    modules.viro->ViroConvert();
    EXPECT_TRUE(modules.instrument->LinkLost());
    EXPECT_EQ(modules.viro->ViroResult().Value(), 0.0L);  // nothing of the bad reply
    const std::string problem = modules.instrument->LinkProblem();
    EXPECT_NE(problem.find("tcp://meter"), std::string::npos) << problem;
    EXPECT_NE(problem.find(GetParam().reason), std::string::npos) << problem;
    EXPECT_NE(modules.instrument->Readiness(), "OK");

    // Counted after the failed conversion, whose own READ? may have reached the model.
    const std::size_t before = model.commands.size();
    modules.viro->ViroConvert();
    modules.viro->ViroSelect(2, 2);
    // The channel is made well before readiness is asked. The refusal below therefore comes from
    // the module set remembering the loss, not from a channel that still fails.
    channel->Mend();
    EXPECT_FALSE(modules.viro->ViroIsReady());  // the module test does not reconnect
    EXPECT_TRUE(modules.instrument->LinkLost());
    EXPECT_EQ(model.commands.size(), before);

    EXPECT_EQ(modules.instrument->Reconnect(), "");
    EXPECT_FALSE(modules.instrument->LinkLost());
    modules.viro->ViroSelect(2, 1);
    modules.viro->ViroConvert();
    // Reconnect repeats the whole claim sequence, and the range is then sent anew. As before was
    // noted at the loss, the list also shows that nothing slipped in between.
    EXPECT_EQ(CommandsSince(before),
              (std::vector<std::string>{"*IDN?", "*RST", "*CLS", "*IDN?", "INP:IMP:AUTO ON", "SYST:ERR?",
                                        "CONF:VOLT:DC 1", "SYST:ERR?", "READ?"}));
}

// The last argument turns the case's name into part of the test name, which GoogleTest requires to
// be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Faults, LostLink,
    ::testing::Values(FaultCase{"Dropped", [](ScriptedChannel& c) { c.readsBeforeDrop = 0; },
                                "closed the connection"},
                      FaultCase{"Silent", [](ScriptedChannel& c) { c.silent = true; },
                                "did not answer within 2 s"},
                      FaultCase{"Garbled", [](ScriptedChannel& c) { c.garbage = "#!garbage"; },
                                "sent \"#!garbage\", which is not a reading"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScpiModules, AnUnreachableInstrumentIsNotReadyAndIsNotAskedAgainAtOnce)
{
    channel->openProblem = "cannot be reached: Connection refused";
    EXPECT_EQ(modules.instrument->Readiness(), "cannot be reached: Connection refused");
    // The second call gets the same text without another attempt, as the count of opens shows.
    EXPECT_EQ(modules.instrument->Readiness(), "cannot be reached: Connection refused");
    EXPECT_EQ(channel->opens, 1);  // the module test asks every 400 ms
    // The claim (ViroIsReady at Run) and Reconnect try at once.
    EXPECT_FALSE(modules.viro->ViroIsReady());
    EXPECT_EQ(channel->opens, 2);
    EXPECT_EQ(modules.instrument->Reconnect(), "cannot be reached: Connection refused");
    EXPECT_EQ(channel->opens, 3);
}

TEST_F(ScpiModules, TheMeterOffersNoElectrodeChoiceAndHasNoOutputToDrive)
{
    for (std::uint8_t n : {2, 3, 4})
        EXPECT_FALSE(modules.klos->KlosHasElectrodeMode(n));
    Claim();
    // These calls return nothing to check, so an unchanged number of commands is the evidence that
    // they are without effect on the meter.
    const std::size_t before = model.commands.size();
    modules.meru->MeruSetRange(Real6::Saturated(2.0));
    modules.meru->MeruSetOutput(Real6::Saturated(0.8));
    modules.klos->KlosSetMode(2);
    modules.klos->KlosCalZeroStep();
    modules.klos->KlosCalApplyStep();
    modules.klos->KlosReset();
    EXPECT_EQ(model.commands.size(), before);
}

TEST_F(ScpiModules, ReleasingTheClaimFreesTheLinkForOthers)
{
    Claim();
    // An empty owner name gives a module free. The link is expected to be closed once both claimed
    // modules are released.
    modules.viro->ViroClaim("");
    modules.klos->KlosClaim("");
    EXPECT_FALSE(channel->IsOpen());
    EXPECT_EQ(modules.viro->ViroOwner(), "");
}

}  // namespace
