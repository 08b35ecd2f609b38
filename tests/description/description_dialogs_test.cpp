// The DESCRIPTION_0 and PARAMETERS dialogs on their own: what they show and
// what OK and Cancel hand back.

#include "description/description_dialog.h"
#include "description/parameters_dialog.h"
#include "testsupport/scripted_desktop.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Controls are found by their number, which serves as the object name. The result is null if no
// line edit has that number, even if a label does, and the parameters test uses this to tell the
// two kinds apart.
QLineEdit* Edit(QDialog& dialog, int id)
{
    return dialog.findChild<QLineEdit*>(QString::number(id));
}

// The lines differ by their index, so an edit connected to the wrong line shows up in the
// comparison.
DescriptionLines SampleLines()
{
    DescriptionLines lines;
    for (std::size_t i = 0; i < kDescriptionLineCount; ++i)
        lines[i].SetText("line " + std::to_string(i));
    return lines;
}

TEST(DescriptionDialog, ShowsTheTenLinesInControlOrder)
{
    ScriptedDesktop desktop;
    DescriptionDialog dialog(nullptr, desktop, SampleLines());
    EXPECT_EQ(dialog.objectName(), "DESCRIPTION_0");
    EXPECT_EQ(dialog.windowTitle(), "Measurement description");
    for (int i = 0; i < 10; ++i) {
        ASSERT_NE(Edit(dialog, 101 + i), nullptr) << i;
        EXPECT_EQ(Edit(dialog, 101 + i)->text(), QString("line %1").arg(i));
    }
    QStringList labels;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        labels << label->text();
    // The comparison covers number, wording and order of the labels: there are four for the ten
    // edits.
    EXPECT_EQ(labels, (QStringList{"Date:", "Time:", "Name:", "Operator:"}));
}

TEST(DescriptionDialog, OkTakesEveryLineCutTo63Characters)
{
    ScriptedDesktop desktop;
    DescriptionDialog dialog(nullptr, desktop, SampleLines());
    // Seven characters over the limit of 63, so the stored line is shorter than what the edit
    // shows.
    const QString longName(70, QChar('n'));
    Edit(dialog, 103)->setText(longName);
    Edit(dialog, 110)->setText(QString::fromLatin1("M\xfcller"));
    Edit(dialog, 105)->clear();
    // Button "1" is OK and "2" is Cancel; the buttons are looked up by number like the edits.
    dialog.findChild<QPushButton*>("1")->click();

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const DescriptionLines& lines = dialog.Lines();
    EXPECT_EQ(lines[2].Text(), std::string(63, 'n'));
    EXPECT_EQ(lines[9].Text(), "M\xfcller");  // the 8-bit character kept as typed
    EXPECT_EQ(lines[4].Text(), "");
    EXPECT_EQ(lines[0].Text(), "line 0");
}

TEST(DescriptionDialog, CancelHandsBackTheLinesAsGiven)
{
    ScriptedDesktop desktop;
    DescriptionDialog dialog(nullptr, desktop, SampleLines());
    Edit(dialog, 101)->setText("changed");
    dialog.findChild<QPushButton*>("2")->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // Lines must return the lines the dialog was given, not the present contents of the edits.
    EXPECT_EQ(dialog.Lines(), SampleLines());
}

