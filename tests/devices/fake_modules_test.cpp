/*
 * Checks FakeModules, a single object that stands behind every module of a ModuleSet, logs the
 * calls made to it and answers from values a test has set. Tests script it through the answers
 * member, a queue of readings and a clock that moves by request, then look at the log or at the
 * remembered settings. Calls may go through Modules() or straight to the object. Each test, or
 * each case in a loop, makes its own fake, so no queue, clock or log carries over.
 */
#include "testsupport/fake_modules.h"
#include "testsupport/real6_literals.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Calls = std::vector<std::string>;

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// Runs n conversions and collects each result straight away, because ViroResult holds just the
// latest one. With n above the number of queued readings it shows what follows once the queue is
// empty.
std::vector<long double> Convert(ViroModule& viro, int n)
{
    std::vector<long double> out;
    for (int i = 0; i < n; ++i) {
        viro.ViroConvert();
        out.push_back(viro.ViroResult().Value());
    }
    return out;
}

TEST(FakeModules, LogsEveryCallThroughTheModuleSetInOrder)
{
    FakeModules fake;
    const ModuleSet m = fake.Modules();
    m.viro->ViroIsReady();
    m.klos->KlosIsReady();
    m.viro->ViroOwner();
    m.klos->KlosOwner();
    m.viro->ViroClaim("Quorvane");
    m.klos->KlosClaim("Quorvane");
    m.viro->ViroPrepare();
    m.viro->ViroRangeFor(2, R6(1.2));
    m.viro->ViroSelect(2, 4);
    m.klos->KlosSetScale(R6(1.0E-6));
    m.klos->KlosRunStepA();
    m.bexan->BexanDelay(R6(5.0));
    m.bexan->BexanDelay(R6(0.1));
    m.meru->MeruSetRange(R6(2.0));
    m.meru->MeruSetOutput(R6(1.6 * 0.8));
    m.klos->KlosSetScale(R6(1.0E-4));
    m.klos->KlosSetMode(2);
    m.klos->KlosHasElectrodeMode(3);
    m.viro->ViroRangeName(2, 7);
    m.klos->KlosReset();
    m.viro->ViroClaim("");
    m.klos->KlosClaim("");
    m.bexan->BexanMilliseconds();
    // Queries are logged as well as settings, so the order of both is pinned. Numbers appear in
    // short rounded form: 1.6 * 0.8 reads as 1.28 although the stored value is not exact. An empty
    // name leaves the parentheses empty.
    EXPECT_EQ(fake.Calls(), (Calls{
                                "ViroIsReady()",
                                "KlosIsReady()",
                                "ViroOwner()",
                                "KlosOwner()",
                                "ViroClaim(Quorvane)",
                                "KlosClaim(Quorvane)",
                                "ViroPrepare()",
                                "ViroRangeFor(2,1.2)",
                                "ViroSelect(2,4)",
                                "KlosSetScale(1e-06)",
                                "KlosRunStepA()",
                                "BexanDelay(5)",
                                "BexanDelay(0.1)",
                                "MeruSetRange(2)",
                                "MeruSetOutput(1.28)",
                                "KlosSetScale(0.0001)",
                                "KlosSetMode(2)",
                                "KlosHasElectrodeMode(3)",
                                "ViroRangeName(2,7)",
                                "KlosReset()",
                                "ViroClaim()",
                                "KlosClaim()",
                                "BexanMilliseconds()",
                            }));
    EXPECT_EQ(fake.CountCalls("KlosSetScale"), 2u);
    EXPECT_EQ(fake.CountCalls("KlosSet"), 0u) << "whole operation names only";
    fake.ClearCalls();
    EXPECT_TRUE(fake.Calls().empty());
}

TEST(FakeModules, ClaimsSetTheOwners)
{
    FakeModules fake;
    // A preset owner plays a module already held by another program. The later KlosClaim replaces
    // it without objecting, so code that must respect a foreign claim has to ask for the owner
    // first.
    fake.answers.klosOwner = "Other program";
    EXPECT_EQ(fake.ViroOwner(), "");
    EXPECT_EQ(fake.KlosOwner(), "Other program");
    fake.ViroClaim("Quorvane");
    fake.KlosClaim("Quorvane");
    EXPECT_EQ(fake.ViroOwner(), "Quorvane");
    EXPECT_EQ(fake.KlosOwner(), "Quorvane");
    fake.ViroClaim("");
    EXPECT_EQ(fake.ViroOwner(), "");
    EXPECT_EQ(fake.KlosOwner(), "Quorvane");
}

