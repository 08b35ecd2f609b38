/*
 * Turns a plain F1 press in a dialog into a call to the desktop's help viewer. An event filter
 * catches the key, looks up the dialog's object name in a fixed table and passes on the help file
 * and anchor found there. When the table has no entry, the key goes on to the dialog as usual.
 */
#include "platform/dialog_help.h"

#include "platform/desktop.h"

#include <QDialog>
#include <QKeyEvent>

namespace {

struct DialogSection {
    const char* dialog;
    const char* helpFile;
    const char* anchor;
};

// Anchors of resources/help/verdanix/index.html; the calibration dialog has
// a help file of its own.
constexpr DialogSection kDialogSections[] = {
    {"TIME_AXIS", "VERDANIX.HLP", "axis-ranges-and-graph-setup"},
    {"POTENTIAL_AXIS", "VERDANIX.HLP", "axis-ranges-and-graph-setup"},
    {"GRAPH_SETUP", "VERDANIX.HLP", "axis-ranges-and-graph-setup"},
    {"PERIOD", "VERDANIX.HLP", "measurement-period-and-damping"},
    {"DAMPING", "VERDANIX.HLP", "measurement-period-and-damping"},
    {"STOP_WHEN_STABLE", "VERDANIX.HLP", "stop-when-stable"},
    {"DESCRIPTION_0", "VERDANIX.HLP", "description-and-measuring-parameters"},
    {"PARAMETERS", "VERDANIX.HLP", "description-and-measuring-parameters"},
    {"METHOD_INSERT", "VERDANIX.HLP", "methods"},
    {"METHOD_DELETE", "VERDANIX.HLP", "methods"},
    {"PAGE_SETUP", "VERDANIX.HLP", "page-setup-and-printing"},
    {"VIRO_INPUT", "VERDANIX.HLP", "viro-module"},
    {"DEVICE_TEST_0", "VERDANIX.HLP", "module-info"},
    {"INSTRUMENT", "VERDANIX.HLP", "instrument"},
    {"ABOUT", "VERDANIX.HLP", "help-menu"},
    {"CALIBR_POTENTIAL", "KLOSCAL.HLP", ""},
};

}  // namespace

std::optional<HelpSection> DialogHelpSection(const QString& dialogName)
{
    // The match is exact and case-sensitive, so renaming a dialog's object without changing its
    // table entry silently ends its help.
    for (const DialogSection& entry : kDialogSections)
        if (dialogName == QLatin1String(entry.dialog))
            return HelpSection{QString::fromLatin1(entry.helpFile), QString::fromLatin1(entry.anchor)};
    return std::nullopt;
}

DialogHelpKey::DialogHelpKey(QDialog& dialog, Desktop& desktop) : dialog_(dialog), desktop_(desktop)
{
    // A key a control does not use goes on to the dialog, through this filter.
    dialog_.installEventFilter(this);
}

DialogHelpKey::~DialogHelpKey()
{
    // This uses the dialog, so the dialog must outlive the filter object.
    dialog_.removeEventFilter(this);
}

bool DialogHelpKey::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &dialog_ || event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // Qt may flag a key as coming from the keypad, so that bit is ignored; Shift+F1 or Ctrl+F1
    // still goes on to the dialog.
    if (key->key() != Qt::Key_F1 || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    // The name is read at each press, so it may be set after the filter is installed.
    const std::optional<HelpSection> section = DialogHelpSection(dialog_.objectName());
    if (!section)
        return false;
    desktop_.WinHelp(&dialog_, section->helpFile, section->anchor);
    // Returning true ends the event here, so the dialog does not handle the same F1 again.
    return true;
}
