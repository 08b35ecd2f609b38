#pragma once
// The converter inputs as the input dialog lists them: one entry per input
// from the first to the last, in ascending order, and the mapping between
// list entries and input numbers.

#include "devices/modules.h"

#include <cstdint>
#include <string>
#include <vector>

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
