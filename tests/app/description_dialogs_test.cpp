// The Description and Measuring info commands through the main window: the
// dialogs run by the Desktop, their messages, the method slot, the repaint
// and the sampling timer.

#include "app/command_ids.h"
#include "testsupport/fake_modules.h"
#include "app/main_window.h"
#include "platform/qt_desktop.h"
#include "testsupport/scripted_desktop.h"
#include "testsupport/real6_literals.h"
#include "testsupport/document_edits.h"
#include "files/configuration.h"
#include "acquisition/acquisition_state.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QPushButton>
#include <gtest/gtest.h>

#include <map>

namespace {

using CallKind = ScriptedDesktop::CallKind;

// Counts the repaints and passes each on, so the real drawing still runs. Calls made while the
// MainWindow constructor is running do not reach this override, so the count covers only what
// follows construction.
class RepaintCountingWindow : public MainWindow {
public:
    using MainWindow::MainWindow;
    int repaints = 0;
    void RepaintGraph() override
    {
        ++repaints;
        MainWindow::RepaintGraph();
    }
};

// A test prepares the header, queues a step with Script and dispatches the command; the step runs
// while the dialog is open. It fills dialogName and shown, which therefore have meaning only after
// Dispatch. The tests then compare the document's header with the current method's slot, two
// separate copies that the commands bring together under different conditions.
class DescriptionCommands : public ::testing::Test {
protected:
    // Fills the edits named by id, notes what 101..110 showed, then presses
    // `button` ("1" OK, "2" Cancel).
    void Script(std::map<int, QString> texts, const char* button)
    {
        // The step runs after Script has returned, so texts is captured by value. Only the pointer
        // of button is copied, so pass a string literal.
        desktop.dialogSteps.push_back([this, texts, button](QDialog& dialog) {
            dialogName = dialog.objectName();
            // Without this a second dialog in the same test would keep entries of the first.
            shown.clear();
            for (int id = 101; id <= 110; ++id) {
                // An id may belong to an entry field or to a plain label. An id that is neither
                // gets no entry, so comparing the whole map also checks which controls exist.
                if (auto* edit = dialog.findChild<QLineEdit*>(QString::number(id)))
                    shown[id] = edit->text();
                else if (auto* label = dialog.findChild<QLabel*>(QString::number(id)))
                    shown[id] = label->text();
            }
            // Typing comes after the reading above, so shown holds what the dialog opened with.
            // Each id given here must be an entry field, because the pointer found is used
            // unchecked.
            for (const auto& [id, text] : texts)
                dialog.findChild<QLineEdit*>(QString::number(id))->setText(text);
            dialog.findChild<QPushButton*>(button)->click();
        });
    }

    // Returns a reference into the live configuration, looked up again at each call, so it shows
    // the slot as it is after the command.
    const MeasurementHeader& Method()
    {
        const ConfigRecord& config = window.Configuration().Config();
        return config.Methods[config.CurrentMethod];
    }

    std::vector<ScriptedDesktop::Call> Boxes() const { return desktop.CallsOf(CallKind::MessageBox); }

