/*
 * Exercises the simulated converter through the module interface: select an input and range,
 * convert, then fetch the result. Since readings carry noise and small errors per range, most
 * checks average many conversions and allow a tolerance built from gain, offset and noise. The
 * electrode input is compared with a separate signal model given the same seed. One test replaces
 * the clock to follow the electrode's time exactly, and others check range numbers, names, speed
 * and identification texts.
 */
#include <algorithm>
#include <chrono>
#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "devices/converter_ranges.h"
#include "devices/electrode_signal_model.h"
#include "simulated_test_options.h"
#include "devices/simulated_modules.h"

namespace {

// The members build on each other in this order: the directory holds the claims, the set uses it,
// and the modules and the viro reference come from the set.
class SimulatedConverter : public ::testing::Test {
protected:
    // ElectrodeSignalModel must get the same seed, or its curve would not match the simulated one.
    static constexpr std::uint32_t kSeed = 5;
    ScratchDirectory dir{CurrentDirectory::Keep};
    SimulatedModuleSet set{OptionsIn(dir, kSeed)};
    ModuleSet modules = set.Modules();
    ViroModule& viro = *modules.viro;

    // A result belongs to the latest conversion, so each reading converts first.
    long double Read()
    {
        viro.ViroConvert();
        return viro.ViroResult().Value();
    }

