// The instrument in the window: Setup, Instrument... (through the scripted
// desktop and through the real dialog), and a run, the menu and the module
// test on the SCPI simulator.

#include "app/command_ids.h"
#include "app/instrument_setting.h"
#include "app/main_window.h"
#include "acquisition/acquisition_state.h"
#include "files/configuration.h"
#include "instrument/module_set_for_url.h"
#include "platform/command_menu.h"
#include "platform/qt_desktop.h"
#include "testsupport/fake_modules.h"
#include "testsupport/scpi_simulator.h"
#include "testsupport/scripted_desktop.h"
#include "modal_script.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using CallKind = ScriptedDesktop::CallKind;

// The URL of a simulator that has closed again: nothing answers there.
std::string UrlOfAClosedInstrument()
{
    // The returned string is made before the simulator is destroyed, so the URL is asked of a live
    // one and has no server behind it once the caller holds it.
    ScpiSimulator gone;
    return gone.Url();
}

// Fixture for the Instrument dialog with scripted input. The stored URL outlives a single test, so
// it is set to "sim" both before and after each one. The window is built in the test itself,
// because a test may have to store another URL first.
class InstrumentCommand : public ::testing::Test {
protected:
    InstrumentCommand() { StoreInstrumentUrl("sim"); }
    ~InstrumentCommand() override { StoreInstrumentUrl("sim"); }

    // Types each URL and presses OK after it; Cancel when still open.
    void Script(std::vector<QString> texts)
    {
        // The step runs later, inside Dispatch, when Script has returned; it therefore holds its
        // own copy of the texts.
        desktop.dialogSteps.push_back([this, texts](QDialog& dialog) {
            // Both labels are read before anything is typed, so they show what the dialog opened
            // with.
            shown = dialog.findChild<QLineEdit*>("101")->text();
            inUse = dialog.findChild<QLabel*>("102")->text();
            for (const QString& text : texts) {
                dialog.findChild<QLineEdit*>("101")->setText(text);
                dialog.findChild<QPushButton*>("1")->click();
                // A refused URL leaves the dialog open and the loop goes on to the next text; an
                // accepted one has closed it, so Cancel must not be pressed any more.
                if (dialog.result() == QDialog::Accepted)
                    return;
            }
            // Reached with an empty list or when every text was refused.
            dialog.findChild<QPushButton*>("2")->click();
        });
    }

    FakeModules modules;
    ScriptedDesktop desktop;
    QString shown;
    QString inUse;
};

TEST_F(InstrumentCommand, StoresAnAcceptedUrlAndRefusesABadOneWithTheDialogOpen)
{
    MainWindow window(modules.Modules(), desktop);
    // An unknown scheme, a port above 65535 and a good URL: two refusals, then the dialog closes
    // with OK.
    Script({"nonsense://x", "tcp://host:70000", "TCP://lab-dmm:5025"});
    window.Dispatch(CM_INSTRUMENT);
    EXPECT_EQ(shown, "sim");
    EXPECT_TRUE(inUse.contains("sim")) << inUse.toStdString();
    EXPECT_TRUE(inUse.contains("next start")) << inUse.toStdString();
    const auto boxes = desktop.CallsOf(CallKind::MessageBox);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_TRUE(boxes[0].text.contains("nonsense://x")) << boxes[0].text.toStdString();
    EXPECT_TRUE(boxes[1].text.contains("65535")) << boxes[1].text.toStdString();
    for (const auto& box : boxes) {
        EXPECT_EQ(box.caption, "Instrument");
        EXPECT_EQ(box.icon, MessageIcon::Exclamation);
        EXPECT_TRUE(box.text.contains("tcp://HOST[:PORT]"));
        // The dialog is still open while its refusal shows, so the message must not be owned by
        // the main window.
        EXPECT_NE(box.owner, &window);
    }
    // The URL is stored in a settled form: the scheme in small letters and port 5025 left out.
    // Another port is kept, as the test with 5026 shows.
    EXPECT_EQ(StoredInstrumentUrl(), "tcp://lab-dmm");
    // The stored choice is not written into verdanix.ini: Config write has
    // no part in it, and the next dialog shows it.
    Script({});
    window.Dispatch(CM_INSTRUMENT);
    EXPECT_EQ(shown, "tcp://lab-dmm");
}

TEST_F(InstrumentCommand, CancelKeepsTheStoredInstrument)
{
    StoreInstrumentUrl("serial:/dev/ttyUSB0");
    MainWindow window(modules.Modules(), desktop);
    // One refused URL, then Cancel: neither may touch the stored choice.
    Script({"nonsense://x"});
    window.Dispatch(CM_INSTRUMENT);
    EXPECT_EQ(StoredInstrumentUrl(), "serial:/dev/ttyUSB0");
}

