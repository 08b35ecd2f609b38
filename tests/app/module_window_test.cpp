// The main window's use of the modules: claiming, giving up, the run set-up,
// the input dialog, the module test and the calibration file at start-up.

#include "platform/command_menu.h"
#include "files/config_file.h"
#include "testsupport/fake_modules.h"
#include "app/main_window.h"
#include "testsupport/scripted_desktop.h"
#include "testsupport/real6_literals.h"
#include "testsupport/scratch_directory.h"
#include "testsupport/document_edits.h"
#include "files/configuration.h"
#include "acquisition/acquisition_state.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using CallKind = ScriptedDesktop::CallKind;
using Calls = std::vector<std::string>;

// Notes the repaints and the dialogs run, in order.
class ModuleWindow : public MainWindow {
public:
    // The same desktop goes to the base class and to desktop_, so the repaint notes can count the
    // dialogs that the window itself ran. A repaint made inside the MainWindow constructor would
    // run the base version, because the override is not in effect yet, so events starts out empty.
    ModuleWindow(ModuleSet modules, ScriptedDesktop& desktop)
        : MainWindow(modules, desktop), desktop_(desktop)
    {
    }
    std::vector<std::string> events;
    // The base version is not called, so nothing is drawn here. The dialog count in the note fixes
    // the order: "after 1 dialog(s)" means that the desktop had already recorded a dialog when the
    // repaint came.
    void RepaintGraph() override
    {
        const std::size_t dialogs = desktop_.CallsOf(CallKind::Dialog).size();
        events.push_back("RepaintGraph after " + std::to_string(dialogs) + " dialog(s)");
    }

private:
    ScriptedDesktop& desktop_;
};

// Tests script the modules through fake.answers, drive the window, then compare the calls that the
// fake and the desktop recorded. The window is declared last and so destroyed first, while the
// desktop it refers to still exists.
class ModuleWindowTest : public ::testing::Test {
protected:
    FakeModules fake;
    ScriptedDesktop desktop;
    std::unique_ptr<ModuleWindow> window;

    // A window built, with the calls of its start-up cleared.
    ModuleWindow& Window()
    {
        // On a repeated call the new window is built before the assignment destroys the old one.
        // Both happen ahead of the clears, so neither leaves calls behind for the test. The
        // scripted answers survive the clears.
        window = std::make_unique<ModuleWindow>(fake.Modules(), desktop);
        fake.ClearCalls();
        desktop.calls.clear();
        return *window;
    }
};

// The full order of a successful claim: both readiness questions, both owner questions, then the
// claims. A refusal stops part way, so its calls form a prefix of this list.
const Calls kClaim{"ViroIsReady()", "KlosIsReady()", "ViroOwner()", "KlosOwner()",
                   "ViroClaim(Quorvane)", "KlosClaim(Quorvane)"};

TEST_F(ModuleWindowTest, OpenModulesTestsReadinessAndOwnersThenClaimsBoth)
{
    ModuleWindow& w = Window();
    EXPECT_TRUE(w.OpenModules());
    EXPECT_EQ(fake.Calls(), kClaim);
    // The fake takes the claimed title as its owner answer, so the answers double as the state of
    // the modules after the call.
    EXPECT_EQ(fake.answers.viroOwner, "Quorvane");
    EXPECT_EQ(fake.answers.klosOwner, "Quorvane");
    EXPECT_TRUE(desktop.calls.empty());
}

