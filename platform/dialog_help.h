#pragma once
// F1 in the program's own dialogs: each dialog, known by its resource name
// (its object name), has a section of a help file, shown through the
// Desktop's help viewer while the dialog runs.

#include <QObject>
#include <QString>

#include <optional>

class Desktop;
class QDialog;

struct HelpSection {
    QString helpFile;  // e.g. "VERDANIX.HLP"
    QString anchor;    // the section's anchor in the file's page; empty: its top
};

// The help section of the dialog with resource name `dialogName`; nothing
// for a dialog that has none.
std::optional<HelpSection> DialogHelpSection(const QString& dialogName);

// While it lives, F1 pressed anywhere in `dialog` shows the dialog's help
// section through `desktop`.
class DialogHelpKey : public QObject {
public:
    DialogHelpKey(QDialog& dialog, Desktop& desktop);
    ~DialogHelpKey() override;
    DialogHelpKey(const DialogHelpKey&) = delete;
    DialogHelpKey& operator=(const DialogHelpKey&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QDialog& dialog_;
    Desktop& desktop_;
};
