// The potential calibration command and its dialog, end to end through the
// main window with fake modules and a scripted desktop.

#include "core/byte_io.h"
#include "calibration/calibration_dialog.h"
#include "calibration/calibration_file.h"
#include "testsupport/fake_modules.h"
#include "platform/help_window.h"
#include "app/main_window.h"
#include "calibration/potential_calibration.h"
#include "testsupport/scratch_directory.h"
#include "testsupport/scripted_desktop.h"
#include "devices/simulated_modules.h"
#include "testsupport/real6_literals.h"
#include "files/configuration.h"
#include "acquisition/acquisition_state.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <set>

namespace {

namespace fs = std::filesystem;
using CallKind = ScriptedDesktop::CallKind;
using Calls = std::vector<std::string>;

// Notes the repaints.
class CalibrationWindow : public MainWindow {
public:
    using MainWindow::MainWindow;
    // Counted instead of drawn: the override does not call the base class, so the tests can expect
    // exactly one repaint for a command.
    int repaints = 0;
    void RepaintGraph() override { ++repaints; }
};

// Notes the heading of the dialog at the first conversion, or anything at
// every conversion.
class WatchingFake : public FakeModules {
public:
    // Lets a test look at the dialog in the middle of a measurement, when Execute has not returned
    // yet.
    std::function<void()> onFirstConversion;
    // Called before each conversion as long as it is set; a test that captures locals in it has to
    // clear it again.
    std::function<void()> onConversion;
    void ViroConvert() override
    {
        // The count is read before the base class makes this conversion, so 0 marks the first one.
        if (Conversions() == 0 && onFirstConversion)
            onFirstConversion();
        if (onConversion)
            onConversion();
        // Without the base class the conversion would be missing from the recorded calls that the
        // tests compare.
        FakeModules::ViroConvert();
    }
};

// The numeric id is turned into the object name. The result is null if the dialog has no such
// edit.
QLineEdit* Edit(QDialog& dialog, int id)
{
    return dialog.findChild<QLineEdit*>(QString::number(id));
}

QString LabelText(QDialog& dialog, int id)
{
    return dialog.findChild<QLabel*>(QString::number(id))->text();
}

void Click(QDialog& dialog, int id)
{
    dialog.findChild<QPushButton*>(QString::number(id))->click();
}

// The modes are radio buttons, which Click() would not find, as it searches push buttons only.
void ClickMode(QDialog& dialog, int id)
{
    dialog.findChild<QRadioButton*>(QString::number(id))->click();
}

QComboBox* RangeList(QDialog& dialog)
{
    return dialog.findChild<QComboBox*>(QStringLiteral("104"));
}

// What the operator's choice of a list entry does.
void ChooseRange(QDialog& dialog, int entry)
{
    QComboBox* list = RangeList(dialog);
    list->setCurrentIndex(entry);
    // Qt sends activated() only for a choice made by the user, not for setCurrentIndex(), so the
    // signal is sent by hand.
    emit list->activated(entry);
}

// The calls one Execute makes when it measures range `range` of input 2.
Calls MeasurementCalls(int range)
{
    // The range is selected and given time to settle once, before the loop. Each conversion is
    // then read and followed by a short delay. Execute has to match this list call for call, so
    // one conversion too many or too few fails the test.
    Calls calls{"ViroCurrentInput()", "ViroSelect(2," + std::to_string(range) + ")",
                "BexanDelay(100)"};
    for (int i = 0; i < kCalibrationConversions; ++i) {
        calls.push_back("ViroConvert()");
        calls.push_back("ViroResult()");
        calls.push_back("BexanDelay(0.1)");
    }
    return calls;
}

// A test first sets what the start-up is to find, such as the fake's answers or a calibration
// file, then calls Window(), and then Calibrate() with the operator's part. Calibration() and
// Calibrate() use the window unchecked, so they need Window() before them.
class CalibrationTest : public ::testing::Test {
protected:
    ScratchDirectory scratch;  // also the start-up directory
    WatchingFake fake;
    ScriptedDesktop desktop;
    // Declared last, so that it is destroyed before the desktop, the fake and the directory it
    // works with.
    std::unique_ptr<CalibrationWindow> window;

    // A window built, with the calls of its start-up cleared.
    CalibrationWindow& Window()
    {
        // On a second call the new window is built before the old one is destroyed.
        window = std::make_unique<CalibrationWindow>(fake.Modules(), desktop);
        fake.ClearCalls();
        return *window;
    }
    // The calibration in use. The dialog edits a work record of its own, which replaces this one
    // only on OK.
    CalibrationRecord& Calibration() { return window->Acquisition().Calibration; }