TEST(InstrumentSetting, TheCommandLineOverridesTheStoredUrlWithoutStoringIt)
{
    StoreInstrumentUrl("tcp://stored");
    // A URL from the command line wins for this start only; without one the stored URL is used.
    EXPECT_EQ(InstrumentUrlForStart(std::string("usbtmc:/dev/usbtmc0")), "usbtmc:/dev/usbtmc0");
    EXPECT_EQ(StoredInstrumentUrl(), "tcp://stored");
    EXPECT_EQ(InstrumentUrlForStart(std::nullopt), "tcp://stored");
    // This test has no fixture to restore the setting, so it does so itself.
    StoreInstrumentUrl("sim");
}

TEST(RealInstrumentDialog, TheTypedUrlIsStoredAfterARefusedOne)
{
    StoreInstrumentUrl("sim");
    FakeModules modules;
    QtDesktop desktop;
    MainWindow window(modules.Modules(), desktop);
    // Makes a step that types as a user would. The pointer is copied into the step, which is sound
    // for string literals because they last as long as the program.
    auto typeAndOk = [](const char* url) {
        return [url](QDialog& dialog) {
            auto* edit = dialog.findChild<QLineEdit*>("101");
            edit->setFocus();
            // With everything selected the typed keys replace the URL shown; otherwise they would
            // be added to it.
            edit->selectAll();
            QTest::keyClicks(edit, QString::fromLatin1(url));
            dialog.findChild<QPushButton*>("1")->click();
        };
    };
    QString refusal;
    ModalScript script;
    // The steps must be in place before Dispatch, which does not return while the real dialog is
    // open. They run in order: the dialog with a URL that lacks a host, the refusal, then the
    // dialog again with a good URL.
    script.ThenNamed("INSTRUMENT", typeAndOk("tcp://"))
        .Then<QMessageBox>([&refusal](QMessageBox& box) {
            refusal = box.text();
            box.accept();
        })
        .ThenNamed("INSTRUMENT", [&](QDialog& dialog) { typeAndOk("tcp://127.0.0.1:5026")(dialog); });
    window.Dispatch(CM_INSTRUMENT);
    EXPECT_TRUE(script.Finished());
    EXPECT_TRUE(refusal.contains("names no host")) << refusal.toStdString();
    EXPECT_EQ(StoredInstrumentUrl(), "tcp://127.0.0.1:5026");
    StoreInstrumentUrl("sim");
}

// Fixture that joins a real module set to the simulator through its URL. The set is declared after
// the simulator and so is destroyed before it; each test's window is local and goes before both.
class InstrumentWindow : public ::testing::Test {
protected:
    InstrumentWindow()
    {
        // Set before the module set is made, so that the delay holds for all its exchanges.
        simulator.replyDelayMs = 2;
        set = ModuleSetForUrl(simulator.Url());
    }

    ScpiSimulator simulator;
    std::unique_ptr<OwnedModuleSet> set;
    ScriptedDesktop desktop;
};

TEST_F(InstrumentWindow, ARunStoresTheServedReadingsAndOffersNoElectrodeItems)
{
    MainWindow window(set->Modules(), desktop);
    for (int id : {CM_ELECTRODES_2, CM_ELECTRODES_3, CM_ELECTRODES_4})
        EXPECT_EQ(window.Menu().Action(id), nullptr) << id;
    // Without damping each stored potential must be the reading itself, which lets the test
    // compare them one by one.
    window.Document().EditHeader([](MeasurementHeader& header) { header.Damping = 0; });
    window.Dispatch(CM_RUN);
    ASSERT_EQ(window.Acquisition().RunState, RUN_MEASURING);
    // The ticks are given by hand and each takes one reading: five ticks, five readings served,
    // five samples stored.
    for (int i = 0; i < 5; ++i)
        window.OnTimerTick();
    window.Dispatch(CM_STOP);
    const std::vector<double> served = simulator.Served();
    ASSERT_EQ(window.Document().Series().Count(), 5u);
    ASSERT_EQ(served.size(), 5u);
    // The served double goes through the conversion to Real6 first, so the comparison can be exact
    // and needs no tolerance.
    for (std::size_t i = 0; i < served.size(); ++i)
        EXPECT_EQ(window.Document().Series().At(i).Potential, Real6::Saturated(served[i])) << i;
    EXPECT_TRUE(desktop.CallsOf(CallKind::MessageBox).empty());
}