TEST_F(ModuleWindowTest, OpenModulesRefusesWithItsMessage)
{
    // The checks stop at the first refusal, and callsMade says how far they got. With 3, both
    // modules were ready and VIRO's owner text was not empty, so KLOS was not asked for its owner.
    // Any owner text refuses, even the program's own title or a blank.
    struct Case {
        const char* name;
        bool viroReady, klosReady;
        const char* viroOwner;
        const char* klosOwner;
        std::size_t callsMade;  // of kClaim
        const char* message;
        MessageIcon icon;
    };
    const char* notReady = "System not ready";
    const char* inUse = "Modules are used by other program";
    const Case cases[] = {
        {"VIRO not ready: KLOS not asked", false, true, "", "", 1, notReady,
         MessageIcon::Exclamation},
        {"KLOS not ready", true, false, "", "", 2, notReady, MessageIcon::Exclamation},
        {"both not ready", false, false, "", "", 1, notReady, MessageIcon::Exclamation},
        {"VIRO held: KLOS owner not asked", true, true, "Other", "", 3, inUse, MessageIcon::Hand},
        {"KLOS held", true, true, "", "Other", 4, inUse, MessageIcon::Hand},
        {"own title left on VIRO", true, true, "Quorvane", "", 3, inUse, MessageIcon::Hand},
        {"own title left on KLOS", true, true, "", "Quorvane", 4, inUse, MessageIcon::Hand},
        {"a single blank counts", true, true, " ", "", 3, inUse, MessageIcon::Hand},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All four answers are set again for each case, so nothing carries over from the case
        // before.
        fake.answers.viroReady = c.viroReady;
        fake.answers.klosReady = c.klosReady;
        fake.answers.viroOwner = c.viroOwner;
        fake.answers.klosOwner = c.klosOwner;
        ModuleWindow& w = Window();
        EXPECT_FALSE(w.OpenModules());
        // The prefix ends before the claims in every case, the longest being 4 of the 6 calls. No
        // module is left half claimed after a refusal.
        EXPECT_EQ(fake.Calls(), Calls(kClaim.begin(), kClaim.begin() + long(c.callsMade)));
        // A refusal must leave the owners as they were; releasing here would take a module from
        // the program that holds it.
        EXPECT_EQ(fake.answers.viroOwner, c.viroOwner);
        EXPECT_EQ(fake.answers.klosOwner, c.klosOwner);
        ASSERT_EQ(desktop.calls.size(), 1u);
        const ScriptedDesktop::Call& box = desktop.calls[0];
        EXPECT_EQ(box.kind, CallKind::MessageBox);
        EXPECT_EQ(box.owner, &w);
        EXPECT_EQ(box.text, c.message);
        EXPECT_EQ(box.caption, "Quorvane");
        EXPECT_EQ(box.buttons, MessageButtons::Ok);
        EXPECT_EQ(box.icon, c.icon);
        EXPECT_EQ(w.Acquisition().RunState, RUN_IDLE);
    }
}

// A run state other than idle stands for a claim already held, so OpenModules returns true at
// once. Asking again would find the program's own title as owner and refuse.
TEST_F(ModuleWindowTest, OpenModulesWhileAClaimIsHeldCallsNothing)
{
    // Even modules that would refuse are not asked.
    fake.answers.viroReady = false;
    fake.answers.viroOwner = "Other";
    for (std::uint8_t state : {RUN_MEASURING, RUN_MONITORING, RUN_PAUSED}) {
        SCOPED_TRACE(int(state));
        ModuleWindow& w = Window();
        w.Acquisition().RunState = state;
        EXPECT_TRUE(w.OpenModules());
        EXPECT_TRUE(fake.Calls().empty());
        EXPECT_TRUE(desktop.calls.empty());
    }
}

TEST_F(ModuleWindowTest, CloseModulesResetsKlosThenReleasesBoth)
{
    ModuleWindow& w = Window();
    ASSERT_TRUE(w.OpenModules());
    // Drops the six calls of the claim, so that the next comparison sees the closing calls alone.
    fake.ClearCalls();
    w.CloseModules();
    // A claim with an empty title is the release. The reset comes first, while KLOS still belongs
    // to this program.
    EXPECT_EQ(fake.Calls(), (Calls{"KlosReset()", "ViroClaim()", "KlosClaim()"}));
    EXPECT_EQ(fake.answers.viroOwner, "");
    EXPECT_EQ(fake.answers.klosOwner, "");
    EXPECT_TRUE(desktop.calls.empty());
}