    // Runs command 601 with one step on its dialog.
    void Calibrate(std::function<void(CalibrationDialog&)> step)
    {
        // The cast throws if the command opened another dialog.
        desktop.dialogSteps.push_back(
            [step](QDialog& dialog) { step(dynamic_cast<CalibrationDialog&>(dialog)); });
        // The step runs during this call, so the locals it captures by reference are still alive,
        // and their values can be checked once Calibrate() has returned.
        window->Dispatch(601);
    }

    // The calls made by `action` inside the dialog.
    Calls CallsOf(const std::function<void()>& action)
    {
        // Drops what was noted before, so that the list holds the calls of `action` alone. It is
        // returned by value and survives the next clearing.
        fake.ClearCalls();
        action();
        return fake.Calls();
    }

    std::vector<ScriptedDesktop::Call> Boxes() const
    {
        return desktop.CallsOf(CallKind::MessageBox);
    }
};

TEST_F(CalibrationTest, CommandClaimsSelectsSetsTheModulesUpAndGivesItsClaimUp)
{
    // Ranges 2 to 4 give a list of three entries, in which entry 0 stands for range 2. Entry
    // number and range number differ here.
    fake.answers.firstRange = 2;
    fake.answers.lastRange = 4;
    Window();
    Calibration().ConverterZero[2] = R6(0.0125L);
    Calibration().ConverterGain[2] = R6(1.5L);
    const CalibrationRecord before = Calibration();

    // The checks of the dialog sit in the step; if the command ended without a dialog they would
    // be skipped unnoticed.
    bool ran = false;
    Calibrate([&](CalibrationDialog& dialog) {
        ran = true;
        EXPECT_EQ(dialog.objectName(), "CALIBR_POTENTIAL");
        EXPECT_EQ(dialog.windowTitle(), "Galvanostat");
        EXPECT_EQ(LabelText(dialog, 106), "Potential calibration");
        EXPECT_EQ(LabelText(dialog, 105), "Reference resistor: 10k");
        EXPECT_TRUE(dialog.findChild<QRadioButton*>("101")->isChecked());
        EXPECT_FALSE(dialog.findChild<QRadioButton*>("102")->isChecked());
        EXPECT_TRUE(dialog.ZeroMode());
        EXPECT_EQ(dialog.SelectedRange(), 2);
        EXPECT_EQ(Edit(dialog, 103)->text(), "0");
        // Zero and gain are shown with six decimals.
        EXPECT_EQ(Edit(dialog, 107)->text(), "0.012500");
        EXPECT_EQ(Edit(dialog, 108)->text(), "1.500000");
        QComboBox* list = RangeList(dialog);
        ASSERT_EQ(list->count(), 3);
        EXPECT_EQ(list->itemText(0), "500 mV");
        EXPECT_EQ(list->itemText(2), "2 V");
        EXPECT_EQ(list->currentIndex(), 0);
        EXPECT_EQ(dialog.findChild<QPushButton*>("110")->text(), "&Execute");
        EXPECT_TRUE(dialog.findChild<QPushButton*>("110")->isDefault());
        EXPECT_EQ(dialog.findChild<QPushButton*>("111")->text(), "&Help");
        // Typed but cancelled.
        Edit(dialog, 107)->setText("0.9");
        Click(dialog, 2);
    });
    ASSERT_TRUE(ran);
    // Compared as a whole, so the order counts too. Both modules must be ready and their owners
    // read before either is claimed, and the claims are given up only after the dialog has closed
    // and KLOS has been reset.
    const Calls expected{
        "ViroIsReady()", "KlosIsReady()", "ViroOwner()", "KlosOwner()",
        "ViroClaim(Quorvane)", "KlosClaim(Quorvane)",
        "ViroFirstRange()", "ViroSelect(2,2)",
        // the dialog opens
        "ViroFirstRange()", "ViroFirstRange()", "ViroLastRange()",
        "ViroCurrentInput()", "ViroRangeName(2,2)", "ViroCurrentInput()", "ViroRangeName(2,3)",
        "ViroCurrentInput()", "ViroRangeName(2,4)",
        "MeruSetRange(2)", "MeruSetOutput(0)", "KlosSetScale(0.0001)", "KlosReset()",
        "KlosSetMode(2)", "KlosCalRangeStep()", "KlosCalZeroStep()", "KlosCalApplyStep()",
        "ViroPrepare()",
        // Cancel, and the claim given up
        "KlosReset()", "ViroClaim()", "KlosClaim()"};
    EXPECT_EQ(fake.Calls(), expected);
    // Neither the typed 0.9 nor the opening of the dialog has changed the calibration in use.
    EXPECT_EQ(Calibration(), before);
    EXPECT_EQ(window->repaints, 1);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_FALSE(fs::exists(scratch.Path() / "klos.cal"));
}

TEST_F(CalibrationTest, FailedClaimEndsTheCommandAfterItsMessage)
{
    Window();
    // Only one of the two modules has another owner, and that is enough to refuse the command.
    fake.answers.klosOwner = "Other";
    window->Dispatch(601);
    // The list ends with the owners: no module is claimed, not even the free one, so there is
    // nothing to give up.
    EXPECT_EQ(fake.Calls(), (Calls{"ViroIsReady()", "KlosIsReady()", "ViroOwner()", "KlosOwner()"}));
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, "Modules are used by other program");
    EXPECT_TRUE(desktop.CallsOf(CallKind::Dialog).empty());
    EXPECT_EQ(window->repaints, 0);
}

