// Every menu item, push button and accelerator key reaches its own handler:
// each sends its id to Dispatch, and the command table routes the id to the
// handler.

#include "app/command_ids.h"
#include "platform/command_menu.h"
#include "testsupport/fake_modules.h"
#include "recording_main_window.h"
#include "testsupport/scripted_desktop.h"
#include "files/configuration.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The handler text includes any argument the table passes on, so 401 and 402 share a method but
// differ as "SelectElectrodes(2)" and "SelectElectrodes(3)".
struct Route {
    int id;
    const char* handler;
};

// GoogleTest builds a new fixture for each test, so calls noted by the fakes don't carry over.
// Windows are locals of the test bodies and so are destroyed before the fakes they refer to.
class CommandRouting : public ::testing::Test {
protected:
    FakeModules modules;
    ScriptedDesktop desktop;
};

TEST_F(CommandRouting, EveryMenuItemReachesItsHandler)
{
    const Route routes[] = {
        {101, "FileNew"}, {102, "FileOpen"}, {103, "FileSave"}, {104, "FileSaveAs"},
        {105, "PageSetup"}, {106, "PrintReport"}, {107, "WriteConfig"}, {108, "ExitProgram"},
        {201, "Run"}, {202, "Pause"}, {203, "StopCommand"}, {204, "MeasuringInfo"},
        {205, "EditDescription"}, {301, "EditTimeAxis"}, {302, "EditPotentialAxis"},
        {303, "EditDamping"}, {304, "EditPeriod"}, {401, "SelectElectrodes(2)"},
        {402, "SelectElectrodes(3)"}, {403, "SelectElectrodes(4)"},
        {404, "ToggleStopAtMaxTime"}, {405, "ToggleSlopeAnalysis"}, {1031, "ToggleFollowRun"},
        {1032, "EditStableStop"}, {1033, "ToggleAskBeforeStop"}, {501, "InsertMethod"},
        {502, "DeleteMethod"}, {519, "SelectMethod(0)"}, {601, "CalibratePotential"},
        {602, "SelectConverterInput"}, {603, "EditGraphSettings"}, {701, "HelpIndex"},
        {702, "ModuleInfo"}, {703, "About"}, {1001, "ChooseInstrument"}, {1011, "ExportCsv"},
        {1021, "ExportPdfReport"}, {1022, "ExportGraphPicture"}, {1023, "PreviewReport"},
    };
    RecordingMainWindow window(modules.Modules(), desktop);
    for (const Route& route : routes) {
        SCOPED_TRACE(route.id);
        QAction* action = window.Menu().Action(route.id);
        // A fatal check, because the next steps use the pointer; a missing item ends the test here
        // with its id in the trace.
        ASSERT_NE(action, nullptr);
        // The log is emptied before each trigger, so the comparison with a one-element list fails
        // both when nothing is reached and when a second handler runs as well.
        window.reached.clear();
        action->trigger();
        EXPECT_EQ(window.reached, std::vector<std::string>{route.handler});
    }
}

TEST_F(CommandRouting, MethodItemsCountDownFromItem519)
{
    // Ids rise while method indexes fall: 519 gives 519 - 519 = 0, the first method, and 510 gives
    // 9, the tenth.
    for (int id = 510; id <= 519; ++id)
        EXPECT_EQ(RoutedHandler(id), "SelectMethod(" + std::to_string(519 - id) + ")");
}

TEST_F(CommandRouting, ButtonsShareTheHandlersOfTheirMenuCommands)
{
    const Route routes[] = {
        {201, "Run"}, {202, "Pause"}, {203, "StopCommand"}, {204, "MeasuringInfo"},
        {205, "EditDescription"}, {102, "FileOpen"}, {103, "FileSave"}, {106, "PrintReport"},
    };
    RecordingMainWindow window(modules.Modules(), desktop);
    for (const Route& route : routes) {
        SCOPED_TRACE(route.id);
        // Buttons are looked up by the command id of the matching menu item, which is why these
        // rows repeat rows of the menu table.
        QPushButton* button = window.Button(route.id);
        ASSERT_NE(button, nullptr);
        window.reached.clear();
        // QPushButton::click does nothing on a disabled button, so this also requires each button
        // to be enabled in a newly built window.
        button->click();
        EXPECT_EQ(window.reached, std::vector<std::string>{route.handler});
    }
}

