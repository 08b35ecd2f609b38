// The status strip for the cells' font: the resource's layout where every
// text fits, cells and frames grown and moved where one does not.

#include "app/command_ids.h"
#include "app/main_controls.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using K = ControlResource::Kind;

// Keeps the order of the input, so that the same index picks a control and its counterpart in
// another list filtered this way.
std::vector<ControlResource> Of(const std::vector<ControlResource>& controls, K kind)
{
    std::vector<ControlResource> picked;
    for (const ControlResource& control : controls)
        if (control.kind == kind)
            picked.push_back(control);
    return picked;
}

// The width in pixels of the longest text listed for the cell, with every character equally wide;
// 0 when the list is empty. It has to use the same measure as the one handed to FitMainControls,
// or the comparison below means nothing.
int WidestText(int id, int pixelsPerCharacter)
{
    int widest = 0;
    for (const std::string text : LongestStatusTexts(id))
        widest = std::max(widest, int(text.size()) * pixelsPerCharacter);
    return widest;
}

TEST(MainControls, TextsThatFitKeepTheResourcesLayout)
{
    // One pixel per character makes every text far narrower than its cell, so nothing has a reason
    // to grow.
    const std::vector<ControlResource> fitted =
        FitMainControls([](std::string_view text) { return int(text.size()); });
    const std::vector<ControlResource>& resource = MainControls();
    // Fatal, because the loop indexes both lists with the same i.
    ASSERT_EQ(fitted.size(), resource.size());
    for (std::size_t i = 0; i < fitted.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(fitted[i].id, resource[i].id);
        EXPECT_EQ(fitted[i].x, resource[i].x);
        EXPECT_EQ(fitted[i].y, resource[i].y);
        EXPECT_EQ(fitted[i].width, resource[i].width);
        EXPECT_EQ(fitted[i].height, resource[i].height);
    }
}

TEST(MainControls, WideTextsGrowTheirCellsAndMoveTheRest)
{
    for (int perCharacter : {6, 9, 12}) {
        SCOPED_TRACE(perCharacter);
        const std::vector<ControlResource> fitted = FitMainControls(
            [perCharacter](std::string_view text) { return int(text.size()) * perCharacter; });
        // Frames and cells are paired by position: the k-th frame is taken as the one around the
        // k-th cell.
        const std::vector<ControlResource> frames = Of(fitted, K::Frame);
        const std::vector<ControlResource> cells = Of(fitted, K::StatusCell);
        const std::vector<ControlResource> resourceFrames = Of(MainControls(), K::Frame);
        const std::vector<ControlResource> resourceCells = Of(MainControls(), K::StatusCell);
        ASSERT_EQ(frames.size(), 5u);
        ASSERT_EQ(cells.size(), 5u);
        for (std::size_t k = 0; k < cells.size(); ++k) {
            SCOPED_TRACE(cells[k].id);
            // At 12 pixels a text of nine characters needs 108 and the margin, more than the 75
            // pixels the resource gives cell 901.
            EXPECT_GE(cells[k].width, WidestText(cells[k].id, perCharacter) + kStatusTextMargin);
            EXPECT_GE(cells[k].width, resourceCells[k].width);
            // Each cell keeps its place and height inside its frame, which
            // grows by as much as the cell.
            EXPECT_EQ(cells[k].x - frames[k].x, resourceCells[k].x - resourceFrames[k].x);
            EXPECT_EQ(cells[k].y, resourceCells[k].y);
            EXPECT_EQ(cells[k].height, resourceCells[k].height);
            // The difference is constant: the first frame is 92 wide around a cell of 75, so 17
            // pixels remain however far both grow.
            EXPECT_EQ(frames[k].width - cells[k].width,
                      resourceFrames[k].width - resourceCells[k].width);
            EXPECT_EQ(frames[k].y, resourceFrames[k].y);
            // The frames still share their borders.
            if (k > 0) {
                // The last pixel column of one frame is the first of the next: in the resource, -1
                // + 92 - 1 = 90.
                EXPECT_EQ(frames[k].x, frames[k - 1].x + frames[k - 1].width - 1);
            }
        }
        // The buttons stay where they are.
        const std::vector<ControlResource> buttons = Of(fitted, K::Button);
        const std::vector<ControlResource> resourceButtons = Of(MainControls(), K::Button);
        ASSERT_EQ(buttons.size(), resourceButtons.size());
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            EXPECT_EQ(buttons[i].x, resourceButtons[i].x);
            EXPECT_EQ(buttons[i].width, resourceButtons[i].width);
        }
    }
}

}  // namespace
