// The DESCRIPTION_0 and PARAMETERS dialogs on their own: what they show and
// what OK and Cancel hand back.

#include "description_dialog.h"
#include "parameters_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

QLineEdit* Edit(QDialog& dialog, int id)
{
    return dialog.findChild<QLineEdit*>(QString::number(id));
}

DescriptionLines SampleLines()
{
    DescriptionLines lines;
    for (std::size_t i = 0; i < kDescriptionLineCount; ++i)
        lines[i].SetText("line " + std::to_string(i));
    return lines;
}

TEST(DescriptionDialog, ShowsTheTenLinesInControlOrder)
{
    DescriptionDialog dialog(nullptr, SampleLines());
    EXPECT_EQ(dialog.objectName(), "DESCRIPTION_0");
    EXPECT_EQ(dialog.windowTitle(), "Measurement description");
    for (int i = 0; i < 10; ++i) {
        ASSERT_NE(Edit(dialog, 101 + i), nullptr) << i;
        EXPECT_EQ(Edit(dialog, 101 + i)->text(), QString("line %1").arg(i));
    }
    QStringList labels;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        labels << label->text();
    EXPECT_EQ(labels, (QStringList{"Date:", "Time:", "Name:", "Operator:"}));
}

TEST(DescriptionDialog, OkTakesEveryLineCutTo63Characters)
{
    DescriptionDialog dialog(nullptr, SampleLines());
    const QString longName(70, QChar('n'));
    Edit(dialog, 103)->setText(longName);
    Edit(dialog, 110)->setText(QString::fromLatin1("M\xfcller"));
    Edit(dialog, 105)->clear();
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
    DescriptionDialog dialog(nullptr, SampleLines());
    Edit(dialog, 101)->setText("changed");
    dialog.findChild<QPushButton*>("2")->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialog.Lines(), SampleLines());
}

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
    ParametersDialog dialog(nullptr, SampleBuffer());
    EXPECT_EQ(dialog.objectName(), "PARAMETERS");
    EXPECT_EQ(dialog.windowTitle(), "Measuring parameters");
    const QStringList shown{"0", "100 s", "-1", "1 V", "50", "0.01"};
    for (int i = 0; i < 6; ++i) {
        ASSERT_NE(Edit(dialog, 101 + i), nullptr) << i;
        EXPECT_EQ(Edit(dialog, 101 + i)->text(), shown[i]);
    }
    EXPECT_EQ(Edit(dialog, 107), nullptr);
    EXPECT_EQ(Edit(dialog, 108), nullptr);
    EXPECT_EQ(dialog.findChild<QLabel*>("107")->text(), "2 V");
    EXPECT_EQ(dialog.findChild<QLabel*>("108")->text(), "Input 2");
}

TEST(ParametersDialog, OkTakesTheEditsUncheckedAndCutTo20Characters)
{
    ParametersDialog dialog(nullptr, SampleBuffer());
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
    EXPECT_EQ(buffer[ENTRY_PERIOD].Text(), "12345678901234567890");
    EXPECT_EQ(buffer[ENTRY_VIRO_RANGE].Text(), "2 V");
}

TEST(ParametersDialog, CancelHandsBackTheEntriesAsGiven)
{
    ParametersDialog dialog(nullptr, SampleBuffer());
    Edit(dialog, 104)->setText("5 V");
    dialog.findChild<QPushButton*>("2")->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialog.Buffer(), SampleBuffer());
}

}  // namespace
