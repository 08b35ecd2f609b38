// The GRAPH_SETUP preview drawn on a plain image.

#include "graph/graph_preview.h"

#include "graph/pixel_mapping.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

const QRgb kFrame = qRgb(0, 0, 0);
const QRgb kLine = qRgb(200, 0, 0);
const QRgb kMark = qRgb(0, 128, 0);
const QRgb kBackground = qRgb(255, 255, 224);
const QRgb kPaper = qRgb(255, 255, 255);

class Preview : public ::testing::Test {
protected:
    Preview()
    {
        settings = DefaultGraphSettings();
        settings.MarkStyle = 0;
        settings.LineColor = Colour::Rgb(200, 0, 0);
        settings.MarkColor = Colour::Rgb(0, 128, 0);
        settings.BackgroundColor = Colour::Rgb(255, 255, 224);
    }

    // Draws the preview with the box at `origin` on a white image.
    QImage Draw(QPoint origin = {})
    {
        QImage image(260, 150, QImage::Format_RGB32);
        image.fill(kPaper);
        {
            ImageSurface surface(image);
            DeviceContext dc(surface);
            DrawGraphPreview(dc, settings, origin);
        }
        return image;
    }

    // Rows of column x and columns of row y (box coordinates) in the mark
    // colour.
    static std::set<int> MarkedRows(const QImage& image, int x, QPoint origin = {})
    {
        std::set<int> rows;
        for (int y = 0; y < kPreviewHeight; ++y)
            if (image.pixel(origin.x() + x, origin.y() + y) == kMark)
                rows.insert(y);
        return rows;
    }
    static std::set<int> MarkedColumns(const QImage& image, int y, QPoint origin = {})
    {
        std::set<int> columns;
        for (int x = 0; x < kPreviewWidth; ++x)
            if (image.pixel(origin.x() + x, origin.y() + y) == kMark)
                columns.insert(x);
        return columns;
    }

    GraphSettings settings;
};

TEST_F(Preview, DrawsTheFramedBoxThreeLinesEachWayAndTheSineAtTheDialogsPlace)
{
    // The place the picture has in the dialog's layout of fixed pixels.
    const QPoint origin(136, 38);
    const QImage image = Draw(origin);
    EXPECT_EQ(image.pixel(135, 37), kPaper);
    EXPECT_EQ(image.pixel(136, 38), kFrame);
    EXPECT_EQ(image.pixel(233, 127), kFrame);
    EXPECT_EQ(image.pixel(234, 128), kPaper);
    EXPECT_EQ(image.pixel(140, 42), kBackground);

    // Column 5 and row 5 are crossed by the grid only, never by the curve.
    EXPECT_EQ(MarkedRows(image, 5, origin), (std::set<int>{23, 45, 67}));
    EXPECT_EQ(MarkedColumns(image, 5, origin), (std::set<int>{25, 49, 73}));
    // The lines run from inside the frame up to it.
    EXPECT_EQ(image.pixel(137, 61), kMark);
    EXPECT_EQ(image.pixel(232, 105), kMark);
    EXPECT_EQ(image.pixel(233, 105), kFrame);
    EXPECT_EQ(image.pixel(161, 39), kMark);
    EXPECT_EQ(image.pixel(209, 126), kMark);
    EXPECT_EQ(image.pixel(209, 127), kFrame);

    // The curve passes through 83 - Round(30 sin(i / 15)) at column 137 + i.
    for (const int i : {0, 10, 24, 47, 70, 95}) {
        SCOPED_TRACE(i);
        const int y = 83 - RoundToInt32(30.0L * std::sin(i / 15.0L));
        EXPECT_EQ(image.pixel(137 + i, y), kLine);
    }
    // Its crest and trough: about one period, 30 pixels up and down.
    std::set<int> rows;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == kLine)
                rows.insert(y);
    EXPECT_EQ(*rows.begin(), 53);
    EXPECT_EQ(*rows.rbegin(), 113);
}

TEST_F(Preview, MarkTypeNoneDrawsNoPartitionLinesAndDotsLeaveGapsInTheBackground)
{
    settings.MarkStyle = 5;
    const QImage none = Draw();
    for (int y = 0; y < kPreviewHeight; ++y)
        for (int x = 0; x < kPreviewWidth; ++x)
            ASSERT_NE(none.pixel(x, y), kMark) << x << "," << y;

    // Dots: the mark colour broken by gaps in the background colour.
    settings.MarkStyle = 2;
    const QImage dots = Draw();
    int marks = 0;
    int gaps = 0;
    for (int x = 1; x < 20; ++x) {
        const QRgb pixel = dots.pixel(x, 67);
        marks += pixel == kMark;
        gaps += pixel == kBackground;
    }
    EXPECT_GT(marks, 3);
    EXPECT_GT(gaps, 3);
    EXPECT_EQ(marks + gaps, 19);
}

TEST_F(Preview, RedrawingCoversTheLinesOfTheStyleBefore)
{
    const QImage solid = Draw();
    ASSERT_EQ(MarkedRows(solid, 5), (std::set<int>{23, 45, 67}));
    QImage image = solid;
    settings.MarkStyle = 5;
    {
        ImageSurface surface(image);
        DeviceContext dc(surface);
        DrawGraphPreview(dc, settings);
    }
    EXPECT_TRUE(MarkedRows(image, 5).empty());
}

}  // namespace
