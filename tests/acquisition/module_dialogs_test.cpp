// The converter input dialog and the module test dialog.

#include "acquisition/device_test_dialog.h"
#include "testsupport/fake_modules.h"
#include "acquisition/library_text.h"
#include "acquisition/viro_input_dialog.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using Calls = std::vector<std::string>;

// The lengths straddle the limit: 0 and 20 characters pass unchanged, 21 loses its last one and
// 255 comes down to 20. The names, caption and idents in the dialog tests are expected with the
// same cut.
TEST(LibraryText, CutsToTwentyCharacters)
{
    EXPECT_EQ(ShownLibraryText(""), "");
    EXPECT_EQ(ShownLibraryText("12345678901234567890"), "12345678901234567890");
    EXPECT_EQ(ShownLibraryText("123456789012345678901"), "12345678901234567890");
    EXPECT_EQ(ShownLibraryText(std::string(255, 'x')), std::string(20, 'x'));
}

// An input without an entry in inputNames answers "Input n". The name of input 4 is cut right
// after the blank that is its 20th character, and that blank is kept.
TEST(ViroInputList, NamesEveryInputFromFirstToLast)
{
    FakeModules fake;
    fake.answers.firstInput = 3;
    fake.answers.lastInput = 5;
    fake.answers.inputNames = {{4, "Reference electrode 1234"}};
    const ViroInputList list = ReadViroInputList(fake);
    EXPECT_EQ(list.Names, (Calls{"Input 3", "Reference electrode ", "Input 5"}));
    EXPECT_EQ(fake.Calls(), (Calls{"ViroFirstInput()", "ViroLastInput()", "ViroInputName(3)",
                                   "ViroInputName(4)", "ViroInputName(5)"}));
    // The index is the input less the first one, so 5 - 3 = 2; inputs outside 3 to 5 give -1.
    EXPECT_EQ(InputListIndex(list, 3), 0);
    EXPECT_EQ(InputListIndex(list, 5), 2);
    EXPECT_EQ(InputListIndex(list, 2), -1);
    EXPECT_EQ(InputListIndex(list, 6), -1);
}

TEST(ViroInputList, StaysEmptyWhenFirstIsAboveLast)
{
    FakeModules fake;
    fake.answers.firstInput = 5;
    fake.answers.lastInput = 4;
    const ViroInputList list = ReadViroInputList(fake);
    EXPECT_TRUE(list.Names.empty());
    EXPECT_EQ(fake.CountCalls("ViroInputName"), 0u);
    // Input 5 equals the first input, yet an empty list has no row 0 to give it.
    EXPECT_EQ(InputListIndex(list, 5), -1);
}

// The last input is the largest value of a byte: a loop counting in std::uint8_t up to and
// including 255 would wrap to 0 and never end.
TEST(ViroInputList, InputsCoverTheWholeByteRange)
{
    FakeModules fake;
    fake.answers.firstInput = 0;
    fake.answers.lastInput = 255;
    const ViroInputList list = ReadViroInputList(fake);
    EXPECT_EQ(list.Names.size(), 256u);
    EXPECT_EQ(list.Names.back(), "Input 255");
    EXPECT_EQ(InputListIndex(list, 255), 255);
}

// The arguments are the selected row, the first and last input and the previous input. Row 3 gives
// 1 + 3 = 4, but row 4 would give 5, above the last input, so the previous 9 stays, as it does for
// -1, Qt's index for no selection.
TEST(ViroInputList, NoSelectionKeepsThePreviousInput)
{
    EXPECT_EQ(InputForSelection(0, 1, 4, 9), 1);
    EXPECT_EQ(InputForSelection(3, 1, 4, 9), 4);
    EXPECT_EQ(InputForSelection(-1, 1, 4, 9), 9);
    EXPECT_EQ(InputForSelection(4, 1, 4, 9), 9);
    EXPECT_EQ(InputForSelection(-1, 0, 0, 2), 2);
}

// Controls are found by object name, which is their number as text: "101" is the list, "1" is OK
// and "2" is Cancel. GoogleTest builds a new fixture for each test, so calls and answers do not
// carry over.
class ViroInputDialogTest : public ::testing::Test {
protected:
    FakeModules fake;

    static QComboBox* List(QDialog& dialog) { return dialog.findChild<QComboBox*>("101"); }
    static void Press(QDialog& dialog, const char* id)
    {
        dialog.findChild<QPushButton*>(id)->click();
    }
};

TEST_F(ViroInputDialogTest, OpensWithTheIdentAsCaptionAndTheStoredInputSelected)
{
    fake.answers.viroIdent = "VIRO converter, 16 bits";
    ViroInputDialog dialog(nullptr, fake, 2);
    EXPECT_EQ(dialog.objectName(), "VIRO_INPUT");
    EXPECT_EQ(dialog.windowTitle(), "VIRO converter, 16 b");
    ASSERT_NE(List(dialog), nullptr);
    // The fake's inputs run from 1 to 4 unless a test sets others, so stored input 2 is row 1.
    ASSERT_EQ(List(dialog)->count(), 4);
    EXPECT_EQ(List(dialog)->itemText(0), "Input 1");
    EXPECT_EQ(List(dialog)->currentIndex(), 1);
    EXPECT_EQ(fake.Calls(), (Calls{"ViroIdent()", "ViroFirstInput()", "ViroLastInput()",
                                   "ViroInputName(1)", "ViroInputName(2)", "ViroInputName(3)",
                                   "ViroInputName(4)"}));
    EXPECT_NE(dialog.findChild<QPushButton*>("1"), nullptr);
    EXPECT_NE(dialog.findChild<QPushButton*>("2"), nullptr);
}

