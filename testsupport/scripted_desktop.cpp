/*
 * Stands in for the desktop by logging each request in calls and then answering from queues or
 * factories that the test filled beforehand. Message, file, colour and font answers are taken from
 * the front of their queues, and an empty queue gives a default instead of blocking. Dialogs are
 * not executed: RunDialog lets a scripted step work on the dialog object and returns the result it
 * left. The log entry is made before the answer is taken, so calls keeps the order of the
 * requests.
 */
#include "testsupport/scripted_desktop.h"

#include "platform/dialog_controls.h"
#include "platform/dialog_help.h"

#include <QDialog>
#include <QPrinter>

namespace {

template <typename T>
T TakeFront(std::deque<T>& queue, const T& fallback)
{
    if (queue.empty())
        return fallback;
    // Copied out first, since pop_front destroys the element.
    T value = queue.front();
    queue.pop_front();
    return value;
}

// Scripted optional answers; an empty script answers "cancelled".
// g++ 12 warns falsely about copying an optional holding a QString.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
template <typename T>
std::optional<T> TakeFront(std::deque<std::optional<T>>& queue)
{
    // A queued nullopt and an empty queue give the same answer; queue a nullopt to cancel one
    // dialog and answer a later one.
    if (queue.empty())
        return std::nullopt;
    std::optional<T> value = queue.front();
    queue.pop_front();
    return value;
}
#pragma GCC diagnostic pop

}  // namespace

std::vector<ScriptedDesktop::Call> ScriptedDesktop::CallsOf(CallKind kind) const
{
    std::vector<Call> found;
    for (const Call& call : calls)
        if (call.kind == kind)
            found.push_back(call);
    return found;
}

MessageAnswer ScriptedDesktop::MessageBox(QWidget* owner, const QString& text,
                                          const QString& caption, MessageButtons buttons,
                                          MessageIcon icon)
{
    Call call{CallKind::MessageBox, owner, text, caption, buttons, icon, {}, {}, {}};
    calls.push_back(call);
    // An unscripted box gives Ok for an Ok box, Cancel for YesNoCancel and No for the remaining
    // button sets.
    const MessageAnswer fallback = buttons == MessageButtons::Ok            ? MessageAnswer::Ok
                                   : buttons == MessageButtons::YesNoCancel ? MessageAnswer::Cancel
                                                                            : MessageAnswer::No;
    return TakeFront(messageAnswers, fallback);
}

std::optional<FileDialogChoice> ScriptedDesktop::AnswerFileDialog(CallKind kind, QWidget* owner,
                                                                  FileDialogRequest& request)
{
    // The request is copied into the log before filterIndex is changed below, so the log shows
    // what the caller asked for.
    calls.push_back(Call{kind, owner, {}, request.title, {}, {}, request, {}, {}});
    std::optional<FileDialogChoice> choice = TakeFront(fileAnswers);
    // The caller reads the chosen filter back from request, even after a cancel.
    // filterShownOnCancel is not used up: it holds for each cancelled file dialog until the test
    // resets it.
    if (choice)
        request.filterIndex = choice->filterIndex;
    else if (filterShownOnCancel)
        request.filterIndex = *filterShownOnCancel;
    return choice;
}

std::optional<FileDialogChoice> ScriptedDesktop::GetOpenFileName(QWidget* owner,
                                                                 FileDialogRequest& request)
{
    return AnswerFileDialog(CallKind::OpenFile, owner, request);
}

std::optional<FileDialogChoice> ScriptedDesktop::GetSaveFileName(QWidget* owner,
                                                                 FileDialogRequest& request)
{
    return AnswerFileDialog(CallKind::SaveFile, owner, request);
}

std::optional<QColor> ScriptedDesktop::ChooseColor(QWidget* owner, QColor initial,
                                                   std::array<QColor, 16>& /*customColours*/)
{
    // The initial colour is logged by name, such as #ff0000 for red.
    calls.push_back(Call{CallKind::ChooseColor, owner, initial.name(), {}, {}, {}, {}, {}, {}});
    return TakeFront(colourAnswers);
}

std::optional<QFont> ScriptedDesktop::ChooseFont(QWidget* owner, const QFont& initial)
{
    calls.push_back(Call{CallKind::ChooseFont, owner, initial.family(), {}, {}, {}, {}, {}, {}});
    return TakeFront(fontAnswers);
}

std::unique_ptr<QPrinter> ScriptedDesktop::PrintDialog(QWidget* owner)
{
    calls.push_back(Call{CallKind::Print, owner, {}, {}, {}, {}, {}, {}, {}});
    // The factory is called anew for each print dialog; without one the caller gets null.
    return printerFactory ? printerFactory() : nullptr;
}

void ScriptedDesktop::PrintPreview(QWidget* owner, const std::function<void(QPrinter&)>& paint)
{
    calls.push_back(Call{CallKind::Preview, owner, {}, {}, {}, {}, {}, {}, {}});
    if (!previewPrinterFactory)
        return;
    // The printer is destroyed after paint returns, so paint must not keep the reference.
    if (const std::unique_ptr<QPrinter> printer = previewPrinterFactory())
        paint(*printer);
}

void ScriptedDesktop::WinHelp(QWidget* owner, const QString& helpFile, const QString& section)
{
    calls.push_back(Call{CallKind::Help, owner, helpFile, {}, {}, {}, {}, {}, section});
}

int ScriptedDesktop::RunDialog(QDialog& dialog)
{
    FitDialogToTitle(dialog);
    calls.push_back(Call{CallKind::Dialog, dialog.parentWidget(), dialog.windowTitle(), {}, {}, {},
                         {}, dialog.objectName(), {}});
    // Lives until the return, and so covers the whole time the step is working on the dialog.
    const DialogHelpKey helpKey(dialog, *this);
    // Without a step, or with one that neither accepts nor rejects, this is the result. It also
    // clears an Accepted left from an earlier run of the same object.
    dialog.setResult(QDialog::Rejected);
    if (!dialogSteps.empty()) {
        // The step leaves the queue before it runs: if it presses a button that opens another
        // dialog, the nested RunDialog takes the next step and not this one again.
        DialogStep step = std::move(dialogSteps.front());
        dialogSteps.pop_front();
        step(dialog);
    }
    return dialog.result();
}