TEST_F(CommandRouting, PlainKeysRunTheirCommandsWhileTheWindowOrAButtonHasFocus)
{
    // S and Escape both lead to StopCommand; the other handlers have one key each.
    const std::pair<Qt::Key, const char*> keys[] = {
        {Qt::Key_R, "Run"}, {Qt::Key_P, "Pause"}, {Qt::Key_S, "StopCommand"},
        {Qt::Key_M, "MeasuringInfo"}, {Qt::Key_D, "EditDescription"}, {Qt::Key_Escape, "StopCommand"},
        {Qt::Key_X, "EditTimeAxis"}, {Qt::Key_Y, "EditPotentialAxis"}, {Qt::Key_F1, "HelpIndex"},
        {Qt::Key_F2, "FileOpen"}, {Qt::Key_F3, "FileSave"}, {Qt::Key_F5, "PrintReport"},
    };
    RecordingMainWindow window(modules.Modules(), desktop);
    window.show();
    window.activateWindow();
    // Showing and activating are only requests to the window system. Without this wait setFocus
    // might not take effect yet and the keys could be sent too early.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // The casts give both entries one type, which the braced list needs. The button stands for a
    // focused child that gets the key before the window does.
    for (QWidget* target : {static_cast<QWidget*>(&window), static_cast<QWidget*>(window.Button(203))}) {
        target->setFocus();
        for (const auto& [key, handler] : keys) {
            SCOPED_TRACE(handler);
            window.reached.clear();
            QTest::keyClick(target, key);
            // Exactly one entry is expected, so a key handled at the button and again at the
            // window would fail here.
            EXPECT_EQ(window.reached, std::vector<std::string>{handler});
        }
    }
}

TEST_F(CommandRouting, CtrlCCopiesTheGraphWhileTheWindowOrAButtonHasFocus)
{
    // Checks the table entry by itself first, so a failure below points to the key handling and
    // not to the routing.
    EXPECT_EQ(RoutedHandler(CM_COPY_GRAPH), "CopyGraph");
    RecordingMainWindow window(modules.Modules(), desktop);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    for (QWidget* target : {static_cast<QWidget*>(&window), static_cast<QWidget*>(window.Button(203))}) {
        target->setFocus();
        window.reached.clear();
        QTest::keyClick(target, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(window.reached, std::vector<std::string>{"CopyGraph"});
    }
    // A plain C is no key of the window.
    window.reached.clear();
    QTest::keyClick(&window, Qt::Key_C);
    EXPECT_TRUE(window.reached.empty());
}

TEST_F(CommandRouting, KeysWithModifiersOrTypedInADialogRunNothing)
{
    RecordingMainWindow window(modules.Modules(), desktop);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // R and S without modifiers run Run and StopCommand, so only the modifier can be what keeps
    // them from running here.
    QTest::keyClick(&window, Qt::Key_R, Qt::ControlModifier);
    QTest::keyClick(&window, Qt::Key_S, Qt::ShiftModifier);
    EXPECT_TRUE(window.reached.empty());

    // Declared after its parent window, so it is destroyed first; the line edit belongs to the
    // dialog and goes with it.
    QDialog dialog(&window);
    auto* edit = new QLineEdit(&dialog);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    edit->setFocus();
    QTest::keyClicks(edit, "RPSXY");
    // Shows that the keys really arrived. Without it, the empty log below could also mean that
    // nothing was typed. Each of the five letters is a command key in the main window.
    EXPECT_EQ(edit->text(), "RPSXY");
    EXPECT_TRUE(window.reached.empty());
}

TEST_F(CommandRouting, UnknownIdsAreIgnored)
{
    // Many of these ids sit right at the edge of a used range: 109 follows 108, 400 precedes 401,
    // 509 precedes 510 and 520 follows 519.
    for (int id : {0, 100, 109, 206, 400, 406, 503, 509, 520, 604, 704, 901, 1034, 1040})
        EXPECT_EQ(FindCommand(id), nullptr) << id;
    // And the real window's Dispatch runs nothing for them.
    MainWindow window(modules.Modules(), desktop);
    window.show();
    // Building and showing the window may already have made calls, so both logs are emptied just
    // before the ids are sent.
    desktop.calls.clear();
    modules.ClearCalls();
    for (int id : {0, 100, 109, 206, 406, 503, 509, 520, 604, 704, 901})
        window.Dispatch(id);
    EXPECT_TRUE(desktop.calls.empty());
    EXPECT_TRUE(modules.Calls().empty());
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.WindowTimer().isActive(), false);
}

TEST_F(CommandRouting, TheRealDispatchRunsTheRoutedHandler)
{
    // Through the table to the window's own handlers: Help index asks for the
    // help file, item 403 checks four electrodes, item 404 switches the option.
    MainWindow window(modules.Modules(), desktop);
    window.Dispatch(701);
    ASSERT_EQ(desktop.CallsOf(ScriptedDesktop::CallKind::Help).size(), 1u);
    window.Dispatch(403);
    // The stored setting and the menu check mark are tested separately, as either could be updated
    // without the other.
    EXPECT_EQ(window.Configuration().Settings().Electrodes, 4);
    EXPECT_TRUE(window.Menu().IsChecked(403));
    window.Dispatch(404);
    // The item toggles, so expecting true after one dispatch relies on the option being off when
    // the window is built.
    EXPECT_TRUE(window.Configuration().Settings().StopAtMaxTime);
}

}  // namespace
