#pragma once
// The two small value dialogs of the Range menu: PERIOD (the measurement
// period in seconds, 0.05 to 100) and DAMPING (percent, 0 to 100). Each works
// on a copy of its value and refuses an invalid entry with a message box of
// its own, staying open.

#include <QDialog>

#include <cstdint>
#include <optional>
#include <string>

#include "core/real6.h"

class Desktop;
class QLineEdit;

class PeriodDialog : public QDialog {
    Q_OBJECT
public:
    PeriodDialog(QWidget* parent, Desktop& desktop, Real6 period);
    Real6 Period() const { return period_; }

private:
    void TakeEntry();

    Desktop& desktop_;
    Real6 period_;
    QLineEdit* edit_;
};

class DampingDialog : public QDialog {
    Q_OBJECT
public:
    DampingDialog(QWidget* parent, Desktop& desktop, std::int16_t damping);
    std::int16_t Damping() const { return damping_; }

private:
    void TakeEntry();

    Desktop& desktop_;
    std::int16_t damping_;
    QLineEdit* edit_;
};

// What the entries accept, for the dialogs and their tests.
std::optional<Real6> AcceptPeriodEntry(const std::string& text);
std::optional<std::int16_t> AcceptDampingEntry(const std::string& text);