// OK takes all lines or none. A single character without a Windows-1252 byte keeps the dialog
// open, and valid changes in other edits are not taken over either.
TEST(DescriptionDialog, ACharacterTheFieldCannotHoldIsRefusedByNameAndTheDialogStaysOpen)
{
    struct Case {
        int id;
        QString typed;
        QString refused;
    };
    const Case cases[] = {
        {103, "Dvořák – 25 °C", "ř"},
        {110, "pH 7 😀 ok", "😀"},  // beyond the basic plane: named and selected whole
        {101, QString(QChar(0x0096)), QString(QChar(0x0096))},  // a C1 control whose byte is "–"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        ScriptedDesktop desktop;
        DescriptionDialog dialog(nullptr, desktop, SampleLines());
        // The dialog has to be shown first; otherwise the later checks that it stays visible and
        // which edit has the focus would have nothing to go by.
        dialog.show();
        Edit(dialog, 102)->setText("changed before");  // not taken either
        Edit(dialog, c.id)->setText(c.typed);
        dialog.findChild<QPushButton*>("1")->click();

        EXPECT_TRUE(dialog.isVisible());
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.Lines(), SampleLines());
        const auto boxes = desktop.CallsOf(ScriptedDesktop::CallKind::MessageBox);
        // One box for one attempt, owned by the dialog and carrying its title as the caption.
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].owner, &dialog);
        EXPECT_EQ(boxes[0].caption, "Measurement description");
        EXPECT_EQ(boxes[0].icon, MessageIcon::Exclamation);
        EXPECT_EQ(boxes[0].buttons, MessageButtons::Ok);
        // Only the start of the message is fixed, with the refused character in quotes; the
        // wording behind it may change without breaking the test.
        EXPECT_TRUE(boxes[0].text.startsWith("Invalid character \"" + c.refused + "\"")) << boxes[0].text.toStdString();
        // The entry stays as typed, with the character selected.
        EXPECT_EQ(Edit(dialog, c.id)->text(), c.typed);
        // The selection must cover the whole character. For the emoji that is two UTF-16 units, so
        // selecting a single unit would give a different text.
        EXPECT_EQ(Edit(dialog, c.id)->selectedText(), c.refused);
        EXPECT_EQ(dialog.focusWidget(), Edit(dialog, c.id));
    }
}

TEST(DescriptionDialog, TypographicCharactersAreStoredAsTheirWindows1252Bytes)
{
    ScriptedDesktop desktop;
    DescriptionDialog dialog(nullptr, desktop, SampleLines());
    Edit(dialog, 103)->setText("Dvorak – 25 °C");
    Edit(dialog, 105)->setText("„Lösung“ 5 € — ok…");
    dialog.findChild<QPushButton*>("1")->click();

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(desktop.CallsOf(ScriptedDesktop::CallKind::MessageBox).empty());
    // The en dash becomes 0x96 and the degree sign 0xB0. The literal is split before C because C
    // is a hexadecimal digit and would otherwise be read as part of the escape.
    EXPECT_EQ(dialog.Lines()[2].Text(), "Dvorak \x96 25 \xB0" "C");
    EXPECT_EQ(dialog.Lines()[4].Text(), "\x84L\xF6sung\x93 5 \x80 \x97 ok\x85");
}

// The reverse path: stored bytes are decoded for display and encoded again on OK. The five bytes
// without an assigned character must survive this too, or merely opening the dialog and pressing
// OK would alter a record.
TEST(DescriptionDialog, StoredBytesShowAsWindows1252AndComeBackUnchanged)
{
    DescriptionLines lines = SampleLines();
    lines[3].SetText("\x93Smith\x94 \x96 \x80 5");
    lines[6].SetText("undefined \x81\x8D\x8F\x90\x9D bytes");
    ScriptedDesktop desktop;
    DescriptionDialog dialog(nullptr, desktop, lines);
    EXPECT_EQ(Edit(dialog, 104)->text(), "“Smith” – € 5");
    EXPECT_EQ(Edit(dialog, 107)->text(), QString("undefined \u0081\u008D\u008F\u0090\u009D bytes"));
    dialog.findChild<QPushButton*>("1")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Lines(), lines);
}

// The order of the texts is the order of the entries, with range and input last. The loop reads as
// many texts as there are entries, so a new entry needs a text here.
ParametersBuffer SampleBuffer()
{
    ParametersBuffer buffer;
    const char* texts[] = {"0", "100 s", "-1", "1 V", "50", "0.01", "2 V", "Input 2"};
    for (std::size_t i = 0; i < kParameterEntryCount; ++i)
        buffer[i].SetText(texts[i]);
    return buffer;
}

