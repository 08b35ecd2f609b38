#pragma once
// VIRO_INPUT: chooses the converter input that is measured. Captioned with
// the converter's identification, it lists the inputs by name and works on a
// copy of the input number; it claims nothing.

#include <QDialog>

#include <cstdint>

#include "acquisition/viro_input_list.h"

class QComboBox;

class ViroInputDialog : public QDialog {
    Q_OBJECT
public:
    ViroInputDialog(QWidget* parent, ViroModule& viro, std::uint8_t input);

    // The chosen input after OK; the one given while no entry is selected.
    std::uint8_t Input() const { return input_; }

private:
    void TakeSelection();

    ViroModule& viro_;
    std::uint8_t input_;
    std::size_t entries_ = 0;
    QComboBox* list_;
};
