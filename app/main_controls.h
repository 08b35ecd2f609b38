#pragma once
// The child controls of the main window in creation order, with their pixel
// geometry in client coordinates: five black status frames, the five status
// cells and the eight push buttons.

#include <functional>
#include <string_view>
#include <vector>

struct ControlResource {
    enum class Kind { Frame, StatusCell, Button };
    Kind kind;
    int id;            // -1 for the frames
    const char* text;  // button caption; empty for frames and cells
    int x, y, width, height;
};

// The controls as the resource gives them.
const std::vector<ControlResource>& MainControls();

// The longest texts that status cell `id` shows (empty for other ids).
const std::vector<const char*>& LongestStatusTexts(int id);

// Room a status cell leaves beside its longest text, for glyphs whose ink
// runs past their advance.
constexpr int kStatusTextMargin = 2;

// The controls for the cells' font, `textWidth` measuring a text in it: a
// cell too narrow for one of its longest texts grows to fit it, its frame
// grows with it, and the frames and cells right of it move right as much.
// Where every text fits, this is the resource's layout.
std::vector<ControlResource> FitMainControls(const std::function<int(std::string_view)>& textWidth);