TEST_F(CalibrationTest, InMonitoringTheClaimStaysWithTheMonitoring)
{
    Window();
    window->Dispatch(202);  // Pause from idle: monitoring
    ASSERT_EQ(window->Acquisition().RunState, RUN_MONITORING);
    fake.ClearCalls();
    Calibrate([](CalibrationDialog& dialog) { Click(dialog, 2); });
    const Calls& calls = fake.Calls();
    ASSERT_FALSE(calls.empty());
    // The command goes straight to the range, because the monitoring has already claimed the
    // modules.
    EXPECT_EQ(calls.front(), "ViroFirstRange()");
    // The last call belongs to the opening of the dialog. Cancel neither resets KLOS nor gives up
    // the claim, since the monitoring still needs both.
    EXPECT_EQ(calls.back(), "ViroPrepare()");
    EXPECT_EQ(fake.CountCalls("ViroClaim") + fake.CountCalls("KlosClaim"), 0u);
    EXPECT_EQ(fake.answers.viroOwner, "Quorvane");
    EXPECT_EQ(window->Acquisition().RunState, RUN_MONITORING);
    EXPECT_EQ(window->repaints, 1);
}

TEST_F(CalibrationTest, ChangingTheRangeStoresTheTypedValuesUnderThePreviousRange)
{
    Window();
    Calibration().ConverterZero[4] = R6(-0.25L);
    // The output correction is looked up under the range MERU reports, 4, and not under the 2 it
    // was asked to set.
    Calibration().OutputZero[4] = R6(0.01L);  // MERU answers range 4
    Calibration().OutputGain[4] = R6(1.25L);
    const CalibrationRecord before = Calibration();
    Calibrate([&](CalibrationDialog& dialog) {
        Edit(dialog, 107)->setText("0.5");
        Edit(dialog, 108)->setText("1.1");
        const Calls calls = CallsOf([&] { ChooseRange(dialog, 4); });
        // The output for 0 V is corrected with the zero and the gain of output range 4: (0 - 0.01)
        // x 1.25 = -0.0125.
        EXPECT_EQ(calls, (Calls{"ViroFirstRange()", "KlosCalZeroStep()", "KlosCalApplyStep()",
                                "MeruSetRange(2)", "MeruCurrentRange()", "MeruSetOutput(-0.0125)",
                                "ViroCurrentInput()", "ViroSelect(2,4)"}));
        EXPECT_EQ(dialog.SelectedRange(), 4);
        // The edits still held the values of range 0 when the list changed, so they belong there
        // and not under range 4.
        EXPECT_EQ(dialog.WorkRecord().ConverterZero[0], R6(0.5L));
        EXPECT_EQ(dialog.WorkRecord().ConverterGain[0], R6(1.1L));
        EXPECT_EQ(Edit(dialog, 107)->text(), "-0.250000");
        // Only the zero of range 4 was set above, so its gain is still 1.
        EXPECT_EQ(Edit(dialog, 108)->text(), "1.000000");
        EXPECT_EQ(Edit(dialog, 103)->text(), "0");

        // An invalid text is ignored: range 4 keeps its zero.
        Edit(dialog, 107)->setText("zero");
        ChooseRange(dialog, 0);
        EXPECT_EQ(dialog.WorkRecord().ConverterZero[4], R6(-0.25L));
        // Coming back to range 0 shows the values typed before the change.
        EXPECT_EQ(Edit(dialog, 107)->text(), "0.500000");
        Click(dialog, 2);
    });
    EXPECT_EQ(Calibration(), before) << "Cancel keeps the calibration in use";
}