TEST(FakeModules, ReadingsComeFromTheQueue)
{
    struct Case {
        const char* what;
        std::vector<long double> queued;
        bool repeatLast;
        std::vector<long double> expected;
    };
    // With three readings queued and five conversions, the last two results are either the
    // repeated 1.0 or the default 7.0. With nothing ever queued there is no last reading, so the
    // default is used even when repeatLast is true. The values are exact in binary, which lets
    // whole vectors be compared with ==.
    const Case cases[] = {
        {"queue then repeat the last", {0.5L, -0.25L, 1.0L}, true, {0.5L, -0.25L, 1.0L, 1.0L, 1.0L}},
        {"queue then the default", {0.5L, -0.25L, 1.0L}, false, {0.5L, -0.25L, 1.0L, 7.0L, 7.0L}},
        {"nothing queued: the default", {}, true, {7.0L, 7.0L}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakeModules fake;
        fake.answers.defaultReading = 7.0L;
        fake.answers.repeatLastReading = c.repeatLast;
        for (const auto v : c.queued)
            fake.QueueReading(v);
        EXPECT_EQ(Convert(fake, static_cast<int>(c.expected.size())), c.expected);
        EXPECT_EQ(fake.Conversions(), static_cast<int>(c.expected.size()));
        EXPECT_EQ(fake.QueuedReadings(), 0u);
    }
}

TEST(FakeModules, ResultRepeatsTheLatestConversion)
{
    FakeModules fake;
    fake.QueueReadings({0.1L, 0.2L});
    fake.ViroConvert();
    EXPECT_NEAR(fake.ViroResult().Value(), 0.1L, 1e-12L);
    // Asking again takes nothing from the queue; ViroConvert is what moves on to 0.2.
    EXPECT_NEAR(fake.ViroResult().Value(), 0.1L, 1e-12L);
    fake.ViroConvert();
    EXPECT_NEAR(fake.ViroResult().Value(), 0.2L, 1e-12L);
}

TEST(FakeModules, ClockMovesOnlyWhenTold)
{
    FakeModules fake;
    fake.SetClock(1000);
    EXPECT_EQ(fake.BexanMilliseconds(), 1000);
    EXPECT_EQ(fake.BexanMilliseconds(), 1000);
    fake.AdvanceClock(2.5L);
    // The clock keeps its fraction and reports whole milliseconds: 1002.5 reads as 1002, and
    // adding 0.5 makes 1003.
    EXPECT_EQ(fake.BexanMilliseconds(), 1002);
    fake.AdvanceClock(0.5L);
    EXPECT_EQ(fake.BexanMilliseconds(), 1003);
    fake.BexanDelay(R6(100.0));
    EXPECT_EQ(fake.BexanMilliseconds(), 1003) << "delays leave the clock alone by default";
    fake.SetDelayAdvancesClock(true);
    fake.BexanDelay(R6(100.0));
    for (int i = 0; i < 10; ++i)
        fake.BexanDelay(R6(0.1));
    // 1003 + 100 + 10 * 0.1 = 1104. The short delays must add up; dropping the fraction of each
    // would leave 1103.
    EXPECT_EQ(fake.BexanMilliseconds(), 1104);
}

TEST(FakeModules, ClockStepEndsAnAveragingLoop)
{
    // The sampling tick's loop: convert until more than the window has passed.
    const struct {
        long double step;
        std::int32_t window;
        int conversions;
    } cases[] = {{1.0L, 200, 201}, {1.0L, 0, 1}, {10.0L, 200, 21}, {0.5L, 2, 6}};
    // Each read of the clock moves it by step after answering, so the n-th read in the loop is n
    // steps after start. With step 10 and window 200, 200 still continues and 210 ends the loop at
    // 21 conversions. With step 0.5 and window 2 the differences read 0, 1, 1, 2, 2, 3, which
    // makes 6.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        FakeModules fake;
        fake.SetClockStep(c.step);
        int n = 0;
        const std::int32_t start = fake.BexanMilliseconds();
        // The body runs before the test, so a window of 0 still gives one conversion.
        do {
            fake.ViroConvert();
            ++n;
        } while (fake.BexanMilliseconds() - start <= c.window);
        EXPECT_EQ(n, c.conversions);
    }
}

