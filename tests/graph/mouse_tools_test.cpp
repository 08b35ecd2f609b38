// The rules of the mouse tools: which left-button tool a click chooses,
// where a double click lands, and the crosses drawn by inverting pixels.

#include "graph/mouse_tools.h"

#include <QImage>
#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

const PlotRect kPlot{70, 70, 600, 470};

LeftButtonClick PlainClick(int x = 300, int y = 200)
{
    LeftButtonClick click;
    click.Rect = kPlot;
    click.X = x;
    click.Y = y;
    click.Idle = true;
    click.SampleCount = 10;
    return click;
}

TEST(LeftButtonTool, OnlyWhileIdleWithSamplesStrictlyInsideThePlot)
{
    EXPECT_EQ(ChooseLeftButtonTool(PlainClick()), LeftButtonTool::SelectSample);
    EXPECT_EQ(ChooseLeftButtonTool(PlainClick(71, 71)), LeftButtonTool::SelectSample);
    EXPECT_EQ(ChooseLeftButtonTool(PlainClick(599, 469)), LeftButtonTool::SelectSample);
    // The frame lines and everything beyond.
    for (auto [x, y] : {std::pair{70, 200}, {600, 200}, {300, 70}, {300, 470}, {20, 20}, {700, 500}})
        EXPECT_EQ(ChooseLeftButtonTool(PlainClick(x, y)), LeftButtonTool::None) << x << "," << y;

    LeftButtonClick running = PlainClick();
    running.Idle = false;
    EXPECT_EQ(ChooseLeftButtonTool(running), LeftButtonTool::None);
    LeftButtonClick empty = PlainClick();
    empty.SampleCount = 0;
    EXPECT_EQ(ChooseLeftButtonTool(empty), LeftButtonTool::None);
}

TEST(LeftButtonTool, ShiftAndCtrlNeedTheirConditionsOrSelect)
{
    struct Case {
        bool shift, ctrl, slopeOn, firstMark;
        LeftButtonTool expected;
    };
    const Case cases[] = {
        {true, false, false, true, LeftButtonTool::EditPotential},
        {true, false, false, false, LeftButtonTool::SelectSample},
        // Shift comes first, also with Ctrl and the slope analysis.
        {true, true, true, true, LeftButtonTool::EditPotential},
        {false, true, true, true, LeftButtonTool::SlopeSecondSample},
        {false, true, false, true, LeftButtonTool::SelectSample},
        {false, true, true, false, LeftButtonTool::SelectSample},
        {false, false, true, true, LeftButtonTool::SelectSample},
    };
    for (const Case& c : cases) {
        LeftButtonClick click = PlainClick();
        click.Shift = c.shift;
        click.Ctrl = c.ctrl;
        click.SlopeAnalysisOn = c.slopeOn;
        click.FirstMarkShown = c.firstMark;
        EXPECT_EQ(ChooseLeftButtonTool(click), c.expected)
            << c.shift << c.ctrl << c.slopeOn << c.firstMark;
    }
}

TEST(DoubleClickArea, MarginsPlotAndNothingElse)
{
    struct Case {
        int x, y;
        DoubleClickArea expected;
    };
    const Case cases[] = {
        {30, 200, DoubleClickArea::PotentialAxisMargin},
        {69, 70, DoubleClickArea::PotentialAxisMargin},
        {69, 470, DoubleClickArea::PotentialAxisMargin},
        {300, 490, DoubleClickArea::TimeAxisMargin},
        {70, 470, DoubleClickArea::TimeAxisMargin},   // the bottom frame line
        {600, 480, DoubleClickArea::TimeAxisMargin},
        {300, 200, DoubleClickArea::Plot},
        {70, 70, DoubleClickArea::Plot},
        {600, 469, DoubleClickArea::Plot},
        {601, 200, DoubleClickArea::None},  // right of the plot
        {300, 69, DoubleClickArea::None},   // above it
        {30, 30, DoubleClickArea::None},
        {30, 480, DoubleClickArea::None},   // the corner left of and below
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClassifyDoubleClick(kPlot, c.x, c.y), c.expected) << c.x << "," << c.y;
}

using Pixels = std::set<std::pair<int, int>>;

Pixels Inverted(const QImage& image)
{
    Pixels pixels;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == qRgb(0, 0, 0))
                pixels.insert({x, y});
    return pixels;
}

class CrossTest : public ::testing::Test {
protected:
    CrossTest() : image(100, 80, QImage::Format_RGB32) { image.fill(Qt::white); }
    QImage image;
};

TEST_F(CrossTest, ArmsOfTwentyPixelsWithTheCentreInvertedTwice)
{
    {
        ImageSurface surface(image);
        DeviceContext dc(surface);
        PrepareMarkDrawing(dc, PlotRect{0, 0, 100, 80});
        DrawCross(dc, 50, 40);
    }
    Pixels expected;
    for (int x = 40; x < 60; ++x)
        expected.insert({x, 40});
    for (int y = 50; y > 30; --y)
        expected.insert({50, y});
    expected.erase({50, 40});
    EXPECT_EQ(Inverted(image), expected);
}

TEST_F(CrossTest, DrawnTwiceRestoresThePicture)
{
    image.setPixel(45, 40, qRgb(10, 200, 30));
    const QImage before = image.copy();
    {
        ImageSurface surface(image);
        DeviceContext dc(surface);
        PrepareMarkDrawing(dc, PlotRect{0, 0, 100, 80});
        DrawCross(dc, 50, 40);
        EXPECT_EQ(image.pixel(45, 40), qRgb(245, 55, 225));
        DrawCross(dc, 50, 40);
    }
    EXPECT_EQ(image, before);
}

TEST_F(CrossTest, NothingOutsideThePlot)
{
    {
        ImageSurface surface(image);
        DeviceContext dc(surface);
        PrepareMarkDrawing(dc, PlotRect{20, 20, 80, 60});
        DrawCross(dc, -1, -1);          // no mark
        DrawCross(dc, 25, 40);          // cut at the left edge
        DrawCross(dc, 50, 1000000000);  // far below: nothing, no overflow
    }
    Pixels expected;
    for (int x = 20; x < 35; ++x)
        expected.insert({x, 40});
    for (int y = 50; y > 30; --y)
        expected.insert({25, y});
    expected.erase({25, 40});
    EXPECT_EQ(Inverted(image), expected);
}

TEST(AxisValueText, ValueInDisplayUnitWithItsName)
{
    AxisRange axis;
    axis.UnitFactor = *Real6::FromValue(0.001L);
    axis.Decimals = 1;
    axis.UnitName = "mV";
    EXPECT_EQ(AxisValueText(-0.10237L, axis), "-102.4 mV");
}

}  // namespace
