/*
 * Shows one entry field for an instrument URL and turns what was typed into the URL's plain form.
 * OK leads to TakeEntry, which parses the entry: a failure shows the reason and leaves the dialog
 * open, a success stores the text and accepts. The stored URL changes nowhere else, so without a
 * successful OK it is still the text passed in.
 */
#include "acquisition/instrument_dialog.h"

#include "devices/instrument_url.h"
#include "platform/desktop.h"
#include "platform/dialog_controls.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kUrlLength = 255;

}  // namespace

InstrumentDialog::InstrumentDialog(QWidget* parent, Desktop& desktop, const std::string& url,
                                   const std::string& inUse)
    : QDialog(parent), desktop_(desktop), url_(url)
{
    setObjectName(QStringLiteral("INSTRUMENT"));
    setWindowTitle(QStringLiteral("Instrument"));
    edit_ = MakeEntryEdit(*this, 101, kUrlLength);
    edit_->setText(QString::fromStdString(url));
    // With the old URL selected, typing replaces it at once.
    edit_->selectAll();
    edit_->setMinimumWidth(320);

    auto* layout = new QVBoxLayout(this);
    auto* caption = new QLabel(QStringLiteral("Instrument &URL:"), this);
    caption->setBuddy(edit_);
    layout->addWidget(caption);
    layout->addWidget(edit_);
    auto* forms = new QLabel(
        QStringLiteral("sim  (the simulated modules)\n"
                       "tcp://HOST[:PORT]  (SCPI socket, port 5025 when omitted)\n"
                       "serial:DEVICE[?baud=N]  (9600 8N1 when omitted)\n"
                       "usbtmc:DEVICE  (e.g. usbtmc:/dev/usbtmc0)"),
        this);
    forms->setTextFormat(Qt::PlainText);
    layout->addWidget(forms);
    auto* current = new QLabel(
        QStringLiteral("Recording now from: %1\nA changed instrument takes effect at the next start.")
            .arg(QString::fromStdString(inUse)),
        this);
    current->setObjectName(QStringLiteral("102"));
    current->setTextFormat(Qt::PlainText);
    layout->addWidget(current);
    QPushButton* ok = AddOkCancelRow(*this, *layout);
    // OK goes to TakeEntry and not straight to accept, so an entry that fails to parse cannot
    // close the dialog.
    connect(ok, &QPushButton::clicked, this, &InstrumentDialog::TakeEntry);
}

void InstrumentDialog::TakeEntry()
{
    const std::string text = edit_->text().trimmed().toStdString();
    const InstrumentUrlReading reading = ReadInstrumentUrl(text);
    if (!reading.url) {
        QString problem = QString::fromStdString(reading.problem);
        // The problem text is made into a sentence: its first letter is raised here and the full
        // stop is added below.
        problem[0] = problem[0].toUpper();
        desktop_.MessageBox(this, QStringLiteral("Invalid instrument URL.\n\n") + problem + QStringLiteral("."),
                            windowTitle(), MessageButtons::Ok, MessageIcon::Exclamation);
        return;
    }
    // Stored before accept, so that a caller woken by the closing dialog already reads the new
    // URL.
    url_ = InstrumentUrlText(*reading.url);
    accept();
}