TEST_F(InstrumentWindow, ALostLinkPausesTheRunWithOneMessageNamingTheInstrument)
{
    MainWindow window(set->Modules(), desktop);
    window.Document().EditHeader([](MeasurementHeader& header) { header.Damping = 0; });
    window.Dispatch(CM_RUN);
    window.OnTimerTick();
    window.OnTimerTick();
    // Two good samples are stored by now. The two ticks that follow must add none, and must give
    // one message between them, not one each.
    simulator.SendGarbage("ERR");
    window.OnTimerTick();
    window.OnTimerTick();
    EXPECT_EQ(window.Acquisition().RunState, RUN_PAUSED);
    EXPECT_EQ(window.StatusCell(901)->text(), "   Pause");
    EXPECT_EQ(window.Document().Series().Count(), 2u);
    const auto boxes = desktop.CallsOf(CallKind::MessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Quorvane");
    EXPECT_TRUE(boxes[0].text.contains(QString::fromStdString(simulator.Url()))) << boxes[0].text.toStdString();
    EXPECT_TRUE(boxes[0].text.contains("\"ERR\"")) << boxes[0].text.toStdString();
    // A paused run has not ended; Stop ends it before the window is destroyed.
    window.Dispatch(CM_STOP);
}

TEST_F(InstrumentWindow, ModuleInfoShowsTheIdentificationTheUrlTheStateAndTheReadingTime)
{
    MainWindow window(set->Modules(), desktop);
    window.Document().EditHeader([](MeasurementHeader& header) { header.Damping = 0; });
    window.Dispatch(CM_RUN);
    // One reading is taken so that the dialog has a time per reading to show.
    window.OnTimerTick();
    QStringList texts;
    // Runs inside the Dispatch of CM_MODULE_INFO, while the measuring run is still going on.
    desktop.dialogSteps.push_back([&texts](QDialog& dialog) {
        QTest::qWait(500);  // the first refresh comes after 400 ms
        // The label with number id lands at index id - 101, so texts[8] is label 109, the URL.
        for (int id = 101; id <= 112; ++id)
            texts << dialog.findChild<QLabel*>(QString::number(id))->text();
        dialog.accept();
    });
    window.Dispatch(CM_MODULE_INFO);
    window.Dispatch(CM_STOP);
    // An ASSERT, because the indexing below needs all twelve texts.
    ASSERT_EQ(texts.size(), 12);
    // The first 20 characters of the identification: 18 up to the second comma, then "00". Label
    // 110 shows it in full.
    EXPECT_EQ(texts[0], "QUORVANE,SCPI-DMM,00");  // cut to 20 as every module text
    EXPECT_EQ(texts[1], "OK");
    EXPECT_EQ(texts[8], QString::fromStdString(simulator.Url()));
    EXPECT_EQ(texts[9], "QUORVANE,SCPI-DMM,0001,1.0");
    EXPECT_EQ(texts[10], "OK");
    EXPECT_TRUE(texts[11].endsWith("ms per reading")) << texts[11].toStdString();
}

TEST(UnreachableInstrument, TheWindowStartsAndRunSaysTheSystemIsNotReady)
{
    // A module set is made even when nothing answers at the URL, and the window can be built on
    // it.
    const auto set = ModuleSetForUrl(UrlOfAClosedInstrument());
    ScriptedDesktop desktop;
    MainWindow window(set->Modules(), desktop);
    window.Dispatch(CM_RUN);
    EXPECT_EQ(window.Acquisition().RunState, RUN_IDLE);
    // The calls are counted from the window's construction on, so this one message also shows that
    // starting gave none.
    const auto boxes = desktop.CallsOf(CallKind::MessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "System not ready");
}

// Fixture for the calibration dialog on a meter whose readings are known beforehand, so that the
// mean can be foretold. As in InstrumentWindow, the set is destroyed before the simulator it talks
// to.
class InstrumentCalibration : public ::testing::Test {
protected:
    InstrumentCalibration()
    {
        simulator.WithModel([](ScpiInstrumentModel& model) {
            // Readings alternate between 0.0010 for even n and 0.0012 for odd n; any even number
            // of them in a row has the mean 0.0011.
            model.reading = [](std::size_t n) { return n % 2 ? 0.0012 : 0.0010; };
        });
        set = ModuleSetForUrl(simulator.Url());
    }

    // Execute in Zero mode with the real potential 0; what the zero edit then shows.
    QString ExecuteZero(MainWindow& window)
    {
        QString zero;
        // The step writes to the local variable by reference; this works because Dispatch below
        // runs it before it returns.
        desktop.dialogSteps.push_back([&zero](QDialog& dialog) {
            dialog.findChild<QPushButton*>("110")->click();
            zero = dialog.findChild<QLineEdit*>("107")->text();
            dialog.findChild<QPushButton*>("2")->click();
        });
        window.Dispatch(CM_CALIBRATION);
        return zero;
    }

    ScpiSimulator simulator;
    std::unique_ptr<OwnedModuleSet> set;
    ScriptedDesktop desktop;
};

TEST_F(InstrumentCalibration, ZeroModeTakesTheMeanOfTheMetersReadingsOfTheShortedInput)
{
    MainWindow window(set->Modules(), desktop);
    // 1000 readings of 0.0010 and 1000 of 0.0012 add up to 2.2; divided by 2000 that is 0.0011,
    // shown with six decimals.
    EXPECT_EQ(ExecuteZero(window), "0.001100");
    // An exact count, so a reading taken outside Execute, for instance while the window starts,
    // would fail here.
    EXPECT_EQ(simulator.Served().size(), 2000u);
    EXPECT_TRUE(desktop.CallsOf(CallKind::MessageBox).empty());
}

TEST_F(InstrumentCalibration, ALostLinkDuringExecuteChangesNothingAndSaysWhy)
{
    // The bad reply is set up before the window exists, yet the only message expected is the
    // calibration's own.
    simulator.SendGarbage("OVLD");
    MainWindow window(set->Modules(), desktop);
    // No mean comes about, so the edit keeps the zero it had.
    EXPECT_EQ(ExecuteZero(window), "0.000000");
    const auto boxes = desktop.CallsOf(CallKind::MessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Potential calibration");
    EXPECT_TRUE(boxes[0].text.contains("\"OVLD\"")) << boxes[0].text.toStdString();
}

TEST_F(InstrumentCalibration, TheDialogAsksTheOperatorForTheConnectionOfEachMode)
{
    MainWindow window(set->Modules(), desktop);
    QStringList steps;
    desktop.dialogSteps.push_back([&steps](QDialog& dialog) {
        auto* step = dialog.findChild<QLabel*>("112");
        // A failure here leaves only the step, not the test; the list then stays empty and the
        // check of its size below stops the test.
        ASSERT_NE(step, nullptr);
        steps << step->text();
        dialog.findChild<QRadioButton*>("102")->click();  // Range, 100 mV: 80 mV
        // Read after the click, since choosing the mode changes both the operator's line and the
        // real potential.
        steps << step->text() << dialog.findChild<QLineEdit*>("103")->text();
        dialog.findChild<QPushButton*>("2")->click();
    });
    window.Dispatch(CM_CALIBRATION);
    ASSERT_EQ(steps.size(), 3);
    EXPECT_TRUE(steps[0].contains("Short the instrument's input")) << steps[0].toStdString();
    EXPECT_TRUE(steps[1].contains("reference of about 80 mV")) << steps[1].toStdString();
    EXPECT_EQ(steps[2], "80");
}

TEST(SimulatedCalibration, TheDialogHasNoOperatorLineWithTheModules)
{
    FakeModules modules;
    ScriptedDesktop desktop;
    MainWindow window(modules.Modules(), desktop);
    // Starts as true so that the test fails if the dialog step never runs.
    bool hasLine = true;
    desktop.dialogSteps.push_back([&hasLine](QDialog& dialog) {
        hasLine = dialog.findChild<QLabel*>("112") != nullptr;
        dialog.reject();
    });
    window.Dispatch(CM_CALIBRATION);
    EXPECT_FALSE(hasLine);
}

TEST(UnreachableInstrument, ModuleInfoSaysWhyItIsNotReady)
{
    // Kept to compare with the URL that the dialog shows.
    const std::string url = UrlOfAClosedInstrument();
    const auto set = ModuleSetForUrl(url);
    ScriptedDesktop desktop;
    MainWindow window(set->Modules(), desktop);
    QStringList texts;
    desktop.dialogSteps.push_back([&texts](QDialog& dialog) {
        // The labels are filled by the dialog's timed refresh, so they are read only after the
        // first one is due.
        QTest::qWait(500);
        // The state, the URL and the reason, on the same labels that show "OK", the URL and "OK"
        // for an instrument that answers.
        for (int id : {102, 109, 111})
            texts << dialog.findChild<QLabel*>(QString::number(id))->text();
        dialog.accept();
    });
    window.Dispatch(CM_MODULE_INFO);
    ASSERT_EQ(texts.size(), 3);
    EXPECT_EQ(texts[0], "not ready");
    EXPECT_EQ(texts[1], QString::fromStdString(url));
    EXPECT_TRUE(texts[2].startsWith("cannot be reached")) << texts[2].toStdString();
}

}  // namespace