TEST_F(ModuleWindowTest, ConfigureModulesForRunChoosesTheRangeForTheAxisAndSwitches)
{
    ModuleWindow& w = Window();
    w.Configuration().Settings().ConverterInput = 3;
    SetUpHeader(w.Document(), [](MeasurementHeader& header) {
        header.PotentialMinText.SetText("-2.5");
        header.PotentialMaxText.SetText("2.5 V");
    });
    // The answer differs from input 3, so ViroSelect(3,6) shows that the input comes first and the
    // chosen range second.
    fake.answers.rangeFor = 6;
    w.ConfigureModulesForRun();
    // The scale is set before the run steps, and the order of the steps matters: a delay separates
    // A from B and B from C, with none after C.
    EXPECT_EQ(fake.Calls(), (Calls{"ViroPrepare()", "ViroRangeFor(3,3)", "ViroSelect(3,6)",
                                   "KlosSetScale(1e-06)", "KlosRunStepA()", "BexanDelay(5)",
                                   "KlosRunStepB()", "BexanDelay(5)", "KlosRunStepC()"}));
    EXPECT_EQ(w.Acquisition().ConverterRange, 6);
    // The expected number passes through the same six-byte real type, whose rounding would make a
    // comparison with the plain literal unreliable.
    EXPECT_EQ(fake.KlosScale(), R6(1.0E-6L).Value());
    EXPECT_TRUE(desktop.calls.empty());
}

// --- the input dialog ---------------------------------------------------------

QComboBox* InputList(QDialog& dialog)
{
    // Controls carry their dialog id as object name. A wrong id gives a null pointer, which the
    // callers do not test.
    return dialog.findChild<QComboBox*>("101");
}

void Press(QDialog& dialog, const char* id)
{
    // click() runs the connected handlers before it returns, so the dialog has already reacted
    // when the step goes on. In these dialogs "1" is OK and "2" is Cancel.
    dialog.findChild<QPushButton*>(id)->click();
}

// The list index counts from the first input: stored input 2 shows as index 1, and index 3 stores
// input 4. The first dialog picks index 2 and cancels, so the second must open at index 1 again.
TEST_F(ModuleWindowTest, InputDialogChangesTheInputOnOkOnly)
{
    ModuleWindow& w = Window();
    w.Configuration().Settings().ConverterInput = 2;
    std::vector<int> shownSelection;
    // Steps are queued before the command because Dispatch returns after the dialog has closed.
    // The first dialog takes the first step, the second the next.
    desktop.dialogSteps.push_back([&](QDialog& dialog) {
        shownSelection.push_back(InputList(dialog)->currentIndex());
        InputList(dialog)->setCurrentIndex(2);
        Press(dialog, "2");
    });
    desktop.dialogSteps.push_back([&](QDialog& dialog) {
        shownSelection.push_back(InputList(dialog)->currentIndex());
        InputList(dialog)->setCurrentIndex(3);
        Press(dialog, "1");
    });
    w.Dispatch(602);
    EXPECT_EQ(w.Configuration().Settings().ConverterInput, 2);
    w.Dispatch(602);
    EXPECT_EQ(w.Configuration().Settings().ConverterInput, 4);
    EXPECT_EQ(shownSelection, (std::vector<int>{1, 1}));

    const auto dialogs = desktop.CallsOf(CallKind::Dialog);
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[0].dialogName, "VIRO_INPUT");
    EXPECT_EQ(dialogs[0].text, "VIRO fake");
    EXPECT_EQ(dialogs[0].owner, &w);
    // Nothing follows the dialog: no repaint, no claim, no module set-up.
    EXPECT_TRUE(w.events.empty());
    EXPECT_EQ(fake.CountCalls("ViroClaim") + fake.CountCalls("KlosClaim") +
                  fake.CountCalls("ViroSelect"),
              0u);
}

