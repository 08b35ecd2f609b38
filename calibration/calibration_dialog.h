#pragma once
// CALIBR_POTENTIAL, captioned "Galvanostat": calibrates the potential channel
// one converter range at a time. The output module drives a known voltage
// through the potential-control module into the converter; Execute measures
// it and computes a new zero (Zero mode) or gain (Range mode) for the range
// chosen in the list. Zero and gain may also be typed. Everything works on a
// copy of the calibration in use, which OK makes the one in use and offers
// to save; Cancel leaves the calibration in use alone. On a real instrument,
// which has no output module, a line (label 112) asks the operator for the
// connection: the input shorted in Zero mode, a known reference in Range mode.

#include <QDialog>

#include <cstdint>
#include <filesystem>

#include "calibration/calibration_record.h"
#include "devices/modules.h"

class Desktop;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

class CalibrationDialog : public QDialog {
    Q_OBJECT
public:
    // The modules must have been claimed; `file` is where OK saves the record.
    CalibrationDialog(QWidget* parent, Desktop& desktop, const ModuleSet& modules,
                      CalibrationRecord& calibration, std::filesystem::path file);

    const CalibrationRecord& WorkRecord() const { return work_; }
    bool ZeroMode() const { return zeroMode_; }
    std::uint8_t SelectedRange() const { return selectedRange_; }

private:
    void BuildControls();
    void SetUpModules();

    // Notifications of the range list and the mode buttons.
    void RangeListNotified();
    void ModeChosen(bool zeroMode);
    void SetModeOutputs();
    // The connection the operator makes on a real instrument.
    void ShowOperatorStep();

    void TakeEdits();
    void ShowEntries();
    void Refuse(const QString& text);

    void Execute();
    void Help();
    void Ok();

    Desktop& desktop_;
    ModuleSet modules_;
    CalibrationRecord& calibration_;
    std::filesystem::path file_;

    CalibrationRecord work_;
    bool zeroMode_ = true;
    std::uint8_t selectedRange_ = 0;

    QLabel* heading_ = nullptr;
    QLineEdit* zeroEdit_ = nullptr;
    QLineEdit* gainEdit_ = nullptr;
    QRadioButton* zeroButton_ = nullptr;
    QRadioButton* rangeButton_ = nullptr;
    QLineEdit* potentialEdit_ = nullptr;
    QLabel* resistor_ = nullptr;
    QComboBox* rangeList_ = nullptr;
    QLabel* operatorStep_ = nullptr;  // only on a real instrument
};
