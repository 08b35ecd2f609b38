#pragma once
// VIRO_INPUT: chooses the converter input that is measured. Captioned with
// the converter's identification, it lists the inputs by name and works on a
// copy of the input number; it claims nothing.

#include "devices/modules.h"

#include <QDialog>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class QComboBox;

// The converter inputs as the dialog lists them: one entry per input from the
// first to the last, in ascending order, and the mapping between list
// entries and input numbers.
struct ViroInputList {
    std::uint8_t First = 0;
    std::uint8_t Last = 0;
    std::vector<std::string> Names;  // entry j is input First + j; each cut to 20 characters
};

// Asks VIRO for its first and last input and the name of each; no entries
// when first > last.
ViroInputList ReadViroInputList(ViroModule& viro);

// The list entry of `input`, or -1 when the list has none for it.
int InputListIndex(const ViroInputList& list, std::uint8_t input);

// The input that a list selection stands for, counted from `first`. With no
// selection (-1), or an index outside the entries, `previous` is kept.
std::uint8_t InputForSelection(int selection, std::uint8_t first, std::size_t entries,
                               std::uint8_t previous);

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