TEST_F(ModuleWindowTest, InputDialogOkWithoutSelectionKeepsTheStoredInput)
{
    // The stored input 2 lies below the inputs 5..8.
    fake.answers.firstInput = 5;
    fake.answers.lastInput = 8;
    ModuleWindow& w = Window();
    w.Configuration().Settings().ConverterInput = 2;
    desktop.dialogSteps.push_back([](QDialog& dialog) {
        EXPECT_EQ(InputList(dialog)->count(), 4);
        // Qt reports -1 when nothing is selected. Adding that to the first input would give 5 - 1
        // = 4, so OK has to leave the stored 2 alone.
        EXPECT_EQ(InputList(dialog)->currentIndex(), -1);
        Press(dialog, "1");
    });
    w.Dispatch(602);
    EXPECT_EQ(w.Configuration().Settings().ConverterInput, 2);
}

// --- the module test ----------------------------------------------------------

std::vector<std::string> TestLabels(QDialog& dialog)
{
    std::vector<std::string> texts;
    // The eight labels form four pairs, a module's identification followed by its state.
    for (int id = 101; id <= 108; ++id)
        texts.push_back(dialog.findChild<QLabel*>(QString::number(id))->text().toStdString());
    return texts;
}

TEST_F(ModuleWindowTest, ModuleTestShowsTheModulesAfterItsFirstTickThenRepaints)
{
    ModuleWindow& w = Window();
    fake.answers.klosReady = false;
    fake.answers.bexanIdent = "BEXAN timer module, 1 ms resolution";
    std::vector<std::string> before, after;
    desktop.dialogSteps.push_back([&](QDialog& dialog) {
        before = TestLabels(dialog);
        // The labels are filled by a timer, so the event loop has to run while waiting. The wait
        // ends as soon as the first label has text, or fails after three seconds.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !TestLabels(dialog)[0].empty(); }, 3000));
        after = TestLabels(dialog);
        Press(dialog, "1");
    });
    w.Dispatch(702);
    EXPECT_EQ(before, std::vector<std::string>(8, ""));
    // The identification is cut to 20 characters: "BEXAN timer module, " is exactly that long,
    // with its trailing blank, and "1 ms resolution" is dropped.
    EXPECT_EQ(after, (std::vector<std::string>{"VIRO fake", "OK", "MERU fake", "OK", "KLOS fake",
                                               "not ready", "BEXAN timer module, ", "OK"}));
    const auto dialogs = desktop.CallsOf(CallKind::Dialog);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].dialogName, "DEVICE_TEST_0");
    EXPECT_EQ(dialogs[0].text, "Test of modules used");
    EXPECT_EQ(w.events, (std::vector<std::string>{"RepaintGraph after 1 dialog(s)"}));
    EXPECT_EQ(fake.CountCalls("ViroClaim") + fake.CountCalls("KlosClaim"), 0u);
}

// --- the calibration file at start-up -------------------------------------------

// Runs a test in a fresh current directory, restoring the old one after.
class StartDirectoryTest : public ModuleWindowTest {
protected:
    // Byte b holds b * 5 + 1 modulo 256: byte 0 is 1, byte 50 is 251 and byte 51 wraps to 0.
    // PatternRecord must use the same formula, or the comparisons with the file's contents fail.
    void Put(const char* name, std::size_t size)
    {
        std::ofstream out(directory_ / name, std::ios::binary);
        for (std::size_t b = 0; b < size; ++b)
            out.put(static_cast<char>(b * 5 + 1));
    }

    CalibrationRecord PatternRecord()
    {
        std::array<std::uint8_t, 384> image{};
        for (std::size_t b = 0; b < image.size(); ++b)
            image[b] = static_cast<std::uint8_t>(b * 5 + 1);
        return CalibrationRecord::Read(image);
    }

private:
    ScratchDirectory directory_;
};