// OK asks the converter for its first input again and adds the row: 1 + 3 = 4. The names are not
// read a second time.
TEST_F(ViroInputDialogTest, OkTakesTheSelectionCountedFromTheFirstInput)
{
    ViroInputDialog dialog(nullptr, fake, 2);
    fake.ClearCalls();
    List(dialog)->setCurrentIndex(3);
    Press(dialog, "1");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Input(), 4);
    EXPECT_EQ(fake.Calls(), (Calls{"ViroFirstInput()"}));
}

TEST_F(ViroInputDialogTest, OkWithoutSelectionKeepsTheStoredInput)
{
    struct Case {
        std::uint8_t first, last, stored;
    };
    // Stored input below, above, and an empty list (first > last).
    for (const Case c : {Case{3, 6, 2}, Case{1, 4, 7}, Case{5, 4, 5}}) {
        SCOPED_TRACE(int(c.stored));
        FakeModules modules;
        modules.answers.firstInput = c.first;
        modules.answers.lastInput = c.last;
        ViroInputDialog dialog(nullptr, modules, c.stored);
        EXPECT_EQ(List(dialog)->currentIndex(), -1);
        Press(dialog, "1");
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.Input(), c.stored);
    }
}

// Moving the selection alone changes nothing: the input is taken only on OK, so Cancel asks the
// module nothing and Input() still gives 2.
TEST_F(ViroInputDialogTest, CancelLeavesTheInput)
{
    ViroInputDialog dialog(nullptr, fake, 2);
    fake.ClearCalls();
    List(dialog)->setCurrentIndex(0);
    Press(dialog, "2");
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialog.Input(), 2);
    EXPECT_TRUE(fake.Calls().empty());
}

class DeviceTestDialogTest : public ::testing::Test {
protected:
    FakeModules fake;

    // The labels come in pairs, ident then state, for VIRO, MERU, KLOS and BEXAN, so index 2 is
    // MERU's ident and index 7 BEXAN's state. An absent label gives "<missing>", which fails the
    // comparison instead of dereferencing null.
    static std::vector<std::string> Labels(QDialog& dialog)
    {
        std::vector<std::string> texts;
        for (int id = 101; id <= 108; ++id) {
            QLabel* label = dialog.findChild<QLabel*>(QString::number(id));
            texts.push_back(label ? label->text().toStdString() : "<missing>");
        }
        return texts;
    }
};

TEST_F(DeviceTestDialogTest, LabelsStayBlankUntilTheFirstTick)
{
    DeviceTestDialog dialog(nullptr, fake.Modules());
    EXPECT_EQ(dialog.objectName(), "DEVICE_TEST_0");
    EXPECT_EQ(dialog.windowTitle(), "Test of modules used");
    // Events handled well within the first 400 ms leave the labels blank.
    QElapsedTimer since;
    since.start();
    QTest::qWait(100);
    // On a busy machine qWait can return late, when the first tick may already have filled the
    // labels; the check for blanks is then skipped rather than failing by chance.
    if (since.elapsed() < 380) {
        EXPECT_EQ(Labels(dialog), std::vector<std::string>(8, ""));
        EXPECT_TRUE(fake.Calls().empty());
    }

    fake.answers.meruReady = false;
    fake.answers.bexanReady = false;
    fake.answers.klosIdent = "KLOS potentiostat, revision 3";
    // qWaitFor keeps the event loop running, which the dialog's timer needs in order to fire, and
    // returns as soon as the label changes.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Labels(dialog)[2] == "MERU fake"; }, 3000));
    EXPECT_EQ(Labels(dialog), (std::vector<std::string>{"VIRO fake", "OK", "MERU fake",
                                                        "not ready", "KLOS potentiostat, r",
                                                        "OK", "BEXAN fake", "not ready"}));
}

TEST_F(DeviceTestDialogTest, EachTickAsksTheFourModulesInOrderAndClaimsNothing)
{
    DeviceTestDialog dialog(nullptr, fake.Modules());
    // Called directly, this does one tick's work without the event loop, so exactly one round of
    // eight calls is recorded.
    dialog.ShowModules();
    const Calls tick{"ViroIdent()", "ViroIsReady()", "MeruIdent()",  "MeruIsReady()",
                     "KlosIdent()", "KlosIsReady()", "BexanIdent()", "BexanIsReady()"};
    EXPECT_EQ(fake.Calls(), tick);

    // The state follows the modules at every tick.
    fake.ClearCalls();
    fake.answers.viroReady = false;
    EXPECT_TRUE(QTest::qWaitFor([&] { return Labels(dialog)[1] == "not ready"; }, 3000));
    ASSERT_GE(fake.Calls().size(), tick.size());
    // Further ticks may pass before the wait ends, so only the first round is compared.
    EXPECT_EQ(Calls(fake.Calls().begin(), fake.Calls().begin() + 8), tick);
    // A claim would leave the claiming program's title as owner.
    EXPECT_EQ(fake.answers.viroOwner, "");
    EXPECT_EQ(fake.answers.klosOwner, "");
}

TEST_F(DeviceTestDialogTest, OkClosesTheDialogAndItsTimer)
{
    // The dialog is on the heap so that it can be destroyed before the wait. The 450 ms exceed the
    // 400 ms to a tick, so a timer that outlived it would show up as module calls.
    auto* dialog = new DeviceTestDialog(nullptr, fake.Modules());
    dialog->findChild<QPushButton*>("1")->click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    delete dialog;
    QTest::qWait(450);
    EXPECT_TRUE(fake.Calls().empty()) << "no tick after the dialog has gone";
}

}  // namespace
