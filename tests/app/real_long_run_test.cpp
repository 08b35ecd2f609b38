// The long-run dialogs through Qt's real widgets on the offscreen platform:
// the Stop when stable dialog typed into as an operator does, and the
// question before a long run is stopped answered with its default button and
// with No; then what the run did.

#include "acquisition/acquisition_state.h"
#include "app/command_ids.h"
#include "app/main_window.h"
#include "modal_script.h"
#include "platform/command_menu.h"
#include "platform/program_settings.h"
#include "platform/qt_desktop.h"
#include "testsupport/fake_modules.h"
#include "timer_tick.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

constexpr std::int32_t kRunStartClock = 1000;

// Replaces an entry's text by typing, with the focus in the field.
void Retype(QDialog& dialog, const char* id, const char* text)
{
    auto* edit = dialog.findChild<QLineEdit*>(QString::fromLatin1(id));
    ASSERT_NE(edit, nullptr) << id;
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QString::fromLatin1(text));
}

class RealLongRun : public ::testing::Test {
protected:
    RealLongRun()
    {
        OpenProgramSettings()->remove(QStringLiteral("LongRun"));
        modules.SetClock(kRunStartClock);
        window = std::make_unique<MainWindow>(modules.Modules(), desktop);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    ~RealLongRun() override
    {
        window.reset();
        OpenProgramSettings()->remove(QStringLiteral("LongRun"));
    }

    void TickAt(long double seconds, long double volts)
    {
        modules.answers.defaultReading = volts;
        modules.answers.repeatLastReading = false;
        TickAtClock(modules, *window, kRunStartClock + std::int32_t(std::lround(seconds * 1000)));
    }

    std::uint8_t State() { return window->Acquisition().RunState; }

    FakeModules modules;
    QtDesktop desktop;
    std::unique_ptr<MainWindow> window;
};

TEST_F(RealLongRun, TheStableStopDialogRefusesABadDriftThenTakesWhatIsTypedAndTheRunStopsWhenStable)
{
    QString refusal;
    QString refusalCaption;
    ModalScript script;
    script
        .ThenNamed("STOP_WHEN_STABLE",
                   [](QDialog& dialog) {
                       Retype(dialog, "102", "0,05");
                       dialog.findChild<QPushButton*>(QStringLiteral("1"))->click();
                   })
        .Then<QMessageBox>([&](QMessageBox& box) {
            refusal = box.text();
            refusalCaption = box.windowTitle();
            box.accept();
        })
        .ThenNamed("STOP_WHEN_STABLE", [](QDialog& dialog) {
            Retype(dialog, "102", "0.05");
            Retype(dialog, "103", "5 s");
            // Return in the field presses the default button, OK.
            QTest::keyClick(dialog.findChild<QLineEdit*>(QStringLiteral("103")), Qt::Key_Return);
        });
    window->Dispatch(CM_STOP_WHEN_STABLE);
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(refusal, "Invalid value of drift");
    EXPECT_EQ(refusalCaption, "Stop when stable");
    EXPECT_TRUE(window->Menu().IsChecked(CM_STOP_WHEN_STABLE));
    const std::unique_ptr<QSettings> store = OpenProgramSettings();
    EXPECT_EQ(store->value(QStringLiteral("LongRun/StopWhenStable")).toBool(), true);
    EXPECT_EQ(store->value(QStringLiteral("LongRun/DriftLimit")).toString(), "0.05");
    EXPECT_EQ(store->value(QStringLiteral("LongRun/StableWindow")).toString(), "5 s");

    // A run that falls at 2 mV/s until 8 s and then stays ends by 13 s.
    window->Dispatch(CM_RUN);
    long double last = 0;
    for (int i = 1; i <= 60 && State() == RUN_MEASURING; ++i) {
        last = i * 0.5L;
        TickAt(last, last < 8 ? 0.2L - 0.002L * last : 0.184L);
    }
    EXPECT_EQ(State(), RUN_IDLE);
    EXPECT_GT(last, 8.0L);
    EXPECT_LE(last, 13.0L);
    EXPECT_EQ(window->StatusCell(ID_STATUS_STATE)->text(), "   Stable");
}

TEST_F(RealLongRun, TheStopQuestionStopsWithItsDefaultButtonAndNoLetsTheRunGoOn)
{
    window->Dispatch(CM_RUN);
    // The test takes the ticks itself: the message box's own loop would run
    // the sampling timer on a clock that stands still.
    window->WindowTimer().stop();
    TickAt(70, 0.1L);

    bool defaultIsYes = false;
    QString question;
    ModalScript no;
    no.Then<QMessageBox>([&](QMessageBox& box) {
        question = box.text();
        defaultIsYes = box.defaultButton() == box.button(QMessageBox::Yes);
        box.button(QMessageBox::No)->click();
    });
    window->Dispatch(CM_STOP);
    EXPECT_TRUE(no.Finished());
    EXPECT_EQ(question, "Stop the measurement?");
    EXPECT_TRUE(defaultIsYes);
    EXPECT_EQ(State(), RUN_MEASURING);
    TickAt(70.5L, 0.1L);
    EXPECT_EQ(window->Document().Series().Count(), 2u);

    ModalScript yes;
    yes.Then<QMessageBox>([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); });
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_TRUE(yes.Finished());
    EXPECT_EQ(State(), RUN_IDLE);
    EXPECT_EQ(modules.answers.viroOwner, "");
    EXPECT_EQ(window->Document().Series().Count(), 2u);
}

}  // namespace
