// The Methods menu: items, choosing, inserting and deleting methods.

#include "platform/command_menu.h"
#include "testsupport/fake_modules.h"
#include "app/main_window.h"
#include "files/method_dialogs.h"
#include "testsupport/scripted_desktop.h"
#include "testsupport/document_edits.h"
#include "files/configuration.h"

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using CallKind = ScriptedDesktop::CallKind;

// Fixture for the menu tests. Methods are stored newest first: index 0 has menu id 519, index 1
// has 518, and so on down to 510. The number shown is LastMethod minus the index, so the oldest
// method stands on top as 0. With A and B inserted after Standard, B is index 0, id 519, shown as
// 2, and Standard is index 2, id 517, shown as 0.
class Methods : public ::testing::Test {
protected:
    // The window is built from modules and desktop, so both must be declared before it; they are
    // then also destroyed after it.
    FakeModules modules;
    ScriptedDesktop desktop;
    MainWindow window{modules.Modules(), desktop};

    // The method items from top to bottom, a checked one marked with "*".
    std::vector<std::string> Items()
    {
        std::vector<std::string> items;
        // The popup is looked up through 519, the id of index 0, which is in use however few
        // methods there are.
        QMenu* popup = window.Menu().PopupOf(519);
        for (QAction* action : popup->actions()) {
            const int id = action->data().toInt();
            // Keeps out whatever else the popup holds; an action without data gives id 0.
            if (id >= 510 && id <= 519)
                items.push_back(action->text().toStdString() +
                                (window.Menu().IsChecked(id) ? " *" : ""));
        }
        return items;
    }

    // Queues the answer for a dialog, so it has to come before the Dispatch that opens one. Button
    // "1" accepts and "2" cancels. The lambda keeps only the pointers, so the text must live until
    // the step has run.
    void Answer(const char* text, const char* button = "1")
    {
        desktop.dialogSteps.push_back([text, button](QDialog& dialog) {
            dialog.findChild<QLineEdit*>("101")->setText(text);
            dialog.findChild<QPushButton*>(button)->click();
        });
    }

    void Insert(const char* name)
    {
        Answer(name);
        window.Dispatch(501);
    }

    // Takes the number shown in the menu as typed text, not the storage index, so malformed input
    // can be passed as well.
    void Delete(const char* number)
    {
        Answer(number);
        window.Dispatch(502);
    }

    const ConfigRecord& Config() { return window.Configuration().Config(); }
};

TEST_F(Methods, InsertPutsTheWorkingHeaderFirstAndSelectsIt)
{
    // Gives the working header a recognisable name, to tell it from the empty one of Standard once
    // both are stored.
    SetUpHeader(window.Document(), [&](MeasurementHeader& header) { header.NameText.SetText("in force"); });
    Insert("A");
    EXPECT_EQ(Items(), (std::vector<std::string>{"&0 - Standard", "&1 - A *"}));
    EXPECT_EQ(Config().LastMethod, 1);
    EXPECT_EQ(Config().CurrentMethod, 0);
    EXPECT_EQ(Config().Methods[0].NameText.Text(), "in force");
    // Standard has moved from index 0 to 1 with its header and its name together.
    EXPECT_EQ(Config().Methods[1].NameText.Text(), "");
    EXPECT_EQ(Config().MethodNames[1].Text(), "Standard");
    const auto dialogs = desktop.CallsOf(CallKind::Dialog);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].dialogName, "METHOD_INSERT");
    EXPECT_EQ(dialogs[0].text, "Insert method");
}

TEST_F(Methods, InsertAcceptsAnEmptyNameAndCancelChangesNothing)
{
    Answer("B", "2");
    window.Dispatch(501);
    EXPECT_EQ(Items(), (std::vector<std::string>{"&0 - Standard *"}));
    Insert("");
    // The empty name leaves two blanks: one from the separator after the dash, one from the mark.
    EXPECT_EQ(Items(), (std::vector<std::string>{"&0 - Standard", "&1 -  *"}));
}