    long double Mean(int n)
    {
        long double sum = 0;
        for (int i = 0; i < n; ++i)
            sum += Read();
        return sum / n;
    }
};

TEST_F(SimulatedConverter, ReadingsAreWholeCountsOfTheRangeWithALittleNoise)
{
    // Input 3 carries a 1.25 V reference.
    for (const std::uint8_t range : {4, 5, 6}) {
        SCOPED_TRACE(int(range));
        viro.ViroSelect(3, range);
        // One count of the converter. On the 2 V range it is 2 / 32768, about 0.061 mV.
        const long double step = viro.ViroRangeFullScale(3, range).Value() / 32768.0L;
        std::set<long double> seen;
        for (int i = 0; i < 200; ++i) {
            const long double v = Read();
            seen.insert(v);
            // A reading divided by the step must be a whole number; the margin covers rounding in
            // the division.
            EXPECT_NEAR(v / step, std::round(v / step), 1e-6);
            EXPECT_NEAR(v, 1.25L, 1.25L * 0.003L + 0.002L);
        }
        // Noise can vanish within one count on the coarser ranges, so the spread is demanded on
        // range 4 alone.
        if (range == 4) {
            EXPECT_GT(seen.size(), 2u) << "no noise on the finest of these ranges";
        }
    }
}

TEST_F(SimulatedConverter, ReadingsClipAtFullScale)
{
    // 1.25 V on the 100 mV, 200 mV, 500 mV and 1 V ranges.
    for (const std::uint8_t range : {0, 1, 2, 3}) {
        SCOPED_TRACE(int(range));
        viro.ViroSelect(3, range);
        const long double fs = viro.ViroRangeFullScale(3, range).Value();
        // The highest positive reading is one count below full scale: 1 - 1/32768, about 0.99997
        // V, on the 1 V range.
        for (int i = 0; i < 20; ++i)
            EXPECT_NEAR(Read(), fs - fs / 32768.0L, fs * 1e-9L);
    }
}

TEST_F(SimulatedConverter, ElectrodeInputFollowsTheElectrodeCurve)
{
    const ElectrodeSignalModel model(kSeed);
    viro.ViroSelect(SimulatedInstrument::kElectrodeInput, 4);
    // The curve moves while 200 readings are taken, so the mean is compared with the model at the
    // midpoint of the two times.
    const double t0 = set.Instrument().ElectrodeSeconds();
    const long double mean = Mean(200);
    const double t1 = set.Instrument().ElectrodeSeconds();
    const double expected = model.PotentialAt((t0 + t1) / 2);
    // Within the range error (about 1.5 mV here), noise and the curve's
    // change during the averaging.
    EXPECT_NEAR(mean, expected, 0.005);
}

TEST(SimulatedElectrode, ItsCurveStartsAgainAtTheFirstStepOfTheRunSetUp)
{
    using namespace std::chrono_literals;
    ScratchDirectory dir{CurrentDirectory::Keep};
    SimulatedModuleOptions options = OptionsIn(dir, 5);
    // The clock lambda refers to this variable, so it is declared before the set and outlives it.
    // Time stands still until the test adds to it.
    SteadyTime now = std::chrono::steady_clock::now();
    options.clock = [&now] { return now; };
    SimulatedModuleSet set(options);
    ModuleSet m = set.Modules();
    const ElectrodeSignalModel model(5);
    const auto electrodeNow = [&] {
        m.viro->ViroSelect(SimulatedInstrument::kElectrodeInput, 4);
        long double sum = 0;
        for (int i = 0; i < 200; ++i) {
            m.viro->ViroConvert();
            sum += m.viro->ViroResult().Value();
        }
        return sum / 200;
    };
    // The timer's starting value is not fixed, so the test works with the difference from here.
    const std::int32_t startCount = m.bexan->BexanMilliseconds();

    now += 70s;
    // Exact equality is possible because the replaced clock moves just when told to.
    EXPECT_EQ(set.Instrument().ElectrodeSeconds(), 70.0);
    EXPECT_NEAR(electrodeNow(), model.PotentialAt(70.0), 0.005);
    m.klos->KlosRunStepA();
    EXPECT_EQ(set.Instrument().ElectrodeSeconds(), 0.0);
    EXPECT_NEAR(electrodeNow(), model.PotentialAt(0.0), 0.005);
    // The clock of the timer module runs on.
    EXPECT_EQ(m.bexan->BexanMilliseconds() - startCount, 70000);

    // Neither the other run steps nor the calibration's switching start it again.
    now += 20s;
    m.klos->KlosRunStepB();
    m.klos->KlosRunStepC();
    m.klos->KlosReset();
    m.klos->KlosSetMode(2);
    m.klos->KlosCalZeroStep();
    m.klos->KlosCalApplyStep();
    m.klos->KlosReset();
    // 20 s since KlosRunStepA. It would be 90 if that step had not restarted the curve, and 0 if a
    // later step had.
    EXPECT_EQ(set.Instrument().ElectrodeSeconds(), 20.0);
    EXPECT_NEAR(electrodeNow(), model.PotentialAt(20.0), 0.005);
}

TEST_F(SimulatedConverter, GroundReadsItsRangeOffset)
{
    viro.ViroSelect(1, 3);
    // The tolerance is 0.03 % of the 1 V full scale plus 0.1 mV for the noise, 0.4 mV in all.
    EXPECT_NEAR(Mean(200), 0.0L, 1.0 * 3e-4 + 1e-4);
}

TEST_F(SimulatedConverter, RangesHaveDifferentSmallErrors)
{
    // The 1.25 V reference read on ranges 4..7: each within 0.2 % gain and
    // 0.03 % offset, but not all alike, or a calibration per range would be
    // pointless.
    std::set<long double> means;
    for (const std::uint8_t range : {4, 5, 6, 7}) {
        viro.ViroSelect(3, range);
        const long double m = Mean(400);
        // One tolerance serves the four ranges, with the offset taken from a 20 V full scale: 2.5
        // mV + 6 mV = 8.5 mV.
        EXPECT_NEAR(m, 1.25L, 1.25L * 2e-3L + 20.0L * 3e-4L);
        // Rounded to 0.1 mV, so that tiny differences left by the noise do not count as different
        // ranges.
        means.insert(std::round(m * 1e4L));
    }
    EXPECT_GE(means.size(), 3u);
}

TEST_F(SimulatedConverter, CurrentRangeIsTheRangeOfTheLatestConversion)
{
    viro.ViroSelect(2, 3);
    viro.ViroConvert();
    EXPECT_EQ(viro.ViroCurrentRange(), 3);
    viro.ViroSelect(2, 5);
    // ViroSelect changes the input at once, but the reported range waits for a conversion.
    EXPECT_EQ(viro.ViroCurrentRange(), 3) << "no conversion on range 5 yet";
    EXPECT_EQ(viro.ViroCurrentInput(), 2);
    viro.ViroConvert();
    EXPECT_EQ(viro.ViroCurrentRange(), 5);
    // Range numbers index eight-entry tables: a wrong one must not leak out.
    viro.ViroSelect(1, 200);
    viro.ViroConvert();
    EXPECT_EQ(viro.ViroCurrentRange(), 7);
    EXPECT_EQ(viro.ViroCurrentInput(), 1);
}

TEST_F(SimulatedConverter, FourNamedInputsWithTheElectrodeOnInput2)
{
    EXPECT_EQ(viro.ViroFirstInput(), 1);
    EXPECT_EQ(viro.ViroLastInput(), 4);
    std::set<std::string> names;
    for (std::uint8_t i = 1; i <= 4; ++i)
        names.insert(viro.ViroInputName(i));
    EXPECT_EQ(names.size(), 4u);
    EXPECT_NE(viro.ViroInputName(2).find("electrode"), std::string::npos);
    EXPECT_EQ(viro.ViroInputName(0), "");
    EXPECT_EQ(viro.ViroInputName(5), "");
}

TEST_F(SimulatedConverter, AnAveragingWindowDoesAFewThousandConversions)
{
    // 50 us per conversion: a 100 ms window holds at most 2000.
    viro.ViroSelect(2, 4);
    auto& bexan = *modules.bexan;
    int n = 0;
    const std::int32_t start = bexan.BexanMilliseconds();
    do {
        viro.ViroConvert();
        (void)viro.ViroResult();
        // The loop ends once more than 100 whole milliseconds have passed, so it may run for about
        // 101 ms: at 50 us each that is 2020 conversions, the upper limit below. The lower limit
        // leaves a slow machine ample room.
        ++n;
    } while (bexan.BexanMilliseconds() - start <= 100);
    EXPECT_LE(n, 2020);
    EXPECT_GE(n, 200);
}

TEST_F(SimulatedConverter, IdentTextsFitTheProgramsTwentyCharacters)
{
    const std::string idents[] = {modules.viro->ViroIdent(), modules.meru->MeruIdent(),
                                  modules.klos->KlosIdent(), modules.bexan->BexanIdent()};
    for (const auto& ident : idents) {
        EXPECT_FALSE(ident.empty());
        EXPECT_LE(ident.size(), 20u) << ident;
    }
}

TEST_F(SimulatedConverter, ElectrodeModes2To4)
{
    const std::pair<std::uint8_t, bool> cases[] = {
        {0, false}, {1, false}, {2, true}, {3, true}, {4, true}, {5, false}, {255, false}};
    // The cast makes the failure message show a number; a uint8_t would be printed as a character.
    for (const auto& [count, expected] : cases)
        EXPECT_EQ(modules.klos->KlosHasElectrodeMode(count), expected) << int(count);
}

}  // namespace
