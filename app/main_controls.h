#pragma once
// The child controls of the main window in creation order, with their pixel
// geometry in client coordinates: five black status frames, the five status
// cells and the eight push buttons.

#include <vector>

struct ControlResource {
    enum class Kind { Frame, StatusCell, Button };
    Kind kind;
    int id;            // -1 for the frames
    const char* text;  // button caption; empty for frames and cells
    int x, y, width, height;
};

const std::vector<ControlResource>& MainControls();