TEST_F(CalibrationTest, RangeModeDrivesEightyPercentOfTheFullScaleAtMostOnePointSixVolts)
{
    Window();
    // `proposed` is the text of the edit in millivolts, `output` the call in volts. Ranges 5 and 7
    // both stop at the 1.6 V limit, while 3 and 0 stay below it.
    const struct {
        int range;
        const char* proposed;
        const char* output;
    } cases[] = {{5, "1600", "MeruSetOutput(1.6)"}, {3, "800", "MeruSetOutput(0.8)"},
                 {7, "1600", "MeruSetOutput(1.6)"}, {0, "80", "MeruSetOutput(0.08)"}};
    Calibrate([&](CalibrationDialog& dialog) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.range);
            ChooseRange(dialog, c.range);
            const std::string range = std::to_string(c.range);
            // From the second case on the Range button is already checked. A click on it has to
            // propose the voltage and set the modules up all the same.
            const Calls calls = CallsOf([&] { ClickMode(dialog, 102); });
            EXPECT_EQ(calls, (Calls{"ViroCurrentInput()", "ViroRangeFullScale(2," + range + ")",
                                    "KlosCalRangeStep()", "KlosCalApplyStep()", "MeruSetRange(2)",
                                    "MeruCurrentRange()", c.output, "ViroCurrentInput()",
                                    "ViroSelect(2," + range + ")"}));
            EXPECT_FALSE(dialog.ZeroMode());
            EXPECT_EQ(Edit(dialog, 103)->text(), c.proposed);
        }
        // A new range in Range mode proposes its own voltage.
        ChooseRange(dialog, 2);
        // Range 2 is the 500 mV range: 0.8 x 500 = 400.
        EXPECT_EQ(Edit(dialog, 103)->text(), "400");

        const Calls calls = CallsOf([&] { ClickMode(dialog, 101); });
        // Zero mode always drives 0 V, so the full scale of the range is not asked for.
        EXPECT_EQ(calls, (Calls{"KlosCalZeroStep()", "KlosCalApplyStep()", "MeruSetRange(2)",
                                "MeruCurrentRange()", "MeruSetOutput(0)", "ViroCurrentInput()",
                                "ViroSelect(2,2)"}));
        EXPECT_TRUE(dialog.ZeroMode());
        EXPECT_TRUE(dialog.findChild<QRadioButton*>("101")->isChecked());
        EXPECT_EQ(Edit(dialog, 103)->text(), "0");
        Click(dialog, 2);
    });
}