    FakeModules modules;
    ScriptedDesktop desktop;
    RepaintCountingWindow window{modules.Modules(), desktop};
    QString dialogName;
    std::map<int, QString> shown;
};

TEST_F(DescriptionCommands, DescriptionOkStoresTheLinesInTheHeaderAndTheMethod)
{
    SetUpHeader(window.Document(), [&](MeasurementHeader& header) { header.DateText.SetText("1997.03.05"); });
    // 70 characters are typed but the name keeps the first 63. Id 103 is the name, 104 the
    // operator and 110 the last note line checked, NoteLines[5].
    Script({{103, QString(70, QChar('x'))}, {104, "Kowalski"}, {110, "last note"}}, "1");
    window.Dispatch(CM_DESCRIPTION);

    EXPECT_EQ(dialogName, "DESCRIPTION_0");
    EXPECT_EQ(shown[101], "1997.03.05");
    const MeasurementHeader& header = window.Document().Header();
    EXPECT_EQ(header.NameText.Text(), std::string(63, 'x'));
    EXPECT_EQ(header.OperatorText.Text(), "Kowalski");
    EXPECT_EQ(header.NoteLines[5].Text(), "last note");
    EXPECT_EQ(header.DateText.Text(), "1997.03.05");
    EXPECT_EQ(Method().NameText.Text(), std::string(63, 'x'));
    EXPECT_EQ(window.repaints, 1);
    // Changed description lines alone do not mark the document as modified.
    EXPECT_FALSE(window.Document().Modified());
}

TEST_F(DescriptionCommands, DescriptionCancelKeepsTheLinesButRewritesTheMethodAndRepaints)
{
    // Only the document's header is set here, not the method slot. Finding "kept" in the slot
    // later proves that the command copied the header there even though the dialog was cancelled.
    SetUpHeader(window.Document(), [&](MeasurementHeader& header) { header.NameText.SetText("kept"); });
    Script({{103, "typed"}}, "2");
    window.Dispatch(CM_DESCRIPTION);

    EXPECT_EQ(window.Document().Header().NameText.Text(), "kept");
    EXPECT_EQ(Method().NameText.Text(), "kept");
    EXPECT_EQ(window.repaints, 1);
}

TEST_F(DescriptionCommands, DescriptionRefusesACharacterTheHeaderCannotHoldAndKeepsTheDialogOpen)
{
    SetUpHeader(window.Document(), [&](MeasurementHeader& header) { header.NameText.SetText("kept"); });
    bool openAfterRefusal = false;
    // Queued by hand instead of through Script, because this dialog needs OK pressed twice with
    // checks in between.
    desktop.dialogSteps.push_back([&](QDialog& dialog) {
        // The visibility check below means something only for a dialog that has been shown.
        dialog.show();
        // Of these characters only ř has no place in Windows-1252; á, the en dash and the degree
        // sign have one.
        dialog.findChild<QLineEdit*>("103")->setText("Dvořák – 25 °C");
        dialog.findChild<QPushButton*>("1")->click();
        openAfterRefusal = dialog.isVisible() && dialog.result() != QDialog::Accepted;
        EXPECT_EQ(window.Document().Header().NameText.Text(), "kept");
        // Mended, the same dialog takes it.
        dialog.findChild<QLineEdit*>("103")->setText("Dvorak – 25 °C");
        dialog.findChild<QPushButton*>("1")->click();
    });
    window.Dispatch(CM_DESCRIPTION);

    EXPECT_TRUE(openAfterRefusal);
    // One box in all: the refusal gave it, and the mended text was taken without another.
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].caption, "Measurement description");
    EXPECT_TRUE(Boxes()[0].text.contains("\"ř\"")) << Boxes()[0].text.toStdString();
    // The en dash is stored as byte 0x96 and the degree sign as 0xB0. The literal is split before
    // C because C is a hex digit and would otherwise be read as part of the escape.
    EXPECT_EQ(window.Document().Header().NameText.Text(), "Dvorak \x96 25 \xB0" "C");
    EXPECT_EQ(Method().NameText.Text(), "Dvorak \x96 25 \xB0" "C");
}

// The same through the toolkit's own dialog loop and message box.
TEST(DescriptionOnTheDesktop, TheRealMessageBoxNamesTheCharacterAndTheDialogStaysOpen)
{
    FakeModules modules;
    QtDesktop desktop;
    MainWindow window{modules.Modules(), desktop};
    SetUpHeader(window.Document(), [&](MeasurementHeader& header) { header.NameText.SetText("kept"); });

    QPointer<QDialog> dialog;
    QString boxTitle, boxText;
    QMessageBox::Icon boxIcon = QMessageBox::NoIcon;
    bool openAfterBox = false;
    std::string nameWhileRefused;
    // Whatever happens, nothing stays modal for long: a stuck test rejects it.
    QTimer fallback;
    // The timer repeats, so it can close a stuck message box at one timeout and the dialog beneath
    // it at the next.
    QObject::connect(&fallback, &QTimer::timeout, [] {
        if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            modal->reject();
    });
    fallback.start(5000);

    // Posted before Dispatch, which blocks in the dialog's own event loop; that loop then runs
    // this step. The locals captured by reference outlive it because Dispatch returns only after
    // the dialog has closed.
    QTimer::singleShot(0, [&] {
        dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || dialog->objectName() != "DESCRIPTION_0")
            return;
        dialog->findChild<QLineEdit*>("103")->setText("Dvořák – 25 °C");
        // Must be posted before OK is clicked, since the click does not return while the message
        // box is open. The box's event loop runs this inner step.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            boxTitle = box->windowTitle();
            boxText = box->text();
            boxIcon = box->icon();
            // Read while the box is still up, to show that the refused text had not reached the
            // header even for a moment.
            nameWhileRefused = window.Document().Header().NameText.Text();
            box->button(QMessageBox::Ok)->click();
        });
        dialog->findChild<QPushButton*>("1")->click();  // returns once the box is closed
        openAfterBox = dialog->isVisible();
        dialog->findChild<QLineEdit*>("103")->setText("Dvorak – 25 °C");
        dialog->findChild<QPushButton*>("1")->click();
    });
    window.Dispatch(CM_DESCRIPTION);

    EXPECT_EQ(boxTitle, "Measurement description");
    EXPECT_TRUE(boxText.startsWith("Invalid character \"ř\"")) << boxText.toStdString();
    EXPECT_EQ(boxIcon, QMessageBox::Warning);
    EXPECT_TRUE(openAfterBox);
    EXPECT_EQ(nameWhileRefused, "kept");
    EXPECT_EQ(window.Document().Header().NameText.Text(), "Dvorak \x96 25 \xB0" "C");
}

