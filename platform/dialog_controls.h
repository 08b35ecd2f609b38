#pragma once
// Controls that most of the program's dialogs share. Control ids become the
// widgets' object names, so that scripts and tests find them by id.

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
