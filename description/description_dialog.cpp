#include "description/description_dialog.h"

#include "platform/dialog_controls.h"
#include "platform/text_conversion.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kFirstControl = 101;
constexpr int kLineLength = static_cast<int>(kDescriptionTextSize) - 1;
// Date, time, name and operator carry a label; the note lines do not.
constexpr const char* kLabels[] = {"Date:", "Time:", "Name:", "Operator:"};
constexpr int kLabelledLines = 4;

}  // namespace

DescriptionDialog::DescriptionDialog(QWidget* parent, Desktop& desktop, const DescriptionLines& lines)
    : QDialog(parent), desktop_(desktop), lines_(lines)
{
    setObjectName(QStringLiteral("DESCRIPTION_0"));
    setWindowTitle(QStringLiteral("Measurement description"));
    auto* grid = new QGridLayout;
    const int width = fontMetrics().averageCharWidth() * 48;
    for (int i = 0; i < static_cast<int>(kDescriptionLineCount); ++i) {
        QLineEdit* edit = MakeEntryEdit(*this, kFirstControl + i, kLineLength);
        edit->setMinimumWidth(width);
        edit->setText(StoredTextToQString(lines_[std::size_t(i)].Text()));
        if (i < kLabelledLines)
            grid->addWidget(new QLabel(QString::fromLatin1(kLabels[i]), this), i, 0);
        grid->addWidget(edit, i, 1);
        edits_[std::size_t(i)] = edit;
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    QPushButton* ok = AddOkCancelRow(*this, *layout);
    connect(ok, &QPushButton::clicked, this, &DescriptionDialog::TakeLines);
}

void DescriptionDialog::TakeLines()
{
    // Every text is taken as typed; only a character that the stored field
    // cannot hold keeps the dialog open, before any line is changed.
    if (TakeStoredEntries(*this, desktop_, edits_, lines_))
        accept();
}
