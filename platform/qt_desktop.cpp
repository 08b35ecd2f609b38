#include "platform/qt_desktop.h"

#include "core/file_lookup.h"
#include "platform/dialog_controls.h"
#include "platform/dialog_help.h"
#include "platform/help_window.h"
#include "platform/text_conversion.h"

#include <QColorDialog>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRegularExpression>

namespace {

// A chooser for a file that must exist, finding the typed name in any letter
// case as the program's other files are found (files copied from other
// systems often carry upper-case names). A name that exists in no spelling
// still gets Qt's own "File not found".
class ExistingFileChooser : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    void accept() override
    {
        const QStringList files = selectedFiles();
        if (fileMode() == QFileDialog::ExistingFile && files.size() == 1 &&
            !QFileInfo::exists(files.constFirst())) {
            // The same lookup in any letter case as the program's own files.
            const QFileInfo typed(files.constFirst());
            const std::optional<std::filesystem::path> found =
                FindFileNoCase(QStringToFileName(typed.absolutePath()), QStringToFileName(typed.fileName()));
            if (found) {
                // selectFile leaves the name field as typed while it holds
                // the focus, as it does when the operator typed.
                if (QWidget* typing = focusWidget())
                    typing->clearFocus();
                selectFile(FileNameToQString(found->string()));
            }
        }
        QFileDialog::accept();
    }
};

// `initial` with what the operator changed in the font chooser, which
// showed `shown` when it opened and returned `chosen`.
QFont ChangedByOperator(const QFont& initial, const QFont& shown, const QFont& chosen)
{
    QFont result = initial;
    if (chosen.family() != shown.family())
        result.setFamily(chosen.family());
    if (chosen.pixelSize() != shown.pixelSize() || chosen.pointSizeF() != shown.pointSizeF()) {
        if (chosen.pixelSize() > 0)
            result.setPixelSize(chosen.pixelSize());
        else
            result.setPointSizeF(chosen.pointSizeF());
    }
    if (chosen.weight() != shown.weight())
        result.setWeight(chosen.weight());
    if (chosen.italic() != shown.italic())
        result.setItalic(chosen.italic());
    if (chosen.underline() != shown.underline())
        result.setUnderline(chosen.underline());
    if (chosen.strikeOut() != shown.strikeOut())
        result.setStrikeOut(chosen.strikeOut());
    return result;
}

// The extension of a filter's first pattern: "png" of "PNG image (*.png)".
QString FilterExtension(const QString& filter)
{
    static const QRegularExpression pattern(QStringLiteral(R"(\*\.(\w+))"));
    const QRegularExpressionMatch match = pattern.match(filter);
    return match.hasMatch() ? match.captured(1) : QString();
}

}  // namespace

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
    // Without an initial directory the chooser opens in the current one, not
    // in the one Qt's chooser visited last (which it keeps across sessions).
    const QString directory =
        request.initialDirectory.isEmpty() ? QDir::currentPath() : request.initialDirectory;
    ExistingFileChooser dialog(owner, request.title, directory);
    // Qt's own chooser matches the patterns without regard to letter case, so
    // "*.qrv" also lists files named *.QRV copied from other systems.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile
                            : (request.fileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile));
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.askBeforeOverwrite);
    if (!request.defaultExtension.isEmpty())
        dialog.setDefaultSuffix(request.defaultExtension);
    if (!request.initialFileName.isEmpty())
        dialog.selectFile(request.initialFileName);
    // The chooser keeps its filters with each run of blanks made one
    // ("Text file data    (*.txt)" becomes "Text file data (*.txt)"), so they
    // are told apart by their place in its own list.
    if (!request.filters.isEmpty()) {
        dialog.setNameFilters(request.filters);
        const QStringList filters = dialog.nameFilters();
        const int index = request.filterIndex;
        if (index >= 1 && index <= filters.size())
            dialog.selectNameFilter(filters.at(index - 1));
        if (request.extensionFromFilter) {
            const auto followFilter = [&dialog](const QString& filter) {
                dialog.setDefaultSuffix(FilterExtension(filter));
            };
            followFilter(dialog.selectedNameFilter());
            QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, followFilter);
        }
    }
    const bool accepted = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    const qsizetype shown = dialog.nameFilters().indexOf(dialog.selectedNameFilter());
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
    QFontDialog dialog(initial, owner);
    // A face the system lacks opens as a substitute; the chooser's own
    // defaults (a style, a size in points) differ from `initial` too. Only
    // what the operator changes from what was shown counts.
    const QFont shown = dialog.currentFont();
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return ChangedByOperator(initial, shown, dialog.selectedFont());
}

std::unique_ptr<QPrinter> QtDesktop::PrintDialog(QWidget* owner)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // The printer and the settings chosen last are offered again.
    OfferLastChoice(*printer);
    QPrintDialog dialog(printer.get(), owner);
    // The report is one page: no page numbers, but the choice of printing
    // the curve alone. A PDF file is offered as target, so that a machine
    // without a printer can make the report.
    dialog.setOptions(QAbstractPrintDialog::PrintSelection | QAbstractPrintDialog::PrintShowPageSize |
                      QAbstractPrintDialog::PrintCollateCopies | QAbstractPrintDialog::PrintToFile);
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    const bool toFile = printer->outputFormat() == QPrinter::PdfFormat;
    lastChoice_ = PrinterChoice{printer->printerName(), toFile ? printer->outputFileName() : QString(),
                                printer->pageLayout(), printer->colorMode(), printer->copyCount()};
    return printer;
}

void QtDesktop::OfferLastChoice(QPrinter& printer) const
{
    if (!lastChoice_)
        return;
    if (lastChoice_->outputFileName.isEmpty())
        printer.setPrinterName(lastChoice_->printerName);
    else
        printer.setOutputFileName(lastChoice_->outputFileName);
    printer.setPageLayout(lastChoice_->layout);
    printer.setColorMode(lastChoice_->colorMode);
    printer.setCopyCount(lastChoice_->copies);
}

void QtDesktop::PrintPreview(QWidget* owner, const std::function<void(QPrinter&)>& paint)
{
    QPrinter printer(QPrinter::HighResolution);
    OfferLastChoice(printer);
    QPrintPreviewDialog dialog(&printer, owner);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&paint](QPrinter* target) { paint(*target); });
    dialog.exec();
}

void QtDesktop::WinHelp(QWidget* owner, const QString& helpFile, const QString& section)
{
    std::erase_if(helpWindows_, [](const auto& entry) { return entry.second.isNull(); });
    QWidget* ownerWindow = owner ? owner->window() : nullptr;
    QPointer<HelpWindow>& window = helpWindows_[{helpFile.toUpper(), ownerWindow}];
    if (!window) {
        window = new HelpWindow(helpFile, ownerWindow);
        if (!window->HasPage()) {
            delete window;
            MessageBox(owner, QObject::tr("Cannot find the help file %1.").arg(helpFile),
                       QObject::tr("Help"), MessageButtons::Ok, MessageIcon::Exclamation);
            return;
        }
    }
    window->ShowSection(section);
    window->show();
    window->raise();
    window->activateWindow();
}

int QtDesktop::RunDialog(QDialog& dialog)
{
    FitDialogToTitle(dialog);
    const DialogHelpKey helpKey(dialog, *this);
    return dialog.exec();
}
