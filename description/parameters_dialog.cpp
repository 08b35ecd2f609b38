/*
 * Shows the parameter buffer as a grid with one row per entry, edits for the first six and plain
 * labels for the other two. OK runs TakeEntries, which moves the edits' texts into buffer_ and
 * closes the dialog only if that succeeds; the caller then reads them through Buffer().
 */
#include "description/parameters_dialog.h"

#include "platform/dialog_controls.h"
#include "platform/text_conversion.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kEntryLength = static_cast<int>(ParameterEntry::kMaxLength);
// Indexed by ParameterEntryIndex, so the order must follow that enum.
constexpr const char* kLabels[kParameterEntryCount] = {
    "Time min:", "Time max:", "Potential min:", "Potential max:",
    "Damping [%]:", "Period [s]:", "VIRO range:", "VIRO input:",
};

}  // namespace

ParametersDialog::ParametersDialog(QWidget* parent, Desktop& desktop, const ParametersBuffer& buffer)
    : QDialog(parent), desktop_(desktop), buffer_(buffer)
{
    setObjectName(QStringLiteral("PARAMETERS"));
    setWindowTitle(QStringLiteral("Measuring parameters"));
    auto* grid = new QGridLayout;
    for (std::size_t i = 0; i < kParameterEntryCount; ++i) {
        const int row = static_cast<int>(i);
        const int id = kFirstParameterControl + row;
        const QString text = StoredTextToQString(buffer_[i].Text());
        grid->addWidget(new QLabel(QString::fromLatin1(kLabels[i]), this), row, 0);
        // edits_ has kEditCount slots, and edits_[i] belongs to buffer_[i]; rows 6 and 7 must not
        // reach it.
        if (i < kEditCount) {
            QLineEdit* edit = MakeEntryEdit(*this, id, kEntryLength);
            edit->setText(text);
            grid->addWidget(edit, row, 1);
            edits_[i] = edit;
        } else {
            auto* label = new QLabel(text, this);
            label->setObjectName(QString::number(id));
            // Without this, QLabel would guess the format and could render a driver text
            // containing tags as rich text.
            label->setTextFormat(Qt::PlainText);
            grid->addWidget(label, row, 1);
        }
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    QPushButton* ok = AddOkCancelRow(*this, *layout);
    connect(ok, &QPushButton::clicked, this, &ParametersDialog::TakeEntries);
}

void ParametersDialog::TakeEntries()
{
    if (TakeStoredEntries(*this, desktop_, edits_, buffer_))
        accept();
}
