// The period and damping dialogs, their entries and what follows them.

#include "testsupport/fake_modules.h"
#include "app/main_window.h"
#include "testsupport/scripted_desktop.h"
#include "acquisition/value_dialogs.h"
#include "testsupport/real6_literals.h"
#include "testsupport/document_edits.h"
#include "files/configuration.h"
#include "acquisition/acquisition_state.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using CallKind = ScriptedDesktop::CallKind;

// The tests queue a typing script, dispatch the menu command that opens the dialog, and then check
// the header, the current method and the averaging window. Refused entries show up as message
// boxes recorded by the desktop, while the dialog stays open for the next text.
class RangeDialogs : public ::testing::Test {
protected:
    FakeModules modules;
    ScriptedDesktop desktop;

    // Types each text in turn and presses OK after it; the last step presses
    // `finish` ("1" OK or "2" Cancel) unless the dialog has already closed.
    void Script(std::vector<QString> texts, const char* finish)
    {
        // Texts and finish are captured by value, because the step runs after Script has returned.
        desktop.dialogSteps.push_back([this, texts, finish](QDialog& dialog) {
            // Read before anything is typed, so it holds the dialog's own initial text.
            shown = dialog.findChild<QLineEdit*>("101")->text();
            for (const QString& text : texts) {
                dialog.findChild<QLineEdit*>("101")->setText(text);
                dialog.findChild<QPushButton*>("1")->click();
                // An accepted text ends the script here, so that finish is not pressed on a closed
                // dialog.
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
    // 0.049 is too small and "1 s" is not a plain number, which makes two messages; 2.5 is
    // accepted and closes the dialog.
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
    EXPECT_EQ(window.Document().Header().Period, R6(2.5L));
    const ConfigRecord& config = window.Configuration().Config();
    EXPECT_EQ(config.Methods[config.CurrentMethod].Period, R6(2.5L));
}

// The header goes to the method after Cancel too. The edited name shows this, as the period itself
// has not changed.
TEST_F(RangeDialogs, CancelKeepsTheValueButStillUpdatesTheMethod)
{
    MainWindow window(modules.Modules(), desktop);
    SetUpHeader(window.Document(), [&](MeasurementHeader& header) { header.NameText.SetText("edited"); });
    Script({"abc"}, "2");
    window.Dispatch(304);
    EXPECT_EQ(window.Document().Header().Period, R6(0.01L));
    const ConfigRecord& config = window.Configuration().Config();
    EXPECT_EQ(config.Methods[0].NameText.Text(), "edited");
}

TEST_F(RangeDialogs, DampingRecomputesTheWindowAtOnceWhateverTheOutcome)
{
    MainWindow window(modules.Modules(), desktop);
    SetUpHeader(window.Document(), [&](MeasurementHeader& header) { header.Period = R6(1.0L); });
    // Differs from the 300 expected below, so a skipped recomputation would show.
    window.Acquisition().AveragingWindow = 200;  // as while paused
    // 101 and -1 miss the range on either side, and 75 is accepted.
    Script({"101", "-1", "75"}, "1");
    window.Dispatch(303);
    EXPECT_EQ(shown, "50");
    ASSERT_EQ(desktop.CallsOf(CallKind::MessageBox).size(), 2u);
    EXPECT_EQ(desktop.CallsOf(CallKind::MessageBox)[0].text, "Invalid value of damping");
    EXPECT_EQ(desktop.CallsOf(CallKind::MessageBox)[0].caption, "Damping");
    EXPECT_EQ(window.Document().Header().Damping, 75);
    EXPECT_EQ(window.Acquisition().AveragingWindow, 300);

    window.Acquisition().AveragingWindow = 200;
    // With no texts the script goes straight to Cancel. The damping stays 75, yet the window is
    // computed again from the stored values, giving 300.
    Script({}, "2");
    window.Dispatch(303);
    EXPECT_EQ(window.Document().Header().Damping, 75);
    EXPECT_EQ(window.Acquisition().AveragingWindow, 300);
}

}  // namespace
