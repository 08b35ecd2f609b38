#pragma once
// What the graph view tells the window it lives in.

#include <string>

// The status cells the graph writes: 902 to 905.
enum class GraphCell { Time, Potential, Count, Info };

class GraphViewListener {
public:
    virtual ~GraphViewListener() = default;
    // A status cell takes a text, cut to the cell's 20 characters.
    virtual void ShowCellText(GraphCell cell, const std::string& text) = 0;
};
