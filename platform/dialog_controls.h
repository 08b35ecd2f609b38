#pragma once
// Controls that most of the program's dialogs share. Control ids become the
// widgets' object names, so that scripts and tests find them by id.

#include <optional>
#include <string>

class Desktop;
class QBoxLayout;
class QDialog;
class QLineEdit;
class QPushButton;

// A row with "&OK" (id 1, the default button) and "&Cancel" (id 2, which
// rejects the dialog), added to `layout`. What OK does is for the caller to
// connect, since most dialogs check their entries first.
QPushButton* AddOkCancelRow(QDialog& dialog, QBoxLayout& layout);

// An empty edit with control id `id` that takes at most `maxLength` characters.
QLineEdit* MakeEntryEdit(QDialog& dialog, int id, int maxLength);

// The edit's text in the stored form (Windows-1252 bytes), or nothing when it
// holds a character that stored text cannot: the operator is then told so in
// a message box captioned with the dialog's title, the cursor is put on that
// character, and the dialog stays open with every entry as typed.
std::optional<std::string> StoredEntryText(QDialog& dialog, Desktop& desktop, QLineEdit& edit);