TEST(FakeModules, ClockWrapsAsASigned32BitCount)
{
    FakeModules fake;
    fake.SetClock(kMax - 1);
    fake.SetClockStep(1.0L);
    // The first read returns the value that was set, since the step is added after a read. The
    // third read has passed the largest value and continues at the smallest.
    const std::vector<std::int32_t> expected{kMax - 1, kMax, kMin, kMin + 1};
    std::vector<std::int32_t> seen;
    for (int i = 0; i < 4; ++i)
        seen.push_back(fake.BexanMilliseconds());
    EXPECT_EQ(seen, expected);

    // With the step at zero, reading no longer moves the clock and the two backward moves can be
    // checked alone. kMin + 1 less 2 wraps to kMax; a further half millisecond back rounds down to
    // kMax - 1.
    fake.SetClockStep(0.0L);
    fake.SetClock(kMin + 1);
    fake.AdvanceClock(-2.0L);
    EXPECT_EQ(fake.BexanMilliseconds(), kMax) << "and backwards";
    fake.AdvanceClock(-0.5L);
    EXPECT_EQ(fake.BexanMilliseconds(), kMax - 1) << "whole milliseconds round down";
}

TEST(FakeModules, ConverterAnswers)
{
    FakeModules fake;
    fake.ViroSelect(3, 6);
    EXPECT_EQ(fake.ViroCurrentInput(), 3);
    EXPECT_EQ(fake.ViroCurrentRange(), 6);
    // These answers override what ViroSelect stored, so a test can play a converter that reports
    // another range than the one asked for. SelectedRange still gives the 6 that was selected.
    fake.answers.currentRange = 2;
    fake.answers.currentInput = 1;
    EXPECT_EQ(fake.ViroCurrentRange(), 2);
    EXPECT_EQ(fake.ViroCurrentInput(), 1);
    EXPECT_EQ(fake.SelectedRange(), 6);

    EXPECT_EQ(fake.ViroRangeFullScale(2, 5).Value(), 5.0L);
    EXPECT_EQ(fake.ViroRangeFullScale(2, 3).Value(), 1.0L);
    fake.answers.fullScales[5] = 2.5L;
    EXPECT_EQ(fake.ViroRangeFullScale(2, 5).Value(), 2.5L);
    // A range without a full scale answers 0 instead of failing.
    EXPECT_EQ(fake.ViroRangeFullScale(2, 9).Value(), 0.0L);

    // A forced range applies whatever the voltage, and the name follows it until rangeNameFor is
    // set as well.
    fake.answers.rangeFor = 3;
    EXPECT_EQ(fake.ViroRangeFor(2, R6(0.9)), 3);
    EXPECT_EQ(fake.ViroRangeNameFor(2, R6(0.9)), fake.ViroRangeName(2, 3));
    fake.answers.rangeNameFor = "odd";
    EXPECT_EQ(fake.ViroRangeNameFor(2, R6(0.9)), "odd");

    fake.answers.inputNames[2] = "Electrode";
    EXPECT_EQ(fake.ViroInputName(2), "Electrode");
    // Inputs without a name of their own fall back to their number.
    EXPECT_EQ(fake.ViroInputName(4), "Input 4");
}

TEST(FakeModules, ElectrodeModesPerCount)
{
    FakeModules fake;
    // Changing one count leaves the others at their defaults: 2 and 4 still have a mode, 1 and 5
    // have none.
    fake.answers.electrodeModes[3] = false;
    const std::vector<bool> expected{false, true, false, true, false};
    std::vector<bool> seen;
    for (std::uint8_t n = 1; n <= 5; ++n)
        seen.push_back(fake.KlosHasElectrodeMode(n));
    EXPECT_EQ(seen, expected);
}

TEST(FakeModules, RemembersWhatWasSet)
{
    FakeModules fake;
    fake.MeruSetRange(R6(2.0));
    fake.MeruSetOutput(R6(-0.8));
    fake.KlosSetMode(2);
    fake.KlosSetScale(R6(1e-4));
    EXPECT_EQ(fake.MeruRangeAsked(), 2.0L);
    // -0.8 and 1e-4 are not exact as Real6, unlike 2.0, so they need a tolerance. The one for the
    // scale is smaller because the value itself is small.
    EXPECT_NEAR(fake.MeruOutput(), -0.8L, 1e-12L);
    EXPECT_EQ(fake.KlosMode(), 2);
    EXPECT_NEAR(fake.KlosScale(), 1e-4L, 1e-15L);
}

}  // namespace