TEST_F(Methods, NamesAreStoredAsWindows1252AndAnUnstorableCharacterIsRefusedByName)
{
    Insert("Lösung – A");
    // One byte per character: F6 is ö and 96 the en dash, where UTF-8 would need two and three
    // bytes.
    EXPECT_EQ(Config().MethodNames[0].Text(), "L\xF6sung \x96 A");
    EXPECT_EQ(Items(), (std::vector<std::string>{"&0 - Standard", "&1 - Lösung – A *"}));

    bool openAfterRefusal = false;
    desktop.dialogSteps.push_back([&](QDialog& dialog) {
        // isVisible() can tell an open dialog from a closed one only if the dialog has been shown.
        dialog.show();
        dialog.findChild<QLineEdit*>("101")->setText("Dvořák");
        dialog.findChild<QPushButton*>("1")->click();
        // Must be read before the cancel below, which closes the dialog in any case.
        openAfterRefusal = dialog.isVisible() && dialog.result() != QDialog::Accepted;
        dialog.findChild<QPushButton*>("2")->click();
    });
    window.Dispatch(501);
    EXPECT_TRUE(openAfterRefusal);
    const auto boxes = desktop.CallsOf(CallKind::MessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Insert method");
    EXPECT_EQ(boxes[0].icon, MessageIcon::Exclamation);
    // Windows-1252 has á but not ř, so ř is the character the message has to name.
    EXPECT_TRUE(boxes[0].text.startsWith("Invalid character \"ř\"")) << boxes[0].text.toStdString();
    EXPECT_EQ(Config().LastMethod, 1);
}

TEST_F(Methods, TenMethodsAreTheMostAndOneTheLeast)
{
    // With a single method left, the delete command does not even open its dialog.
    Delete("0");
    EXPECT_TRUE(desktop.CallsOf(CallKind::Dialog).empty());
    // Nine inserts on top of Standard make ten methods, A to I, with indexes 0 to 9.
    for (char name = 'A'; name < 'A' + 9; ++name) {
        const std::string text(1, name);
        Insert(text.c_str());
    }
    ASSERT_EQ(Config().LastMethod, 9);
    // Forgets the dialogs of the nine inserts, so that the check below sees only what the tenth
    // attempt does.
    desktop.calls.clear();
    window.Dispatch(501);
    EXPECT_TRUE(desktop.calls.empty());
    EXPECT_EQ(Items().size(), 10u);
    EXPECT_EQ(Items().front(), "&0 - Standard");
    EXPECT_EQ(Items().back(), "&9 - I *");
}

TEST_F(Methods, DeleteTakesTheNumberShownAndRefusesOthersSilently)
{
    Insert("A");
    Insert("B");  // items: 0 Standard, 1 A, 2 B (checked)
    struct Case {
        const char* typed;
        std::vector<std::string> items;
    };
    const std::vector<std::string> unchanged = {"&0 - Standard", "&1 - A", "&2 - B *"};
    // LastMethod is 2 here. "-1" and "3" are whole numbers but lie outside 0 to 2; the others are
    // not numbers that can be read, "99999999999" because it exceeds 32 bits.
    const Case refused[] = {
        {"x", unchanged}, {"-1", unchanged}, {"", unchanged}, {"3", unchanged},
        {"1 ", unchanged}, {"1.0", unchanged}, {"$", unchanged}, {"99999999999", unchanged},
        // A character outside the stored set is no digit either.
        {"1ř", unchanged}, {"ř", unchanged},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.typed);
        desktop.calls.clear();
        Delete(c.typed);
        EXPECT_EQ(Items(), c.items);
        EXPECT_TRUE(desktop.CallsOf(CallKind::MessageBox).empty());
    }
    // A leading blank is allowed, unlike the trailing one above. Number 1 is index 2 - 1 = 1,
    // which is A; B, at index 0, keeps its mark and is renumbered to 1.
    Delete(" 1");
    EXPECT_EQ(Items(), (std::vector<std::string>{"&0 - Standard", "&1 - B *"}));
    // "$" introduces hexadecimal, so this is number 0, Standard at index 1. B is left alone and
    // becomes 0.
    Delete("$0");
    EXPECT_EQ(Items(), (std::vector<std::string>{"&0 - B *"}));
}

TEST_F(Methods, DeletingBelowTheSelectedItemMovesTheMarkUp)
{
    Insert("A");
    Insert("B");
    window.Dispatch(518);  // select A, the middle item
    ASSERT_EQ(Items(), (std::vector<std::string>{"&0 - Standard", "&1 - A *", "&2 - B"}));
    // Deleting the bottom item (index 0) below the selection: the selected
    // index now holds Standard, so the mark moves one item up.
    Delete("2");
    EXPECT_EQ(Items(), (std::vector<std::string>{"&0 - Standard *", "&1 - A"}));
    EXPECT_EQ(window.Document().Header().NameText.Text(), Config().Methods[1].NameText.Text());

    Insert("C");
    window.Dispatch(517);  // select the top item, Standard
    ASSERT_EQ(Items(), (std::vector<std::string>{"&0 - Standard *", "&1 - A", "&2 - C"}));
    // Standard was selected at index 2 and slides to 1 when index 0 goes, so the selected index
    // has to drop from 2 to 1 as well.
    Delete("2");  // the bottom item: the selection stays on Standard
    EXPECT_EQ(Items(), (std::vector<std::string>{"&0 - Standard *", "&1 - A"}));
    EXPECT_EQ(Config().MethodNames[Config().CurrentMethod].Text(), "Standard");
}

