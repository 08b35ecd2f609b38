/*
 * Builds and checks the parts that dialogs share, keeping no state between calls. Widgets get the
 * dialog as their parent, so Qt deletes them with it. An edit's text leaves here either converted
 * to bytes or not at all, with the operator sent back to the edit.
 */
#include "platform/dialog_controls.h"

#include "platform/desktop.h"
#include "platform/text_conversion.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDialog>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>

QPushButton* AddOkCancelRow(QDialog& dialog, QBoxLayout& layout)
{
    auto* ok = new QPushButton(QStringLiteral("&OK"), &dialog);
    ok->setObjectName(QStringLiteral("1"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), &dialog);
    cancel->setObjectName(QStringLiteral("2"));
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    auto* row = new QHBoxLayout;
    // The stretch takes up the spare width, which keeps both buttons together at the end of the
    // row.
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    layout.addLayout(row);
    return ok;
}

namespace {

// The window icon and the close, maximise and minimise buttons of a title bar.
constexpr int kTitleBarRoom = 96;

}  // namespace

int TitleBarWidth(const QString& title)
{
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(title) + kTitleBarRoom;
}

void FitDialogToTitle(QDialog& dialog)
{
    // Limits are only ever raised: a dialog fixed at 200 whose caption needs 260 ends up fixed at
    // 260, while one with a minimum of 300 stays as it is.
    const int width = TitleBarWidth(dialog.windowTitle());
    // A dialog of fixed size grows as a whole.
    if (dialog.maximumWidth() < width)
        dialog.setMaximumWidth(width);
    if (dialog.minimumWidth() < width)
        dialog.setMinimumWidth(width);
}

QLineEdit* MakeEntryEdit(QDialog& dialog, int id, int maxLength)
{
    auto* edit = new QLineEdit(&dialog);
    edit->setObjectName(QString::number(id));
    edit->setMaxLength(maxLength);
    return edit;
}

std::optional<std::string> StoredEntryText(QDialog& dialog, Desktop& desktop, QLineEdit& edit)
{
    StoredTextEncoding encoded = QStringToStoredText(edit.text());
    if (encoded)
        return std::move(encoded.Bytes);
    desktop.MessageBox(&dialog, UnstorableCharacterMessage(*encoded.RefusedCharacter),
                       dialog.windowTitle(), MessageButtons::Ok, MessageIcon::Exclamation);
    edit.setFocus();
    // The length comes from the refused character, so one made of several units is selected whole
    // and the next key typed replaces it.
    edit.setSelection(int(encoded.RefusedPosition), int(encoded.RefusedCharacter->size()));
    return std::nullopt;
}
