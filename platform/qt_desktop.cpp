#include "qt_desktop.h"

#include "help_window.h"

#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

QtDesktop::QtDesktop() = default;
QtDesktop::~QtDesktop() = default;

MessageAnswer QtDesktop::MessageBox(QWidget* owner, const QString& text, const QString& caption,
                                    MessageButtons buttons, MessageIcon icon)
{
    QMessageBox box(owner);
    box.setWindowTitle(caption);
    box.setText(text);
    switch (icon) {
    case MessageIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    case MessageIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case MessageIcon::Hand: box.setIcon(QMessageBox::Critical); break;
    case MessageIcon::Question: box.setIcon(QMessageBox::Question); break;
    case MessageIcon::Information: box.setIcon(QMessageBox::Information); break;
    }
    switch (buttons) {
    case MessageButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        box.setDefaultButton(QMessageBox::Ok);
        break;
    case MessageButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        break;
    case MessageButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Yes: return MessageAnswer::Yes;
    case QMessageBox::No: return MessageAnswer::No;
    case QMessageBox::Ok: return MessageAnswer::Ok;
    default:
        // Closing a box without a Cancel button counts as its only way out.
        if (buttons == MessageButtons::Ok)
            return MessageAnswer::Ok;
        if (buttons == MessageButtons::YesNo)
            return MessageAnswer::No;
        return MessageAnswer::Cancel;
    }
}

std::optional<FileDialogChoice> QtDesktop::RunFileDialog(QWidget* owner,
                                                         FileDialogRequest& request, bool save)
{
    QFileDialog dialog(owner, request.title, request.initialDirectory);
    // Qt's own chooser matches the patterns without regard to letter case, so
    // "*.qrv" also lists files named *.QRV copied from other systems.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile
                            : (request.fileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile));
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.askBeforeOverwrite);
    if (!request.defaultExtension.isEmpty())
        dialog.setDefaultSuffix(request.defaultExtension);
    if (!request.filters.isEmpty()) {
        dialog.setNameFilters(request.filters);
        const int index = request.filterIndex;
        if (index >= 1 && index <= request.filters.size())
            dialog.selectNameFilter(request.filters.at(index - 1));
    }
    const bool accepted = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    const qsizetype shown = request.filters.indexOf(dialog.selectedNameFilter());
    if (shown >= 0)
        request.filterIndex = int(shown) + 1;
    if (!accepted)
        return std::nullopt;
    FileDialogChoice choice;
    choice.path = dialog.selectedFiles().constFirst();
    choice.filterIndex = request.filterIndex;
    return choice;
}

std::optional<FileDialogChoice> QtDesktop::GetOpenFileName(QWidget* owner,
                                                           FileDialogRequest& request)
{
    return RunFileDialog(owner, request, false);
}

std::optional<FileDialogChoice> QtDesktop::GetSaveFileName(QWidget* owner,
                                                           FileDialogRequest& request)
{
    return RunFileDialog(owner, request, true);
}

std::optional<QColor> QtDesktop::ChooseColor(QWidget* owner, QColor initial,
                                             std::array<QColor, 16>& customColours)
{
    for (int i = 0; i < 16; ++i)
        QColorDialog::setCustomColor(i, customColours[i]);
    const QColor chosen = QColorDialog::getColor(initial, owner);
    for (int i = 0; i < 16; ++i)
        customColours[i] = QColorDialog::customColor(i);
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

std::optional<QFont> QtDesktop::ChooseFont(QWidget* owner, const QFont& initial)
{
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, initial, owner);
    if (!ok)
        return std::nullopt;
    return font;
}

std::unique_ptr<QPrinter> QtDesktop::PrintDialog(QWidget* owner)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // The printer and the settings chosen last are offered again.
    if (lastChoice_) {
        printer->setPrinterName(lastChoice_->printerName);
        printer->setPageLayout(lastChoice_->layout);
        printer->setColorMode(lastChoice_->colorMode);
        printer->setCopyCount(lastChoice_->copies);
    }
    QPrintDialog dialog(printer.get(), owner);
    // The report is one page: no page numbers and no printing to a file, but
    // the choice of printing the curve alone.
    dialog.setOptions(QAbstractPrintDialog::PrintSelection | QAbstractPrintDialog::PrintShowPageSize |
                      QAbstractPrintDialog::PrintCollateCopies);
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    lastChoice_ = PrinterChoice{printer->printerName(), printer->pageLayout(), printer->colorMode(),
                                printer->copyCount()};
    return printer;
}

void QtDesktop::WinHelp(QWidget* owner, const QString& helpFile)
{
    QPointer<HelpWindow>& window = helpWindows_[helpFile.toUpper()];
    if (!window) {
        window = new HelpWindow(helpFile, owner);
        if (!window->HasPage()) {
            delete window;
            MessageBox(owner, QObject::tr("Cannot find the help file %1.").arg(helpFile),
                       QObject::tr("Help"), MessageButtons::Ok, MessageIcon::Exclamation);
            return;
        }
    }
    window->ShowIndex();
    window->show();
    window->raise();
    window->activateWindow();
}

int QtDesktop::RunDialog(QDialog& dialog)
{
    return dialog.exec();
}
