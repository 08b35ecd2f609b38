#pragma once
// The dialog of "Stop when stable...": the option on or off, the drift limit
// in mV/s and the window, a time with its unit. It works on a copy of the
// settings and refuses an invalid entry with a message box of its own,
// staying open.

#include "acquisition/stability_detector.h"

#include <QDialog>

class Desktop;
class QCheckBox;
class QLineEdit;

class StableStopDialog : public QDialog {
    Q_OBJECT
public:
    // Opened from the menu item, the option is offered on: choosing the item
    // is asking for it. Cancel leaves everything as it was.
    StableStopDialog(QWidget* parent, Desktop& desktop, const StableStopSettings& settings);
    const StableStopSettings& Settings() const { return settings_; }

private:
    void TakeEntries();

    Desktop& desktop_;
    StableStopSettings settings_;
    QCheckBox* on_;
    QLineEdit* drift_;
    QLineEdit* window_;
};
