#pragma once
// The Desktop of the running program: Qt's standard dialogs and the help window.

#include "platform/desktop.h"

#include <QPageLayout>
#include <QPointer>
#include <QPrinter>
#include <map>
#include <utility>

class HelpWindow;

class QtDesktop : public Desktop {
public:
    QtDesktop();
    ~QtDesktop() override;

    MessageAnswer MessageBox(QWidget* owner, const QString& text, const QString& caption,
                             MessageButtons buttons, MessageIcon icon) override;
    std::optional<FileDialogChoice> GetOpenFileName(QWidget* owner,
                                                    FileDialogRequest& request) override;
    std::optional<FileDialogChoice> GetSaveFileName(QWidget* owner,
                                                    FileDialogRequest& request) override;
    std::optional<QColor> ChooseColor(QWidget* owner, QColor initial,
                                      std::array<QColor, 16>& customColours) override;
    std::optional<QFont> ChooseFont(QWidget* owner, const QFont& initial) override;
    std::unique_ptr<QPrinter> PrintDialog(QWidget* owner) override;
    void PrintPreview(QWidget* owner, const std::function<void(QPrinter&)>& paint) override;
    void WinHelp(QWidget* owner, const QString& helpFile, const QString& section = {}) override;
    int RunDialog(QDialog& dialog) override;

private:
    std::optional<FileDialogChoice> RunFileDialog(QWidget* owner, FileDialogRequest& request,
                                                  bool save);
    // The printer and settings chosen last in the print dialog, if any.
    void OfferLastChoice(QPrinter& printer) const;
    // One help window per help file and owning window: a window owned by
    // the main window cannot be used while a modal dialog runs.
    std::map<std::pair<QString, QWidget*>, QPointer<HelpWindow>> helpWindows_;
    struct PrinterChoice {
        QString printerName;
        QString outputFileName;  // a PDF file chosen as target
        QPageLayout layout;
        QPrinter::ColorMode colorMode;
        int copies;
    };
    std::optional<PrinterChoice> lastChoice_;
};
