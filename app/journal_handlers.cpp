// The run journal seen from the window: at start-up the journals of copies
// that ended without saving are offered back, newest first; during a run a
// journal that cannot be written is reported once and the run goes on.

#include "app/main_window.h"
#include "app/program_title.h"
#include "platform/text_conversion.h"

#include <QTimer>

#include <filesystem>
#include <system_error>

namespace {

namespace fs = std::filesystem;

QString Shown(const fs::path& file)
{
    return FileNameToQString(file.filename().string());
}

// What the operator is asked about a left journal.
QString OfferText(const JournalContents& found)
{
    const MeasurementHeader& header = *found.Header;
    const QString name = StoredTextToQString(header.NameText.Text());
    QString text = QStringLiteral("A measurement that was not saved was found: %1 samples, started on %2 at %3, %4.")
                       .arg(found.Samples.size())
                       .arg(StoredTextToQString(header.DateText.Text()), StoredTextToQString(header.TimeText.Text()),
                            name.isEmpty() ? QStringLiteral("without a name")
                                           : QStringLiteral("named \"%1\"").arg(name));
    if (found.Damaged)
        text += QStringLiteral("\nIts journal is damaged: %1 samples could be recovered.").arg(found.Samples.size());
    return text + QStringLiteral("\n\nRestore it?");
}

}  // namespace

void MainWindow::OfferLeftJournals(const fs::path& directory)
{
    for (const fs::path& file : FindLeftJournals(directory)) {
        const JournalContents found = ReadJournalFile(file);
        if (!found.Header) {
            // Nothing whole to restore; the file stays for whoever wants to look.
            const std::optional<fs::path> kept = KeepJournalAside(file);
            desktop_.MessageBox(this,
                                QStringLiteral("The journal %1 of a measurement that was not saved holds nothing "
                                               "that can be restored. %2")
                                    .arg(Shown(file), kept ? QStringLiteral("It is kept as %1.").arg(Shown(*kept))
                                                           : QStringLiteral("It is left as it is.")),
                                kProgramTitle, MessageButtons::Ok, MessageIcon::Exclamation);
            continue;
        }
        const MessageAnswer answer =
            desktop_.MessageBox(this, OfferText(found), kProgramTitle, MessageButtons::YesNo, MessageIcon::Question);
        if (answer == MessageAnswer::Yes) {
            RestoreJournal(file, found);
            return;
        }
        // Never deleted without the operator's word: renamed out of the way.
        KeepJournalAside(file);
    }
}

void MainWindow::RestoreJournal(const fs::path& file, const JournalContents& found)
{
    // Out of the way first: this copy's own journal may have the same name
    // (a process id handed out again).
    const std::optional<fs::path> kept = KeepJournalAside(file);
    SetCaption(kProgramTitle);
    // Modified and untitled, drawn; the document's own journal now holds it.
    document_.Restore(*found.Header, found.Samples);
    if (journal_.Active()) {
        if (kept) {
            std::error_code ignored;
            fs::remove(*kept, ignored);
        }
        return;
    }
    journal_.TakeFault();
    desktop_.MessageBox(this,
                        QStringLiteral("The journal %1 cannot be written (%2): the restored measurement is not "
                                       "protected against a crash until it is saved. %3")
                            .arg(Shown(journal_.File()), QString::fromStdString(journal_.FaultReason()),
                                 kept ? QStringLiteral("The journal it came from is kept as %1.").arg(Shown(*kept))
                                      : QStringLiteral("The journal it came from is left as it is.")),
                        kProgramTitle, MessageButtons::Ok, MessageIcon::Exclamation);
}

void MainWindow::ShowJournalFault()
{
    QString text;
    switch (journal_.TakeFault()) {
    case JournalFault::None:
        return;
    case JournalFault::CannotCreate:
        text = QStringLiteral("The journal %1 cannot be written (%2): the run will not be protected against a crash.");
        break;
    case JournalFault::WriteFailed:
        text = QStringLiteral("The journal %1 cannot be written any more (%2): the rest of the run is kept in "
                              "memory only. Save the measurement when the run ends.");
        break;
    }
    desktop_.MessageBox(this, text.arg(Shown(journal_.File()), QString::fromStdString(journal_.FaultReason())),
                        kProgramTitle, MessageButtons::Ok, MessageIcon::Exclamation);
}

void MainWindow::TellJournalFaultAfterwards()
{
    // Not in the run's start or tick, whose timer may fire beneath the
    // message: once they are done, with the run going on.
    if (journal_.FaultPending())
        QTimer::singleShot(0, this, [this] { ShowJournalFault(); });
}
