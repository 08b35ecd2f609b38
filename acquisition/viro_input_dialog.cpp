/*
 * Lets the operator pick a converter input by name and turns the picked entry back into an input
 * number. The constructor reads the inputs from the module, fills the list and selects the entry
 * of the current input. OK runs TakeSelection, which adds the list index to the module's first
 * input. The dialog holds a reference to the module and uses it again on OK, so the module must
 * outlive it.
 */
#include "acquisition/viro_input_dialog.h"

#include "platform/dialog_controls.h"
#include "acquisition/library_text.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ViroInputList ReadViroInputList(ViroModule& viro)
{
    ViroInputList list;
    list.First = viro.ViroFirstInput();
    list.Last = viro.ViroLastInput();
    if (list.First <= list.Last)
        for (int input = list.First; input <= list.Last; ++input)
            list.Names.push_back(
                ShownLibraryText(viro.ViroInputName(static_cast<std::uint8_t>(input))));
    return list;
}

int InputListIndex(const ViroInputList& list, std::uint8_t input)
{
    // Computed as int so that an input below First gives a negative index: with inputs 4 to 7,
    // input 6 gives 2 and input 3 gives -1.
    const int index = int(input) - int(list.First);
    return index >= 0 && index < int(list.Names.size()) ? index : -1;
}

std::uint8_t InputForSelection(int selection, std::uint8_t first, std::size_t entries,
                               std::uint8_t previous)
{
    if (selection < 0 || std::size_t(selection) >= entries)
        return previous;
    const int input = int(first) + selection;
    // An input number must fit in 8 bits: first 250 with selection 6 would be 256, so the previous
    // input is kept.
    return input <= 255 ? static_cast<std::uint8_t>(input) : previous;
}

ViroInputDialog::ViroInputDialog(QWidget* parent, ViroModule& viro, std::uint8_t input)
    : QDialog(parent), viro_(viro), input_(input)
{
    setObjectName(QStringLiteral("VIRO_INPUT"));
    setWindowTitle(QString::fromLatin1(ShownLibraryText(viro_.ViroIdent())));

    list_ = new QComboBox(this);
    list_->setObjectName(QStringLiteral("101"));
    list_->setEditable(false);
    const ViroInputList inputs = ReadViroInputList(viro_);
    for (const std::string& name : inputs.Names)
        list_->addItem(QString::fromLatin1(name));
    // Kept as the bound against which TakeSelection checks the list index.
    entries_ = inputs.Names.size();
    // A stored input outside the list leaves nothing selected.
    list_->setCurrentIndex(InputListIndex(inputs, input_));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Select input"), this));
    layout->addWidget(list_);
    QPushButton* ok = AddOkCancelRow(*this, *layout);
    connect(ok, &QPushButton::clicked, this, &ViroInputDialog::TakeSelection);
}

void ViroInputDialog::TakeSelection()
{
    input_ = InputForSelection(list_->currentIndex(), viro_.ViroFirstInput(), entries_, input_);
    accept();
}
