/*
 * Shows the bundled pages of one help file in a modeless dialog. The constructor resolves the file
 * name to an index URL once and keeps it, and later navigation starts from that URL. ShowIndex
 * goes through ShowSection, which does nothing when no page was found, so a caller tests HasPage
 * after construction.
 */
#include "platform/help_window.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>
#include <QVBoxLayout>

QUrl HelpWindow::IndexPageFor(const QString& helpFile)
{
    // Directory, last suffix and case are dropped: "docs/GUIDE.V2.HLP" gives "guide.v2".
    const QString base = QFileInfo(helpFile).completeBaseName().toLower();
    const QString resource = QStringLiteral(":/help/%1/index.html").arg(base);
    if (base.isEmpty() || !QFile::exists(resource))
        return {};
    // The resource path already starts with a colon, so putting "qrc" in front makes it a URL.
    return QUrl(QStringLiteral("qrc") + resource);
}

HelpWindow::HelpWindow(const QString& helpFile, QWidget* parent)
    : QDialog(parent), index_(IndexPageFor(helpFile)), browser_(new QTextBrowser(this))
{
    setWindowTitle(tr("Help - %1").arg(helpFile));
    setModal(false);
    // Closing deletes the window, so a pointer kept elsewhere must be a guarded one.
    setAttribute(Qt::WA_DeleteOnClose);
    browser_->setOpenLinks(true);
    browser_->setOpenExternalLinks(false);

    auto* back = new QPushButton(tr("&Back"), this);
    auto* contents = new QPushButton(tr("&Contents"), this);
    auto* close = new QPushButton(tr("&Close"), this);
    connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(contents, &QPushButton::clicked, this, &HelpWindow::ShowIndex);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    // There is no history yet; backwardAvailable switches the button on later.
    back->setEnabled(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(contents);
    buttons->addWidget(back);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(browser_);
    resize(640, 560);
    ShowIndex();
}

void HelpWindow::ShowIndex()
{
    ShowSection({});
}

void HelpWindow::ShowSection(const QString& anchor)
{
    if (!HasPage())
        return;
    QUrl page = index_;
    if (!anchor.isEmpty())
        page.setFragment(anchor);
    // The same page again is not reloaded, only scrolled; a browser not yet
    // shown scrolls when it is.
    browser_->setSource(page);
    if (anchor.isEmpty())
        browser_->verticalScrollBar()->setValue(0);
}
