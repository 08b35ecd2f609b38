// The period and damping dialogs, their entries and what follows them.

#include "fake_modules.h"
#include "main_window.h"
#include "run_timing.h"
#include "scripted_desktop.h"
#include "value_dialogs.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using CallKind = ScriptedDesktop::CallKind;

Real6 R6(long double v)
{
    return *Real6::FromValue(v);
}

TEST(PeriodEntry, AcceptsTheLimitsAndRefusesEverythingOutside)
{
    const std::pair<const char*, std::optional<long double>> cases[] = {
        {"0.05", 0.05L}, {"100", 100.0L}, {"5", 5.0L}, {"  1e1", 10.0L}, {"+.5", 0.5L},
        {"0.049", std::nullopt}, {"100.01", std::nullopt}, {"0", std::nullopt},
        {"-1", std::nullopt}, {"abc", std::nullopt}, {"", std::nullopt},
        {"1 s", std::nullopt}, {"0,5", std::nullopt}, {"1e400", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        const std::optional<Real6> got = AcceptPeriodEntry(text);
        ASSERT_EQ(got.has_value(), expected.has_value());
        if (expected) {
            EXPECT_EQ(*got, R6(*expected));
        }
    }
}

TEST(DampingEntry, AcceptsWholePercentsOnly)
{
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"0", 0}, {"100", 100}, {" 50", 50}, {"+7", 7},
        {"-1", std::nullopt}, {"101", std::nullopt}, {"50.5", std::nullopt},
        {"70000", std::nullopt}, {"", std::nullopt}, {"5 ", std::nullopt},
        {"99999999999", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        const std::optional<std::int16_t> got = AcceptDampingEntry(text);
        ASSERT_EQ(got.has_value(), expected.has_value());
        if (expected) {
            EXPECT_EQ(*got, *expected);
        }
    }
}

TEST(RunTiming, IntervalAndWindowRoundHalvesToEven)
{
    EXPECT_EQ(TimerIntervalFor(R6(0.01L)), 10);
    EXPECT_EQ(TimerIntervalFor(R6(0.05L)), 50);
    EXPECT_EQ(TimerIntervalFor(R6(100.0L)), 100000);
    EXPECT_EQ(TimerIntervalFor(R6(0.0994L)), 99);
    // Periods only a damaged file holds still give a runnable interval.
    EXPECT_EQ(TimerIntervalFor(R6(0.0L)), 1);
    EXPECT_EQ(TimerIntervalFor(R6(-3.0L)), 1);
    EXPECT_EQ(TimerIntervalFor(R6(1e30L)), std::numeric_limits<int>::max());

    EXPECT_EQ(AveragingWindowFor(50, R6(1.0L)), 200);
    EXPECT_EQ(AveragingWindowFor(100, R6(10.0L)), 2000);
    EXPECT_EQ(AveragingWindowFor(100, R6(5.0L)), 2000);
    EXPECT_EQ(AveragingWindowFor(0, R6(3.0L)), 0);
    EXPECT_EQ(AveragingWindowFor(50, R6(0.01L)), 2);
    // Exact halves go to the even neighbour.
    EXPECT_EQ(AveragingWindowFor(1, R6(0.625L)), 2);
    EXPECT_EQ(AveragingWindowFor(1, R6(0.875L)), 4);
    EXPECT_EQ(AveragingWindowFor(-5, R6(1.0L)), -20);
}

class RangeDialogs : public ::testing::Test {
protected:
    FakeModules modules;
    ScriptedDesktop desktop;

    // Types each text in turn and presses OK after it; the last step presses
    // `finish` ("1" OK or "2" Cancel) unless the dialog has already closed.
    void Script(std::vector<QString> texts, const char* finish)
    {
        desktop.dialogSteps.push_back([this, texts, finish](QDialog& dialog) {
            shown = dialog.findChild<QLineEdit*>("101")->text();
            for (const QString& text : texts) {
                dialog.findChild<QLineEdit*>("101")->setText(text);
                dialog.findChild<QPushButton*>("1")->click();
                if (dialog.result() == QDialog::Accepted)
                    return;
            }
            dialog.findChild<QPushButton*>(finish)->click();
        });
    }
    QString shown;
};

TEST_F(RangeDialogs, PeriodShowsTwoDecimalsAndStaysOpenOnARefusedValue)
{
    MainWindow window(modules.Modules(), desktop);
    Script({"0.049", "1 s", "2.5"}, "1");
    window.Dispatch(304);
    EXPECT_EQ(shown, "0.01");  // the default lies below the dialog's limit
    const auto boxes = desktop.CallsOf(CallKind::MessageBox);
    ASSERT_EQ(boxes.size(), 2u);
    for (const auto& box : boxes) {
        EXPECT_EQ(box.text, "Invalid value of period");
        EXPECT_EQ(box.caption, "Measurement period");
        EXPECT_EQ(box.icon, MessageIcon::Exclamation);
        EXPECT_NE(box.owner, &window);  // owned by the dialog
    }
    EXPECT_EQ(window.Document().Header.Period, R6(2.5L));
    const ConfigRecord& config = window.Configuration().Config;
    EXPECT_EQ(config.Methods[config.CurrentMethod].Period, R6(2.5L));
}

TEST_F(RangeDialogs, CancelKeepsTheValueButStillUpdatesTheMethod)
{
    MainWindow window(modules.Modules(), desktop);
    window.Document().Header.NameText.SetText("edited");
    Script({"abc"}, "2");
    window.Dispatch(304);
    EXPECT_EQ(window.Document().Header.Period, R6(0.01L));
    const ConfigRecord& config = window.Configuration().Config;
    EXPECT_EQ(config.Methods[0].NameText.Text(), "edited");
}

TEST_F(RangeDialogs, DampingRecomputesTheWindowAtOnceWhateverTheOutcome)
{
    MainWindow window(modules.Modules(), desktop);
    window.Document().Header.Period = R6(1.0L);
    window.Acquisition().AveragingWindow = 200;  // as while paused
    Script({"101", "-1", "75"}, "1");
    window.Dispatch(303);
    EXPECT_EQ(shown, "50");
    ASSERT_EQ(desktop.CallsOf(CallKind::MessageBox).size(), 2u);
    EXPECT_EQ(desktop.CallsOf(CallKind::MessageBox)[0].text, "Invalid value of damping");
    EXPECT_EQ(desktop.CallsOf(CallKind::MessageBox)[0].caption, "Damping");
    EXPECT_EQ(window.Document().Header.Damping, 75);
    EXPECT_EQ(window.Acquisition().AveragingWindow, 300);

    window.Acquisition().AveragingWindow = 200;
    Script({}, "2");
    window.Dispatch(303);
    EXPECT_EQ(window.Document().Header.Damping, 75);
    EXPECT_EQ(window.Acquisition().AveragingWindow, 300);
}

}  // namespace
