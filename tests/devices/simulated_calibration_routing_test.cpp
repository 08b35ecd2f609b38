// What the converter's electrode input sees as the potential-control module
// switches between the cell and the calibration paths.

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "simulated_test_options.h"
#include "devices/simulated_modules.h"
#include "testsupport/real6_literals.h"

namespace {

class CalibrationRouting : public ::testing::Test {
protected:
    ScratchDirectory dir{CurrentDirectory::Keep};
    SimulatedModuleSet set{OptionsIn(dir)};
    ModuleSet m = set.Modules();

    // The calibration dialog's opening: Zero mode.
    void OpenCalibration()
    {
        m.meru->MeruSetRange(R6(2.0));
        m.meru->MeruSetOutput(R6(0.0));
        m.klos->KlosSetScale(R6(1.0E-4));
        m.klos->KlosReset();
        m.klos->KlosSetMode(2);
        m.klos->KlosCalRangeStep();
        m.klos->KlosCalZeroStep();
        m.klos->KlosCalApplyStep();
        m.viro->ViroPrepare();
    }

    void Drive(long double volts)
    {
        m.meru->MeruSetRange(R6(2.0));
        m.meru->MeruSetOutput(R6(volts));
    }

    long double MeanOn(std::uint8_t input, std::uint8_t range, int n = 300)
    {
        m.viro->ViroSelect(input, range);
        long double sum = 0;
        for (int i = 0; i < n; ++i) {
            m.viro->ViroConvert();
            sum += m.viro->ViroResult().Value();
        }
        return sum / n;
    }

    // Gain error 0.2 %, offset 0.03 % of full scale, and the noise.
    static long double Tolerance(long double volts, long double fullScale)
    {
        return std::fabs(volts) * 2e-3L + fullScale * 3e-4L + 1e-4L;
    }
};

TEST_F(CalibrationRouting, OutputRangeFollowsTheAskedFullScale)
{
    const std::pair<long double, std::uint8_t> cases[] = {
        {2.0L, 4}, {1.0L, 3}, {1.5L, 4}, {0.1L, 0}, {20.0L, 7}, {50.0L, 7}};
    for (const auto& [fullScale, range] : cases) {
        m.meru->MeruSetRange(R6(fullScale));
        EXPECT_EQ(m.meru->MeruCurrentRange(), range) << static_cast<double>(fullScale);
    }
}

TEST_F(CalibrationRouting, ZeroModeShortsTheInput)
{
    OpenCalibration();
    Drive(1.6L);  // must not reach the converter in Zero mode
    for (const std::uint8_t range : {0, 3, 4, 5}) {
        SCOPED_TRACE(int(range));
        const long double fs = m.viro->ViroRangeFullScale(2, range).Value();
        EXPECT_NEAR(MeanOn(2, range), 0.0L, Tolerance(0.0L, fs));
    }
}

TEST_F(CalibrationRouting, RangeModeReadsTheOutputModule)
{
    OpenCalibration();
    m.klos->KlosCalRangeStep();
    m.klos->KlosCalApplyStep();
    // 80 % of each range's full scale, at most 1.6 V, as the dialog drives it.
    const std::pair<std::uint8_t, long double> cases[] = {
        {0, 0.08L}, {2, 0.4L}, {3, 0.8L}, {4, 1.6L}, {5, 1.6L}, {7, 1.6L}};
    for (const auto& [range, volts] : cases) {
        SCOPED_TRACE(int(range));
        Drive(volts);
        const long double fs = m.viro->ViroRangeFullScale(2, range).Value();
        EXPECT_NEAR(MeanOn(2, range), volts, Tolerance(volts, fs));
    }
    Drive(-0.8L);
    EXPECT_NEAR(MeanOn(2, 3), -0.8L, Tolerance(0.8L, 1.0L));
}

TEST_F(CalibrationRouting, OutputBeyondTheOutputRangeIsClipped)
{
    OpenCalibration();
    m.klos->KlosCalRangeStep();
    m.klos->KlosCalApplyStep();
    m.meru->MeruSetRange(R6(1.0));
    m.meru->MeruSetOutput(R6(1.5));
    EXPECT_NEAR(MeanOn(2, 4), 1.0L, Tolerance(1.0L, 2.0L));
    // And the converter clips at its own full scale: -1.5 V on the 1 V range.
    m.meru->MeruSetRange(R6(2.0));
    m.meru->MeruSetOutput(R6(-1.5));
    EXPECT_EQ(MeanOn(2, 3, 20), -1.0L);
}

TEST_F(CalibrationRouting, SwitchingBackToTheElectrode)
{
    // Each way out of Range mode, with 1.6 V still driven, must give the
    // electrode back; the electrode curve stays far from 1.6 V.
    const std::vector<std::pair<std::string, std::function<void(KlosModule&)>>> ways = {
        {"run set-up",
         [](KlosModule& k) {
             k.KlosSetScale(R6(1.0E-6));
             k.KlosRunStepA();
             k.KlosRunStepB();
             k.KlosRunStepC();
         }},
        {"reset", [](KlosModule& k) { k.KlosReset(); }},
    };
    for (const auto& [name, way] : ways) {
        SCOPED_TRACE(name);
        OpenCalibration();
        m.klos->KlosCalRangeStep();
        m.klos->KlosCalApplyStep();
        Drive(1.6L);
        ASSERT_NEAR(MeanOn(2, 4, 50), 1.6L, Tolerance(1.6L, 2.0L));
        way(*m.klos);
        EXPECT_LT(MeanOn(2, 4, 50), 1.0L);
    }
}

TEST_F(CalibrationRouting, CalibrationStepsNeedCalibrationMode)
{
    m.klos->KlosReset();
    m.klos->KlosSetMode(0);
    m.klos->KlosCalRangeStep();
    m.klos->KlosCalApplyStep();
    Drive(1.6L);
    EXPECT_LT(MeanOn(2, 4, 50), 1.0L);
}

TEST_F(CalibrationRouting, OnlyTheElectrodeInputIsSwitched)
{
    OpenCalibration();
    m.klos->KlosCalRangeStep();
    m.klos->KlosCalApplyStep();
    Drive(0.5L);
    EXPECT_NEAR(MeanOn(3, 5), 1.25L, Tolerance(1.25L, 5.0L));
    EXPECT_NEAR(MeanOn(1, 3), 0.0L, Tolerance(0.0L, 1.0L));
}

}  // namespace
