// The frame drawn on a plain image: what a damaged partition count or mark
// style draws, and where the partition lines of one side lie. (The frame on
// the window is tested with the main window.)

#include "graph/graph_frame.h"
#include "testsupport/real6_literals.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace {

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

    QImage Frame()
    {
        QImage image(700, 520, QImage::Format_RGB32);
        image.fill(Qt::white);
        ImageSurface surface(image);
        DeviceContext dc(surface);
        DrawGraphFrame(dc, inputs);
        return image;
    }

    GraphFrameInputs inputs;
    GraphScales scales;
};

// The smallest rectangle around the pixels of `area` that are not white.
QRect Ink(const QImage& image, const QRect& area)
{
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                ink |= QRect(x, y, 1, 1);
    return ink;
}

// The ink of `text` drawn whole in `font`, far from any edge. The label's
// padding spaces are part of the text, since they shift its glyphs by
// fractions of a pixel.
QRect InkAlone(const QString& text, const QFont& font)
{
    QImage image(600, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.drawText(QPoint(100, 10 + QFontMetrics(font).ascent()), text);
    }
    return Ink(image, image.rect());
}

// Each limit label is drawn whole inside its box, in the context's font
// when both limits of its axis fit there, otherwise smaller; none is cut at
// the window's left edge.
TEST_F(GraphFrame, LimitLabelsAreNeverCut)
{
    struct Case {
        const char* potentialMin;
        const char* potentialMax;
        const char* timeMin;
        const char* timeMax;
    };
    const Case cases[] = {
        {"-1000", "1000.00 mV", "0", "100 s"},
        {"-1000.00 mV", "1000.00 mV", "0", "26666.67 min"},
        {"-20.000", "-20.000 V", "-1000.00 ms", "1000.00 ms"},
        {"-12345678901234.5678", "-1234567890123456 uV", "-1234567890123456789", "1234567890123.4 min"},
    };
    // Boxes: potential 0 .. Left - 2 beside the top (70) and bottom (470)
    // edges; time Left .. Left + 60 and Right - 60 .. Right below the plot.
    const int dpi = QImage(1, 1, QImage::Format_RGB32).logicalDpiY();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.potentialMax);
        inputs.PotentialMinText = c.potentialMin;
        inputs.PotentialMaxText = c.potentialMax;
        inputs.TimeMinText = c.timeMin;
        inputs.TimeMaxText = c.timeMax;
        const QImage image = Frame();
        const QFont potentialFont =
            LimitLabelFont(QFont(), dpi, c.potentialMin, c.potentialMax, 68);
        const QFont timeFont = LimitLabelFont(QFont(), dpi, c.timeMin, c.timeMax, 60);
        const QString before(13, QLatin1Char(' '));
        const QString after(14, QLatin1Char(' '));
        struct Label {
            QString text;
            QRect box;
            const QFont& font;
            bool rightAligned;
        };
        const Label labels[] = {
            {before + c.potentialMax, QRect(0, 60, 68, 20), potentialFont, true},
            {before + c.potentialMin, QRect(0, 460, 68, 20), potentialFont, true},
            {c.timeMin + after, QRect(70, 470, 60, 20), timeFont, false},
            {before + c.timeMax, QRect(540, 470, 60, 20), timeFont, true},
        };
        for (const Label& label : labels) {
            SCOPED_TRACE(label.text.toStdString());
            const QRect ink = Ink(image, label.box);
            ASSERT_FALSE(ink.isEmpty());
            // Where the text starts in its box, and its ink drawn alone from x = 100.
            const int start = label.rightAligned
                                  ? label.box.right() + 1 -
                                        QFontMetrics(label.font).horizontalAdvance(label.text)
                                  : label.box.left();
            const QRect whole = InkAlone(label.text, label.font).translated(start - 100, 0);
            // Nothing lost on the left; on the right at most what sticks out
            // of the box (a glyph's shading beyond its advance).
            EXPECT_EQ(ink.left(), whole.left());
            EXPECT_EQ(ink.right(), std::min(whole.right(), label.box.right()));
            EXPECT_EQ(ink.height(), whole.height());
        }
        // No ink at the window's left edge.
        EXPECT_TRUE(Ink(image, QRect(0, 0, 1, 520)).isEmpty());
    }
}

TEST_F(GraphFrame, LabelsThatFitKeepTheContextsFont)
{
    const QFont base;
    EXPECT_EQ(LimitLabelFont(base, 96, "-500", "500 mV", 68), base);
    const QFont smaller = LimitLabelFont(base, 96, "-1", "-1234567890123456 uV", 68);
    EXPECT_EQ(smaller.family(), base.family());
    EXPECT_LE(QFontMetrics(smaller).horizontalAdvance("-1234567890123456 uV"), 68);
    // The largest size that fits: one pixel more does not.
    QFont larger = smaller;
    larger.setPixelSize(smaller.pixelSize() + 1);
    EXPECT_GT(QFontMetrics(larger).horizontalAdvance("-1234567890123456 uV"), 68);
}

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

namespace {

using Positions = std::vector<std::int32_t>;

TEST(PartitionPositions, CountFromTheZeroLineOutwardsAndStopBeforeTheFrame)
{
    // -500 mV .. 500 mV on rows 70..470: zero at 270, steps of 100.
    EXPECT_EQ(PartitionPositions(270, 70, 470, 4), (Positions{370, 170}));
    // Zero off centre: 10 partitions of 40 from 150.
    EXPECT_EQ(PartitionPositions(150, 70, 470, 10),
              (Positions{190, 230, 270, 310, 350, 390, 430, 110}));
}

TEST(PartitionPositions, CountFromTheLowEdgeWhenZeroLiesOutside)
{
    EXPECT_EQ(PartitionPositions(-5000, 70, 470, 4), (Positions{170, 270, 370}));
    EXPECT_EQ(PartitionPositions(5000, 70, 470, 4), (Positions{170, 270, 370}));
}

TEST(PartitionPositions, AZeroOnAnEdgeStaysTheAnchor)
{
    // 530 pixels in 4: steps 132.5, 265, 397.5 round to 132, 265, 398.
    EXPECT_EQ(PartitionPositions(70, 70, 600, 4), (Positions{202, 335, 468}));
    EXPECT_EQ(PartitionPositions(600, 70, 600, 4), (Positions{468, 335, 202}));
}

TEST(PartitionPositions, ACountOutsideTwoTo255GivesNoLines)
{
    for (int partitions : {-32768, -3, -1, 0, 1, 256, 32767})
        EXPECT_TRUE(PartitionPositions(270, 70, 470, partitions).empty()) << partitions;
    EXPECT_EQ(PartitionPositions(270, 70, 470, 2), (Positions{}));  // steps of 200 hit the frame
    EXPECT_EQ(PartitionPositions(70, 70, 470, 2), (Positions{270}));
}

TEST(PartitionPositions, TheFinestGridOnTheSmallestPlotEnds)
{
    // Ten rows in 255 parts: steps below a pixel repeat lines but end.
    const Positions rows = PartitionPositions(70, 70, 80, 255);
    ASSERT_FALSE(rows.empty());
    EXPECT_LE(rows.size(), 255u);
    for (std::int32_t y : rows) {
        EXPECT_GE(y, 70);
        EXPECT_LT(y, 80);
    }
}

}  // namespace