TEST_F(StartDirectoryTest, NoCalibrationFileGivesTheDefaultsSilently)
{
    // Built directly, since Window() would clear the start-up messages that these tests look at.
    ModuleWindow w(fake.Modules(), desktop);
    EXPECT_EQ(w.Acquisition().Calibration, DefaultCalibration());
    EXPECT_EQ(w.Acquisition().CalibrationFileName, "klos.cal");
    EXPECT_TRUE(desktop.CallsOf(CallKind::MessageBox).empty());
    EXPECT_FALSE(fs::exists("klos.cal"));
}

TEST_F(StartDirectoryTest, CalibrationFileIsReadUnderTheNameFound)
{
    // The name is matched without regard to case and kept as spelled on disk. Of the 1000 bytes
    // the first 384 make the record; the surplus is ignored.
    for (const auto& [name, size] : {std::pair{"klos.cal", 384}, std::pair{"KLOS.CAL", 1000}}) {
        SCOPED_TRACE(name);
        // Removes the file of the previous round, which would otherwise match the search as well.
        for (const fs::directory_entry& entry : fs::directory_iterator("."))
            fs::remove_all(entry.path());
        Put(name, std::size_t(size));
        ScriptedDesktop quiet;
        ModuleWindow w(fake.Modules(), quiet);
        EXPECT_EQ(w.Acquisition().Calibration, PatternRecord());
        EXPECT_EQ(w.Acquisition().CalibrationFileName, name);
        EXPECT_TRUE(quiet.CallsOf(CallKind::MessageBox).empty());
    }
}

TEST_F(StartDirectoryTest, ShortCalibrationFileGivesTheDefaultsAndAMessage)
{
    Put("Klos.Cal", 100);
    ModuleWindow w(fake.Modules(), desktop);
    // The 100 bytes present are not used in part: the whole record is the default, though the name
    // found is kept.
    EXPECT_EQ(w.Acquisition().Calibration, DefaultCalibration());
    EXPECT_EQ(w.Acquisition().CalibrationFileName, "Klos.Cal");
    const auto boxes = desktop.CallsOf(CallKind::MessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "The calibration file Klos.Cal holds fewer than 384 bytes. "
                             "The default calibration is used.");
    EXPECT_EQ(boxes[0].caption, "Quorvane");
    EXPECT_EQ(boxes[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(boxes[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(fs::file_size("Klos.Cal"), 100u) << "the file is left as it was";
}

TEST_F(StartDirectoryTest, ElectrodeCountWithoutAnItemLeavesTheOtherItemsAlone)
{
    // A damaged configuration file holding 5 electrodes must not check item
    // 399 + 5, "Stop if max time".
    ConfigRecord config = DefaultConfig();
    config.SavedSettings.Electrodes = 5;
    config.SavedSettings.StopAtMaxTime = false;
    // Must be written before the window is built, because the configuration is read during
    // construction.
    ASSERT_TRUE(WriteConfigFile("verdanix.ini", config));
    ModuleWindow w(fake.Modules(), desktop);
    ASSERT_EQ(w.Configuration().Settings().Electrodes, 5);
    for (int id : {401, 402, 403, 404})
        EXPECT_FALSE(w.Menu().IsChecked(id)) << id;

    // Choosing electrodes also unchecks the old item. Counted from the stored 5 that would be 399
    // + 5 = 404, so the option is switched on first to show that it survives. Item 402 stands for
    // 402 - 399 = 3 electrodes.
    w.Dispatch(404);
    ASSERT_TRUE(w.Menu().IsChecked(404));
    w.Dispatch(402);
    EXPECT_EQ(w.Configuration().Settings().Electrodes, 3);
    EXPECT_TRUE(w.Menu().IsChecked(402));
    EXPECT_TRUE(w.Menu().IsChecked(404)) << "the option stays on";
}

}  // namespace