TEST_F(CalibrationTest, ExecuteInZeroModeMakesTheMeanReadingTheZeroAndOkSavesIt)
{
    Window();
    // With a real potential of 0 the mean reading itself becomes the zero. The old zero of 0.3 has
    // no part in the result, and the gain stays at 2.5.
    Calibration().ConverterZero[0] = R6(0.3L);
    Calibration().ConverterGain[0] = R6(2.5L);
    fake.QueueReading(0.015625L);  // repeated for every conversion; sums exactly
    desktop.messageAnswers = {MessageAnswer::Yes};
    QString headingWhileMeasuring;
    CalibrationRecord work;
    Calibrate([&](CalibrationDialog& dialog) {
        // The heading is different only during the measurement and is back when Click returns, so
        // it has to be read from inside a conversion.
        fake.onFirstConversion = [&] { headingWhileMeasuring = LabelText(dialog, 106); };
        const Calls calls = CallsOf([&] { Click(dialog, 110); });
        EXPECT_EQ(calls, MeasurementCalls(0));
        EXPECT_EQ(Edit(dialog, 107)->text(), "0.015625");
        EXPECT_EQ(Edit(dialog, 108)->text(), "2.500000");
        EXPECT_EQ(Edit(dialog, 103)->text(), "0");
        EXPECT_EQ(LabelText(dialog, 106), "Potential calibration");
        // The work record holds the mean itself, not the six decimals shown, hence the tolerance.
        EXPECT_NEAR(double(dialog.WorkRecord().ConverterZero[0].Value()), 0.015625, 1e-15);
        // Copied before OK, because the dialog is gone when the comparison is made.
        work = dialog.WorkRecord();
        Click(dialog, 1);
    });
    EXPECT_EQ(headingWhileMeasuring, "Processing ...");
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, "Save the calibration file KLOS.CAL?");
    EXPECT_EQ(Boxes()[0].caption, "Potential calibration");
    EXPECT_EQ(Boxes()[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(Boxes()[0].icon, MessageIcon::Question);
    EXPECT_NE(Boxes()[0].owner, window.get());
    // OK takes the edits once more: the zero as shown, to 6 decimals.
    work.ConverterZero[0] = R6(0.015625L);
    EXPECT_EQ(Calibration(), work);
    // The file must be the byte image of the accepted record, without anything before or after it.
    const auto image = ImageOf(work);
    EXPECT_EQ(scratch.Read("klos.cal"), std::vector<std::uint8_t>(image.begin(), image.end()));
    EXPECT_EQ(fake.answers.viroOwner, "");
}

TEST_F(CalibrationTest, ZeroModeWithARealPotentialOfZeroZeroesARangeWhoseGainIs0)
{
    Window();
    Calibration().ConverterZero[3] = R6(0.5L);
    // A gain of 0 can't be divided by. With a real potential of 0 no division is needed, so the
    // range can still be zeroed; with 4 mV the same gain is refused, as
    // RefusedExecuteKeepsTheValuesAndRestoresTheHeading shows.
    Calibration().ConverterGain[3] = R6(0.0L);
    fake.QueueReading(0.03125L);
    Calibrate([&](CalibrationDialog& dialog) {
        ChooseRange(dialog, 3);
        ASSERT_EQ(Edit(dialog, 103)->text(), "0");
        const Calls calls = CallsOf([&] { Click(dialog, 110); });
        EXPECT_EQ(calls, MeasurementCalls(3));
        EXPECT_TRUE(Boxes().empty());
        EXPECT_EQ(dialog.WorkRecord().ConverterZero[3], R6(0.03125L));
        // Only the zero is measured in this mode; the gain stays 0.
        EXPECT_EQ(dialog.WorkRecord().ConverterGain[3], R6(0.0L));
        EXPECT_EQ(Edit(dialog, 107)->text(), "0.031250");
        EXPECT_EQ(Edit(dialog, 108)->text(), "0.000000");
        Click(dialog, 2);
    });
}

TEST_F(CalibrationTest, ExecuteMeasuresTheRangeShownAfterAMonitoringTickSelectedTheRunsRange)
{
    // Differs from both ranges shown below, so a measurement made in the run's range can be told
    // apart.
    fake.answers.rangeFor = 4;  // the run's range
    Window();
    window->Dispatch(202);  // monitoring: its ticks select input 2, range 4
    ASSERT_EQ(window->Acquisition().RunState, RUN_MONITORING);
    fake.SetClockStep(1.0L);  // so that the ticks' averaging ends
    // Range 0 is the one the dialog opens with; range 1 has to be chosen from the list first.
    for (const int shown : {0, 1}) {
        SCOPED_TRACE(shown);
        std::set<int> rangesMeasured;
        Calibrate([&](CalibrationDialog& dialog) {
            if (shown != 0)
                ChooseRange(dialog, shown);
            // A tick of the monitoring timer, delivered through the event loop
            // as the dialog's own loop delivers it.
            const std::size_t selects = fake.CountCalls("ViroSelect");
            ASSERT_TRUE(QTest::qWaitFor([&] { return fake.CountCalls("ViroSelect") > selects; }, 5000));
            // The situation the test is about: the dialog shows one range while the converter is
            // set to another.
            ASSERT_EQ(fake.SelectedRange(), 4);
            // A set, so that thousands of conversions leave only the different ranges they were
            // made in.
            fake.onConversion = [&] { rangesMeasured.insert(fake.SelectedRange()); };
            fake.ClearCalls();
            Click(dialog, 110);
            // The hook refers to a local of this round and must not collect the conversions of
            // later monitoring ticks.
            fake.onConversion = nullptr;
            const Calls calls = fake.Calls();
            ASSERT_GE(calls.size(), 3u);
            // Execute selects the range shown before it waits and converts; it does not rely on
            // the selection made when the range was chosen.
            EXPECT_EQ(Calls(calls.begin(), calls.begin() + 3),
                      (Calls{"ViroCurrentInput()", "ViroSelect(2," + std::to_string(shown) + ")",
                             "BexanDelay(100)"}));
            Click(dialog, 2);
        });
        // Exactly one range: not a single conversion was made in range 4.
        EXPECT_EQ(rangesMeasured, std::set<int>{shown});
    }
}

// On the simulated modules every range has an offset of its own: a zero
// measured in the run's range and stored for the range shown would be off by
// the difference (about 0.1 mV between the 100 mV and the 2 V range).
TEST(CalibrationOnSimulatedModules, ZeroOfTheFinestRangeFromMonitoringIsTheOneFromIdle)
{
    ScratchDirectory scratch;
    SimulatedModuleOptions options;
    options.claimDirectory = scratch.Path();
    SimulatedModuleSet modules(options);
    ScriptedDesktop desktop;
    CalibrationWindow window(modules.Modules(), desktop);
    const auto zeroOfTheFirstRange = [&] {
        // Far from any offset expected here, so a step that stopped early at a failed ASSERT shows
        // in the comparisons at the end.
        long double zero = -1.0L;
        desktop.dialogSteps.push_back([&](QDialog& shown) {
            auto& dialog = dynamic_cast<CalibrationDialog&>(shown);
            ASSERT_EQ(dialog.SelectedRange(), 0);
            if (window.Acquisition().RunState == RUN_MONITORING) {
                // Wait for a monitoring tick: it selects the run's range.
                QLabel* potential = window.StatusCell(903);
                // Emptied first, so that a new text in the cell shows that a tick has run since.
                potential->clear();
                ASSERT_TRUE(QTest::qWaitFor([&] { return !potential->text().isEmpty(); }, 5000));
            }
            Click(dialog, 110);
            // Read before Cancel, which drops the work record.
            zero = dialog.WorkRecord().ConverterZero[0].Value();
            Click(dialog, 2);
        });
        window.Dispatch(601);
        return zero;
    };

    // Measured first, while no tick can change the range, as the value to compare with.
    const long double fromIdle = zeroOfTheFirstRange();
    window.Dispatch(202);
    ASSERT_EQ(window.Acquisition().RunState, RUN_MONITORING);
    // If the run used range 0 as well, both zeros would agree whichever range was measured, and
    // the test would show nothing.
    ASSERT_NE(window.Acquisition().ConverterRange, 0);
    const long double fromMonitoring = zeroOfTheFirstRange();
    window.Dispatch(203);
    // Each zero is the mean of 2000 readings with 0.2 mV of noise, good to
    // about 5 uV; 30 uV leaves the noise no chance and the range error none.
    EXPECT_NEAR(double(fromMonitoring), double(fromIdle), 30e-6);
    EXPECT_LT(std::fabs(double(fromIdle)), 100e-6) << "the 100 mV range's offset is tiny";
}

TEST_F(CalibrationTest, ExecuteInZeroModeWithARealPotentialShiftsTheZero)
{
    Window();
    Calibration().ConverterZero[0] = R6(0.01L);
    Calibration().ConverterGain[0] = R6(2.0L);
    fake.QueueReading(0.7L);
    Calibrate([&](CalibrationDialog& dialog) {
        // In millivolts, like the proposals of Range mode.
        Edit(dialog, 103)->setText("4");
        const Calls calls = CallsOf([&] { Click(dialog, 110); });
        EXPECT_EQ(calls, MeasurementCalls(0)) << "measured all the same";
        // 0.01 + 0.004 / 2 = 0.012: the real potential in volts, divided by the gain, is added to
        // the old zero. The reading of 0.7 does not enter.
        EXPECT_EQ(Edit(dialog, 107)->text(), "0.012000");
        // The entry has been used up and goes back to 0.
        EXPECT_EQ(Edit(dialog, 103)->text(), "0");
        Click(dialog, 2);
    });
}

TEST_F(CalibrationTest, ExecuteInRangeModeScalesTheGainToTheRealPotential)
{
    Window();
    Calibration().ConverterZero[5] = R6(0.02L);
    Calibration().ConverterGain[5] = R6(1.25L);
    fake.QueueReading(1.22L);  // reads (1.22 - 0.02) x 1.25 = 1.5 V
    Calibrate([&](CalibrationDialog& dialog) {
        ChooseRange(dialog, 5);
        ClickMode(dialog, 102);
        ASSERT_EQ(Edit(dialog, 103)->text(), "1600");
        const Calls calls = CallsOf([&] { Click(dialog, 110); });
        EXPECT_EQ(calls, MeasurementCalls(5));
        EXPECT_EQ(Edit(dialog, 107)->text(), "0.020000");
        // The input reads 1.5 V where 1.6 V are real, so the gain grows by that ratio: 1.25 x 1.6
        // / 1.5 = 1.333333. The zero stays as it is.
        EXPECT_EQ(Edit(dialog, 108)->text(), "1.333333");
        // Unlike Zero mode, Range mode keeps the real potential.
        EXPECT_EQ(Edit(dialog, 103)->text(), "1600");
        // The record keeps more digits than the edit shows; six decimals would miss this
        // tolerance.
        EXPECT_NEAR(double(dialog.WorkRecord().ConverterGain[5].Value()), 1.25 * 1.6 / 1.5, 1e-9);
        Click(dialog, 2);
    });
}

TEST_F(CalibrationTest, RefusedExecuteKeepsTheValuesAndRestoresTheHeading)
{
    const struct {
        const char* name;
        bool rangeMode;
        const char* real;
        long double gain;
        long double reading;
        const char* message;
        // Whether the refusal comes only after the conversions. A bad entry or a gain of 0 is
        // known beforehand and must not touch the modules. In the last case the reading equals the
        // zero, 0.25 - 0.25 = 0, which only the measurement can show.
        bool measures;
    } cases[] = {
        {"not a number", false, "abc", 1.0L, 0.5L, "Invalid value of potential", false},
        {"empty", false, "", 1.0L, 0.5L, "Invalid value of potential", false},
        {"comma", true, "1,6", 1.0L, 0.5L, "Invalid value of potential", false},
        {"zero in Range mode", true, "0", 1.0L, 0.5L, "Invalid value of potential", false},
        {"gain 0 in Zero mode with a real potential", false, "4", 0.0L, 0.5L,
         "The gain of this range is 0: no zero can be computed with it.", false},
        {"input reads 0 in Range mode", true, "1600", 1.0L, 0.25L,
         "The measured potential is 0: no gain can be computed from it.", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The desktop is shared by all the cases; without this the boxes of earlier cases would be
        // counted again.
        desktop.calls.clear();
        Window();
        // Set after Window(), since each new window brings a calibration of its own.
        Calibration().ConverterZero[5] = R6(0.25L);
        Calibration().ConverterGain[5] = R6(c.gain);
        // No reading is queued in this test, so each conversion gives the default reading set in
        // the next line.
        fake.answers.repeatLastReading = false;
        fake.answers.defaultReading = c.reading;
        Calibrate([&](CalibrationDialog& dialog) {
            ChooseRange(dialog, 5);
            if (c.rangeMode)
                ClickMode(dialog, 102);
            // Typed after the mode is chosen, because choosing Range mode writes its own proposal
            // into this edit.
            Edit(dialog, 103)->setText(c.real);
            const CalibrationRecord before = dialog.WorkRecord();
            const Calls calls = CallsOf([&] { Click(dialog, 110); });
            EXPECT_EQ(calls, c.measures ? MeasurementCalls(5) : Calls{});
            EXPECT_EQ(dialog.WorkRecord(), before);
            EXPECT_EQ(LabelText(dialog, 106), "Potential calibration");
            // The refused entry stays in the edit for the operator to correct.
            EXPECT_EQ(Edit(dialog, 103)->text(), c.real);
            ASSERT_EQ(Boxes().size(), 1u);
            EXPECT_EQ(Boxes()[0].text, c.message);
            EXPECT_EQ(Boxes()[0].caption, "Potential calibration");
            EXPECT_EQ(Boxes()[0].buttons, MessageButtons::Ok);
            EXPECT_EQ(Boxes()[0].icon, MessageIcon::Exclamation);
            EXPECT_EQ(Boxes()[0].owner, &dialog);
            Click(dialog, 2);
        });
    }
}

TEST_F(CalibrationTest, OkWithNoUsesTheNewValuesButLeavesTheFileForTheNextStart)
{
    CalibrationRecord old = DefaultCalibration();
    // Differs from the default, so that a calibration read from this file can be recognised.
    old.ConverterZero[0] = R6(0.001L);
    // Written before Window(), because the window reads the file when it starts.
    ASSERT_TRUE(WriteCalibrationFile(scratch.Path() / "klos.cal", old));
    const std::vector<std::uint8_t> oldBytes = scratch.Read("klos.cal");
    Window();
    ASSERT_EQ(Calibration(), old);
    desktop.messageAnswers = {MessageAnswer::No};
    Calibrate([](CalibrationDialog& dialog) {
        Edit(dialog, 107)->setText("0.5");
        Click(dialog, 1);
    });
    EXPECT_EQ(Calibration().ConverterZero[0], R6(0.5L));
    // Compared byte for byte: after No the file must not even be written again with the old
    // values.
    EXPECT_EQ(scratch.Read("klos.cal"), oldBytes);

    ScriptedDesktop quiet;
    // A second start in the same directory finds the old file, so the 0.5 lasted only as long as
    // the first window.
    CalibrationWindow next(fake.Modules(), quiet);
    EXPECT_EQ(next.Acquisition().Calibration, old);
}

TEST_F(CalibrationTest, FileIsWrittenInTheStartDirectoryUnderTheNameFound)
{
    ASSERT_TRUE(WriteCalibrationFile(scratch.Path() / "KLOS.CAL", DefaultCalibration()));
    Window();
    // The name is remembered as found at the start, in capitals, and the save has to use it rather
    // than the usual klos.cal.
    ASSERT_EQ(window->Acquisition().CalibrationFileName, "KLOS.CAL");
    const fs::path elsewhere = scratch.Path() / "elsewhere";
    fs::create_directory(elsewhere);
    // Moves the current directory away after the start, as other work with files may do.
    fs::current_path(elsewhere);
    desktop.messageAnswers = {MessageAnswer::Yes};
    Calibrate([this](CalibrationDialog& dialog) {
        // The command has already gone back to the start-up directory when its dialog opens.
        EXPECT_EQ(fs::canonical(fs::current_path()), fs::canonical(scratch.Path()));
        Edit(dialog, 108)->setText("1.5");
        Click(dialog, 1);
    });
    EXPECT_EQ(fs::canonical(fs::current_path()), fs::canonical(scratch.Path()));
    // Read back through the record's own reader to show that the typed gain has reached this file.
    EXPECT_EQ(CalibrationRecord::Read(std::span<const std::uint8_t, 384>(
                  scratch.Read("KLOS.CAL").data(), 384)).ConverterGain[0],
              R6(1.5L));
    EXPECT_FALSE(fs::exists(scratch.Path() / "klos.cal"));
    // Nothing was written to the directory that was current when the command began.
    EXPECT_FALSE(fs::exists(elsewhere / "KLOS.CAL"));
    EXPECT_EQ(Boxes().size(), 1u);
}

TEST_F(CalibrationTest, FailedWriteNamesTheFileAndStillUsesTheNewCalibration)
{
    Window();
    // A start-up directory that has gone: it cannot be made current, and
    // the file cannot be written there; nothing is written anywhere else.
    const fs::path gone = scratch.Path() / "gone";
    // Changed after Window(), so that the start itself still had a directory that exists.
    window->Configuration().SetStartDirectory(gone.string());
    desktop.messageAnswers = {MessageAnswer::Yes};
    Calibrate([](CalibrationDialog& dialog) {
        Edit(dialog, 107)->setText("0.125");
        Click(dialog, 1);
        // The failed write does not keep the dialog open.
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    });
    // First the question whether to save, then the failure.
    ASSERT_EQ(Boxes().size(), 2u);
    const QString prefix = QString::fromStdString(
        "The calibration file \"" + (gone / "klos.cal").string() + "\" could not be written: ");
    EXPECT_TRUE(Boxes()[1].text.startsWith(prefix)) << Boxes()[1].text.toStdString();
    EXPECT_TRUE(Boxes()[1].text.endsWith("the new calibration is used until the program ends."));
    EXPECT_EQ(Boxes()[1].caption, "Potential calibration");
    EXPECT_EQ(Boxes()[1].icon, MessageIcon::Exclamation);
    EXPECT_EQ(Calibration().ConverterZero[0], R6(0.125L));
    // As the missing directory can't be entered, the current one stays as it was.
    EXPECT_EQ(fs::canonical(fs::current_path()), fs::canonical(scratch.Path()));
    EXPECT_FALSE(fs::exists(scratch.Path() / "klos.cal"));
    EXPECT_EQ(fake.answers.viroOwner, "") << "the claim is given up all the same";
}

TEST_F(CalibrationTest, HelpOpensTheCalibrationHelpOwnedByTheDialog)
{
    Window();
    QDialog* shown = nullptr;
    Calibrate([&](CalibrationDialog& dialog) {
        shown = &dialog;
        Click(dialog, 111);
        const auto help = desktop.CallsOf(CallKind::Help);
        ASSERT_EQ(help.size(), 1u);
        EXPECT_EQ(help[0].text, "KLOSCAL.HLP");
        EXPECT_EQ(help[0].owner, shown);
        // A QDialog that is still open reports Rejected, so Help has not accepted it; the Cancel
        // below is what closes it.
        EXPECT_EQ(dialog.result(), QDialog::Rejected) << "the dialog stays open";
        Click(dialog, 2);
    });
    // The page is found from the file name without its extension, in lower case.
    EXPECT_EQ(HelpWindow::IndexPageFor("KLOSCAL.HLP"), QUrl("qrc:/help/kloscal/index.html"));
}

}  // namespace