TEST_F(DescriptionCommands, MeasuringInfoCancelChangesNothing)
{
    // Not yet in the method slot.
    SetUpHeader(window.Document(), [](MeasurementHeader& header) { header.Damping = 70; });
    // A marker value: if the command recomputed the window, 999 would be gone.
    window.Acquisition().AveragingWindow = 999;
    Script({{105, "20"}, {106, "5"}}, "2");
    window.Dispatch(CM_MEASURING_INFO);

    EXPECT_EQ(dialogName, "PARAMETERS");
    EXPECT_EQ(window.Document().Header().Damping, 70);
    // Unlike Description, a cancelled Measuring info does not copy the header to the method: the
    // slot keeps 50 while the header has 70.
    EXPECT_EQ(Method().Damping, 50);
    EXPECT_EQ(window.Acquisition().AveragingWindow, 999);
    EXPECT_EQ(window.repaints, 0);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(DescriptionCommands, MeasuringInfoUnchangedRefusesTheDefaultPeriodAndRecomputesTheWindow)
{
    // The two answers of the fake module come back in the dialog as ids 107 and 108.
    modules.answers.rangeNameFor = "range for 1.2 V";
    modules.answers.inputNames[2] = "Potential";
    window.Acquisition().AveragingWindow = 999;
    SetUpHeader(window.Document(),
                [](MeasurementHeader& header) { header.NameText.SetText("to the method"); });
    // No field is typed, so OK hands back the values that the dialog itself filled in.
    Script({}, "1");
    window.Dispatch(CM_MEASURING_INFO);

    EXPECT_EQ(shown, (std::map<int, QString>{{101, "0"}, {102, "100 s"}, {103, "-1"}, {104, "1 V"},
                                             {105, "50"}, {106, "0.01"}, {107, "range for 1.2 V"},
                                             {108, "Potential"}}));
    const auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Invalid value of period");
    EXPECT_EQ(boxes[0].caption, "Quorvane");
    EXPECT_EQ(boxes[0].owner, &window);
    EXPECT_EQ(boxes[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(boxes[0].buttons, MessageButtons::Ok);
    // The refusal concerns the period alone: the header keeps 0.01, yet the averaging window is
    // recomputed, the header goes to the method slot and the graph is repainted once.
    EXPECT_EQ(window.Document().Header().Period, R6(0.01L));
    EXPECT_EQ(window.Acquisition().AveragingWindow, 2);
    EXPECT_EQ(Method().NameText.Text(), "to the method");
    EXPECT_EQ(window.repaints, 1);
    EXPECT_FALSE(window.WindowTimer().isActive());
}

TEST_F(DescriptionCommands, MeasuringInfoShowsEachRefusalAfterTheDialogInFieldOrder)
{
    // 0.052 is shown as 0.05. Finding exactly 0.052 at the end proves that the refused entry left
    // the stored value alone, and that the rounded display was not written back.
    SetUpHeader(window.Document(), [&](MeasurementHeader& header) { header.Period = R6(0.052L); });
    Script({{102, "0 s"}, {104, "1"}, {105, "100.1"}, {106, "101"}}, "1");
    window.Dispatch(CM_MEASURING_INFO);

    EXPECT_EQ(shown[106], "0.05");
    // One dialog and four message boxes make at least five calls, and the dialog has to be the
    // first of them.
    ASSERT_GE(desktop.calls.size(), 5u);
    EXPECT_EQ(desktop.calls[0].kind, CallKind::Dialog);
    const auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(boxes[0].text, "Invalid value of time");
    EXPECT_EQ(boxes[1].text, "Invalid value of potential");
    EXPECT_EQ(boxes[2].text, "Invalid value of damping");
    EXPECT_EQ(boxes[3].text, "Invalid value of period");
    const MeasurementHeader& header = window.Document().Header();
    EXPECT_EQ(header.TimeMaxText.Text(), "100 s");
    EXPECT_EQ(header.PotentialMaxText.Text(), "1 V");
    EXPECT_EQ(header.Damping, 50);
    EXPECT_EQ(header.Period, R6(0.052L));
}

TEST_F(DescriptionCommands, MeasuringInfoAppliesTheValidFieldsBesideARefusedOne)
{
    SetUpHeader(window.Document(), [&](MeasurementHeader& header) { header.Period = R6(1.0L); });
    // The time limits 10 and "10 s" are equal and are refused as a pair with one message, so the
    // lower limit stays "0" too. The potential limits, the damping and the period go through.
    Script({{101, "10"}, {102, "10 s"}, {103, "-500 mV"}, {104, "2 V"}, {105, "75"}, {106, "0.05"}}, "1");
    window.Dispatch(CM_MEASURING_INFO);

    const auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Invalid value of time");
    const MeasurementHeader& header = window.Document().Header();
    EXPECT_EQ(header.TimeMinText.Text(), "0");
    EXPECT_EQ(header.PotentialMinText.Text(), "-500 mV");
    EXPECT_EQ(header.PotentialMaxText.Text(), "2 V");
    // The limits are now -0.5 V and 2 V; 2.0 is the larger magnitude.
    EXPECT_EQ(window.Document().PotentialAxis().MaxAbs, R6(2.0L));
    EXPECT_EQ(header.Damping, 75);
    EXPECT_EQ(window.Acquisition().AveragingWindow, 300);  // with the period before the dialog
    // The period is not stored as typed: 0.05 becomes 0.055, and the method slot receives the same
    // adjusted value.
    EXPECT_EQ(header.Period, R6(0.055L));
    EXPECT_EQ(Method().Period, R6(0.055L));
    EXPECT_EQ(Method().PotentialMaxText.Text(), "2 V");
}

TEST_F(DescriptionCommands, ANewPeriodRestartsTheTimerOnlyWhileMeasuring)
{
    SetUpHeader(window.Document(), [&](MeasurementHeader& header) { header.Period = R6(1.0L); });
    window.Dispatch(CM_RUN);
    ASSERT_EQ(window.Acquisition().RunState, RUN_MEASURING);
    // The interval is in milliseconds: a period of 1.0 s gives 1000, and the 0.2 s typed next
    // gives 200.
    ASSERT_EQ(window.WindowTimer().interval(), 1000);

    Script({{106, "0.2"}}, "1");
    window.Dispatch(CM_MEASURING_INFO);
    EXPECT_TRUE(window.WindowTimer().isActive());
    EXPECT_EQ(window.WindowTimer().interval(), 200);

    window.Dispatch(CM_PAUSE);
    ASSERT_EQ(window.Acquisition().RunState, RUN_PAUSED);
    Script({{106, "2"}}, "1");
    window.Dispatch(CM_MEASURING_INFO);
    // While paused the timer has its own interval of 300 ms. The new period is stored in the
    // header, but the running timer is not changed.
    EXPECT_EQ(window.WindowTimer().interval(), 300);  // the pause interval stays
    EXPECT_EQ(window.Document().Header().Period, R6(2.0L));

    window.Dispatch(CM_STOP);
    Script({{106, "5"}}, "1");
    window.Dispatch(CM_MEASURING_INFO);
    // After a stop, accepting a new period must not set the timer going again.
    EXPECT_FALSE(window.WindowTimer().isActive());
}

}  // namespace
