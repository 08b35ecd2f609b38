#pragma once
// Controls that most of the program's dialogs share. Control ids become the
// widgets' object names, so that scripts and tests find them by id.

#include <array>
#include <cstddef>
#include <optional>
#include <string>

class Desktop;
class QBoxLayout;
class QDialog;
class QLineEdit;
class QPushButton;
class QString;

// A row with "&OK" (id 1, the default button) and "&Cancel" (id 2, which
// rejects the dialog), added to `layout`. What OK does is for the caller to
// connect, since most dialogs check their entries first.
QPushButton* AddOkCancelRow(QDialog& dialog, QBoxLayout& layout);

// Makes `dialog` at least as wide as its title bar needs to show the whole
// caption: the caption in the title-bar font, in bold as most window
// managers draw it, and room for the window icon and the title-bar buttons.
// Applied to every dialog the desktop runs.
void FitDialogToTitle(QDialog& dialog);
int TitleBarWidth(const QString& title);

// An empty edit with control id `id` that takes at most `maxLength` characters.
QLineEdit* MakeEntryEdit(QDialog& dialog, int id, int maxLength);

// The edit's text in the stored form (Windows-1252 bytes), or nothing when it
// holds a character that stored text cannot: the operator is then told so in
// a message box captioned with the dialog's title, the cursor is put on that
// character, and the dialog stays open with every entry as typed.
std::optional<std::string> StoredEntryText(QDialog& dialog, Desktop& desktop, QLineEdit& edit);

// Takes each edit's text into the field of the same index (fields[i].SetText),
// or none of them when one holds a character that stored text cannot (as
// StoredEntryText, which tells the operator).
template <typename Fields, std::size_t N>
bool TakeStoredEntries(QDialog& dialog, Desktop& desktop, const std::array<QLineEdit*, N>& edits,
                       Fields& fields)
{
    Fields taken = fields;
    for (std::size_t i = 0; i < N; ++i) {
        const std::optional<std::string> text = StoredEntryText(dialog, desktop, *edits[i]);
        if (!text)
            return false;
        taken[i].SetText(*text);
    }
    fields = taken;
    return true;
}
