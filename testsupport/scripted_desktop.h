#pragma once
// A Desktop for tests: records every call and answers from a script. Running a
// dialog hands it to the next scripted step, which may type into its edits and
// press its buttons (or F1, as in a running dialog); the dialog's result code
// is then returned.

#include "platform/desktop.h"

#include <deque>
#include <functional>
#include <vector>

class ScriptedDesktop : public Desktop {
public:
    enum class CallKind { MessageBox, OpenFile, SaveFile, ChooseColor, ChooseFont, Print, Help, Dialog, Preview };

    struct Call {
        CallKind kind;
        QWidget* owner = nullptr;
        QString text;     // message text, help file, dialog window title
        QString caption;  // message caption, file dialog title
        MessageButtons buttons = MessageButtons::Ok;
        MessageIcon icon = MessageIcon::None;
        FileDialogRequest fileRequest;  // for OpenFile and SaveFile
        QString dialogName;             // object name of a dialog run
        QString section;                // help section anchor
    };

    using DialogStep = std::function<void(QDialog&)>;

    // Answers are taken in order; an empty queue answers Ok, Cancel or No
    // (whichever the buttons offer, in that order of preference), no file,
    // no colour, no font, no printer, and leaves a dialog rejected.
    std::deque<MessageAnswer> messageAnswers;
    std::deque<std::optional<FileDialogChoice>> fileAnswers;
    // The filter the operator switched to before cancelling a file dialog.
    std::optional<int> filterShownOnCancel;
    std::deque<std::optional<QColor>> colourAnswers;
    std::deque<std::optional<QFont>> fontAnswers;
    std::deque<DialogStep> dialogSteps;
    // Printers handed out by PrintDialog, in order; nothing when empty.
    std::function<std::unique_ptr<QPrinter>()> printerFactory;
    // The printer a print preview draws its pages on, the preview's own
    // when it returns one; nothing is drawn when it is empty.
    std::function<std::unique_ptr<QPrinter>()> previewPrinterFactory;

    std::vector<Call> calls;

    std::vector<Call> CallsOf(CallKind kind) const;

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
    std::optional<FileDialogChoice> AnswerFileDialog(CallKind kind, QWidget* owner,
                                                     FileDialogRequest& request);
};
