// The File menu's Page setup and Print commands.

#include "app/main_window.h"
#include "print/page_setup_dialog.h"
#include "print/report_printing.h"
#include "app/report_inputs.h"
#include "platform/text_conversion.h"
#include "files/configuration.h"

#include <QGuiApplication>
#include <QPrinter>

// Gathers all that the report shows except the samples, which PrintReport hands over separately as
// the document's series.
ReportInputs CurrentReport(MainWindow& window)
{
    ReportInputs inputs;
    inputs.Page = window.Configuration().Settings().PageSettings;
    inputs.TimeAxis = window.Document().TimeAxis();
    inputs.PotentialAxis = window.Document().PotentialAxis();
    inputs.Document.Header = window.Document().Header();
    inputs.Document.Untitled = window.Document().Untitled();
    // The name as the caption shows it.
    inputs.Document.FileName = FileNameToQString(window.Document().FileName()).toStdString();
    return inputs;
}

void MainWindow::PageSetup()
{
    // Refers to the stored page settings: the dialog starts from them, and only OK writes its
    // result back.
    PageSettings& page = Configuration().Settings().PageSettings;
    PageSetupDialog dialog(this, Dialogs(), page);
    if (Dialogs().RunDialog(dialog) == QDialog::Accepted)
        page = dialog.Settings();
}

void MainWindow::PrintReport()
{
    // No printer means nothing to print; leaving here comes before the cursor and the status cell
    // are changed, so nothing needs restoring.
    const std::unique_ptr<QPrinter> printer = Dialogs().PrintDialog(this);
    if (!printer)
        return;
    // Override cursors stack in Qt, so this call needs exactly one restoreOverrideCursor on the
    // way out.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    SetCellText(901, "  Printing");
    RepaintGraph();

    // The result is kept until the cell is cleared and the cursor restored, so that the failure
    // box does not appear under a wait cursor.
    const bool printed = PrintReportPage(*printer, CurrentReport(*this), document_.Series());

    SetCellText(901, "");
    QGuiApplication::restoreOverrideCursor();
    if (!printed)
        Dialogs().MessageBox(this, QStringLiteral("Cannot print the report."),
                             QString::fromLatin1(kReportTitle), MessageButtons::Ok,
                             MessageIcon::Exclamation);
}
