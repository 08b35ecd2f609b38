/*
 * Reads the converter's inputs into a list of names and maps between list positions and input
 * numbers, with position 0 standing for the first input.
 */
#include "acquisition/viro_input_list.h"

#include "acquisition/library_text.h"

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
    const int index = int(input) - int(list.First);
    // The size test also gives -1 for every input when the list is empty.
    return index >= 0 && index < int(list.Names.size()) ? index : -1;
}

std::uint8_t InputForSelection(int selection, std::uint8_t first, std::size_t entries,
                               std::uint8_t previous)
{
    // The negative case is tested first, before the conversion to an unsigned type.
    if (selection < 0 || std::size_t(selection) >= entries)
        return previous;
    const int input = int(first) + selection;
    return input <= 255 ? static_cast<std::uint8_t>(input) : previous;
}
