#pragma once
// Everything that waits for the operator outside the program's own controls:
// message boxes, the common file, colour, font and print dialogs, the help
// viewer and the running of the program's own modal dialogs. The main window
// owns one Desktop; tests replace it with a scripted one.

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QDialog;
class QPrinter;
class QWidget;

enum class MessageButtons { Ok, YesNo, YesNoCancel };
enum class MessageIcon { None, Exclamation, Hand, Question, Information };
enum class MessageAnswer { Ok, Cancel, Yes, No };

// One open or save chooser. Filters are display texts with their patterns,
// e.g. "Data files (*.qrv)"; the filter index counts from 1.
struct FileDialogRequest {
    QString title;
    QStringList filters;
    int filterIndex = 1;
    QString initialDirectory;
    QString defaultExtension;  // without the dot
    // The extension added to a name typed without one follows the filter
    // shown (its first pattern), instead of defaultExtension.
    bool extensionFromFilter = false;
    QString initialFileName;  // the name the chooser offers, without a directory
    bool askBeforeOverwrite = false;
    bool fileMustExist = false;
};

struct FileDialogChoice {
    QString path;
    int filterIndex = 1;
};

class Desktop {
public:
    virtual ~Desktop() = default;

    virtual MessageAnswer MessageBox(QWidget* owner, const QString& text, const QString& caption,
                                     MessageButtons buttons, MessageIcon icon) = 0;

    // The choosers leave in request.filterIndex the filter shown last, also
    // when the operator cancels, so that the next dialog opens with it.
    virtual std::optional<FileDialogChoice> GetOpenFileName(QWidget* owner,
                                                            FileDialogRequest& request) = 0;
    virtual std::optional<FileDialogChoice> GetSaveFileName(QWidget* owner,
                                                            FileDialogRequest& request) = 0;

    // customColours is read and updated, as the colour chooser keeps sixteen.
    virtual std::optional<QColor> ChooseColor(QWidget* owner, QColor initial,
                                              std::array<QColor, 16>& customColours) = 0;
    // `initial` with what the operator changed in the chooser: a face the
    // system lacks, shown as a substitute, stays as given unless another
    // face is picked, and OK without a change returns `initial` itself.
    virtual std::optional<QFont> ChooseFont(QWidget* owner, const QFont& initial) = 0;
    // A printer to draw on, or nothing when the operator cancelled. Besides
    // the printers the dialog offers a PDF file as target.
    virtual std::unique_ptr<QPrinter> PrintDialog(QWidget* owner) = 0;
    // A preview of the pages `paint` draws on the printer it is given, from
    // which the operator may print them or close it; `paint` runs for the
    // preview and again for each printing.
    virtual void PrintPreview(QWidget* owner, const std::function<void(QPrinter&)>& paint) = 0;

    // Shows a help file, e.g. "VERDANIX.HLP": its index page, or the section
    // with the anchor `section` of that page.
    virtual void WinHelp(QWidget* owner, const QString& helpFile, const QString& section = {}) = 0;

    // Runs one of the program's own dialogs modally; returns its result code.
    // F1 in the dialog shows its help section (dialog_help.h).
    virtual int RunDialog(QDialog& dialog) = 0;
};