TEST_F(Methods, ChoosingAMethodReplacesTheWholeHeaderAndBothAxes)
{
    // These texts differ from Standard in the date and in both axes, so a switch that carried over
    // only part of the header would show.
    SetUpHeader(window.Document(), [](MeasurementHeader& header) {
        header.PotentialMinText.SetText("-500");
        header.PotentialMaxText.SetText("500 mV");
        header.TimeMaxText.SetText("2 min");
        header.DateText.SetText("2026.12.22");
    });
    Insert("mV");
    window.Dispatch(518);  // back to Standard
    EXPECT_EQ(window.Document().Header().DateText.Text(), "");
    EXPECT_EQ(window.Document().PotentialAxis().UnitName, "V");
    EXPECT_EQ(window.Document().TimeAxis().Max.Value(), 100.0L);
    window.Dispatch(519);
    EXPECT_EQ(window.Document().Header().DateText.Text(), "2026.12.22");
    EXPECT_EQ(window.Document().PotentialAxis().UnitName, "mV");
    // The axis counts in seconds: "2 min" becomes 120.
    EXPECT_EQ(window.Document().TimeAxis().Max.Value(), 120.0L);
}

// The parser checks form and 32-bit range only: blanks may lead but not trail, and a sign goes
// before "$", so "-$1" is -1 while "$-1" is refused. Negative results are returned as such;
// whether a method has that number is decided elsewhere, as the delete test shows with "-1".
TEST(MethodNumber, WholeNumbersInDecimalOrHexadecimal)
{
    const std::pair<const char*, std::optional<std::int32_t>> cases[] = {
        {"0", 0}, {" 1", 1}, {"+2", 2}, {"-1", -1}, {"$A", 10}, {"$ff", 255}, {"-$1", -1},
        {"2147483647", 2147483647}, {"-2147483648", INT32_MIN},
        {"", std::nullopt}, {" ", std::nullopt}, {"1 ", std::nullopt}, {"x", std::nullopt},
        {"$", std::nullopt}, {"$g", std::nullopt}, {"1e1", std::nullopt}, {"2147483648", std::nullopt},
        {"- 1", std::nullopt}, {"$-1", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ParseMethodNumber(text), expected) << text;
}

}  // namespace

#include "testsupport/scratch_directory.h"

namespace {

TEST(MethodsOnDisk, InsertedMethodsSurviveConfigWriteAndARestart)
{
    // Declared before both windows, so it outlives them.
    ScratchDirectory scratch;
    FakeModules modules;
    ScriptedDesktop desktop;
    {
        MainWindow window(modules.Modules(), desktop);
        SetUpHeader(window.Document(),
                    [](MeasurementHeader& header) { header.PotentialMaxText.SetText("500 mV"); });
        desktop.dialogSteps.push_back([](QDialog& dialog) {
            dialog.findChild<QLineEdit*>("101")->setText("Redox");
            dialog.findChild<QPushButton*>("1")->click();
        });
        window.Dispatch(501);
        // Writes the configuration; it follows the insert so that Redox is part of what is
        // written.
        window.Dispatch(107);
    }
    // The first window is gone by now, so the method list seen here does not come from its memory.
    MainWindow restarted(modules.Modules(), desktop);
    const ConfigRecord& config = restarted.Configuration().Config();
    EXPECT_EQ(config.LastMethod, 1);
    EXPECT_EQ(config.MethodNames[0].Text(), "Redox");
    EXPECT_EQ(restarted.Menu().ItemText(519), "&1 - Redox");
    EXPECT_EQ(restarted.Menu().ItemText(518), "&0 - Standard");
    EXPECT_TRUE(restarted.Menu().IsChecked(519));
    // The selected method is also loaded into the document at start, and the axis unit below is
    // derived again from its text.
    EXPECT_EQ(restarted.Document().Header().PotentialMaxText.Text(), "500 mV");
    EXPECT_EQ(restarted.Document().PotentialAxis().UnitName, "mV");
}

}  // namespace
