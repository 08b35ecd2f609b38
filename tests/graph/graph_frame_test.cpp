// The frame drawn on a plain image: what a damaged partition count or mark
// style draws. (The frame on the window is tested with the main window.)

#include "graph_frame.h"

#include <QImage>
#include <gtest/gtest.h>

#include <set>

namespace {

Real6 R6(long double v)
{
    return *Real6::FromValue(v);
}

const QRgb kMark = qRgb(0, 128, 0);

class GraphFrame : public ::testing::Test {
protected:
    GraphFrame()
    {
        inputs.Rect = {70, 70, 600, 470};
        inputs.TimeAxis.Min = R6(-50);
        inputs.TimeAxis.Max = R6(50);
        inputs.PotentialAxis.Min = R6(-0.5L);
        inputs.PotentialAxis.Max = R6(0.5L);
        inputs.Settings = DefaultGraphSettings();
        inputs.Settings.MarkStyle = PS_SOLID;
        inputs.Settings.Partitions = 4;
        inputs.Settings.MarkColor = Colour::Rgb(0, 128, 0);
        inputs.TimeMinText = "-50";
        inputs.TimeMaxText = "50 s";
        inputs.PotentialMinText = "-500";
        inputs.PotentialMaxText = "500 mV";
        inputs.ButtonFace = Qt::lightGray;
        inputs.WindowColour = Qt::white;
    }

    // Draws the frame and returns the rows of column Left + 1 and the
    // columns of row Top + 1 that carry the mark colour.
    std::pair<std::set<int>, std::set<int>> MarkedLines()
    {
        QImage image(700, 520, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            ImageSurface surface(image);
            DeviceContext dc(surface);
            scales = DrawGraphFrame(dc, inputs);
        }
        std::set<int> rows, columns;
        for (int y = 0; y < image.height(); ++y)
            if (image.pixel(71, y) == kMark)
                rows.insert(y);
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, 71) == kMark)
                columns.insert(x);
        return {rows, columns};
    }

    GraphFrameInputs inputs;
    GraphScales scales;
};

TEST_F(GraphFrame, DrawsTheGridFromTheZeroLinesAndReturnsTheScales)
{
    const auto [rows, columns] = MarkedLines();
    EXPECT_EQ(rows, (std::set<int>{170, 270, 370}));
    // 530 pixels in 4: 335 +- Round(132.5) = 132; 335 + 265 reaches the frame.
    EXPECT_EQ(columns, (std::set<int>{203, 335, 467}));
    EXPECT_EQ(scales.XScale, R6(5.3L));
    EXPECT_EQ(scales.YScale, R6(400));
}

TEST_F(GraphFrame, APartitionCountOutsideTwoTo255LeavesOnlyTheZeroLines)
{
    for (int partitions : {0, 1, -4, 256, 32767, -32768}) {
        inputs.Settings.Partitions = static_cast<std::int16_t>(partitions);
        const auto [rows, columns] = MarkedLines();
        EXPECT_EQ(rows, (std::set<int>{270})) << partitions;
        EXPECT_EQ(columns, (std::set<int>{335})) << partitions;
    }
}

TEST_F(GraphFrame, AnUnknownMarkStyleDrawsSolidPartitionLines)
{
    for (int style : {3, 4, 6, 7, -1}) {
        const Pen pen = CreateGridPen(style, inputs.Settings.MarkColor);
        EXPECT_EQ(pen.colour, QColor(kMark));
        if (style == PS_DASHDOT || style == PS_DASHDOTDOT)
            EXPECT_EQ(pen.style, style);
        else
            EXPECT_EQ(pen.style, PS_SOLID) << style;
    }
    inputs.Settings.MarkStyle = 99;
    const auto [rows, columns] = MarkedLines();
    EXPECT_EQ(rows, (std::set<int>{170, 270, 370}));
}

}  // namespace
