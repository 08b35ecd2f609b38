#include "dialog_controls.h"

#include <QBoxLayout>
#include <QDialog>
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
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    layout.addLayout(row);
    return ok;
}

QLineEdit* MakeEntryEdit(QDialog& dialog, int id, int maxLength)
{
    auto* edit = new QLineEdit(&dialog);
    edit->setObjectName(QString::number(id));
    edit->setMaxLength(maxLength);
    return edit;
}