TEST(ParametersDialog, EditsForTheSixValuesAndStaticTextsForRangeAndInput)
{
    ScriptedDesktop desktop;
    ParametersDialog dialog(nullptr, desktop, SampleBuffer());
    EXPECT_EQ(dialog.objectName(), "PARAMETERS");
    EXPECT_EQ(dialog.windowTitle(), "Measuring parameters");
    const QStringList shown{"0", "100 s", "-1", "1 V", "50", "0.01"};
    for (int i = 0; i < 6; ++i) {
        ASSERT_NE(Edit(dialog, 101 + i), nullptr) << i;
        EXPECT_EQ(Edit(dialog, 101 + i)->text(), shown[i]);
    }
    // Range and input have numbers but no line edit, so the user cannot change them; labels 107
    // and 108 show them instead.
    EXPECT_EQ(Edit(dialog, 107), nullptr);
    EXPECT_EQ(Edit(dialog, 108), nullptr);
    EXPECT_EQ(dialog.findChild<QLabel*>("107")->text(), "2 V");
    EXPECT_EQ(dialog.findChild<QLabel*>("108")->text(), "Input 2");
}

// The dialog does not parse the entries. Even "not a number" is accepted here, and judging the
// values is left to the code that applies the buffer.
TEST(ParametersDialog, OkTakesTheEditsUncheckedAndCutTo20Characters)
{
    ScriptedDesktop desktop;
    ParametersDialog dialog(nullptr, desktop, SampleBuffer());
    Edit(dialog, 101)->setText("10");
    Edit(dialog, 102)->setText("10 s");
    Edit(dialog, 105)->setText("not a number");
    Edit(dialog, 106)->setText("123456789012345678901234");
    dialog.findChild<QPushButton*>("1")->click();

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const ParametersBuffer& buffer = dialog.Buffer();
    EXPECT_EQ(buffer[ENTRY_TIME_MIN].Text(), "10");
    EXPECT_EQ(buffer[ENTRY_TIME_MAX].Text(), "10 s");
    EXPECT_EQ(buffer[ENTRY_DAMPING].Text(), "not a number");
    // The 24 typed digits are cut after the twentieth.
    EXPECT_EQ(buffer[ENTRY_PERIOD].Text(), "12345678901234567890");
    // The range has no edit, so OK leaves the entry as it was handed in.
    EXPECT_EQ(buffer[ENTRY_VIRO_RANGE].Text(), "2 V");
}

TEST(ParametersDialog, ACharacterTheFieldCannotHoldIsRefusedAtOnceAndTheDialogStaysOpen)
{
    ScriptedDesktop desktop;
    ParametersDialog dialog(nullptr, desktop, SampleBuffer());
    dialog.show();
    Edit(dialog, 101)->setText("5 µs");  // µ is in the set: taken, the parse judges it later
    Edit(dialog, 104)->setText("1 Ω");
    dialog.findChild<QPushButton*>("1")->click();

    EXPECT_TRUE(dialog.isVisible());
    // The time entry was valid, yet it is not taken over while another entry is refused: the
    // buffer stays as given as a whole.
    EXPECT_EQ(dialog.Buffer(), SampleBuffer());
    const auto boxes = desktop.CallsOf(ScriptedDesktop::CallKind::MessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Measuring parameters");
    EXPECT_TRUE(boxes[0].text.startsWith("Invalid character \"Ω\"")) << boxes[0].text.toStdString();

    // Correcting the refused entry is enough. The earlier text "5 µs" is still in its edit and is
    // taken over by the second OK, with µ stored as the byte 0xB5.
    Edit(dialog, 104)->setText("1 V");
    dialog.findChild<QPushButton*>("1")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Buffer()[ENTRY_TIME_MIN].Text(), "5 \xB5s");
}

TEST(ParametersDialog, CancelHandsBackTheEntriesAsGiven)
{
    ScriptedDesktop desktop;
    ParametersDialog dialog(nullptr, desktop, SampleBuffer());
    Edit(dialog, 104)->setText("5 V");
    dialog.findChild<QPushButton*>("2")->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // The edit of entry 104 is dropped on Cancel, so a caller gets back exactly the buffer it
    // passed in.
    EXPECT_EQ(dialog.Buffer(), SampleBuffer());
}

}  // namespace
