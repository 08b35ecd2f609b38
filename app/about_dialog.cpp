/*
 * Builds the about box in its constructor: a frame with an icon on either side of the centred text
 * lines, and below it an OK button that closes the dialog.
 */
#include "app/about_dialog.h"

#include "app/program_title.h"

#include <QFrame>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ABOUT"));
    setWindowTitle(kProgramTitle);
    setModal(true);

    // The icons and text labels are children of the frame, and the frame and button are children
    // of the dialog, so Qt deletes them all with it.
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    auto* icon1 = new QLabel(frame);
    icon1->setObjectName(QStringLiteral("ICON_1"));
    icon1->setPixmap(QIcon(QStringLiteral(":/icons/icon_1.svg")).pixmap(32, 32));
    auto* icon2 = new QLabel(frame);
    icon2->setObjectName(QStringLiteral("ICON_2"));
    icon2->setPixmap(QIcon(QStringLiteral(":/icons/icon_2.svg")).pixmap(32, 32));

    auto* text = new QVBoxLayout;
    for (const char* line : {"Measurement system and", "program \"Quorvane\"", "v. 2.0",
                             "Quorvane electrochemistry team", "Made in 2026"}) {
        auto* label = new QLabel(QString::fromLatin1(line), frame);
        label->setAlignment(Qt::AlignCenter);
        text->addWidget(label);
    }

    auto* inner = new QGridLayout(frame);
    inner->addWidget(icon1, 0, 0, Qt::AlignTop);
    inner->addLayout(text, 0, 1);
    inner->addWidget(icon2, 0, 2, Qt::AlignTop);

    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("1"));
    // As the default button, OK also answers the Enter key.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    // 143 x 80 dialog units with the usual dialog font.
    setFixedSize(sizeHint().expandedTo(QSize(286, 160)));
}
