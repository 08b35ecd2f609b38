// One sample of the curve: skipped on the edges, clamped far away, and the
// pen that starts each polyline.

#include "graph/sample_plotter.h"
#include "testsupport/real6_literals.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

// Maps 0..100 s and -1..1 V onto the plot, 5.3 pixels per second and 200 per volt. The tests share
// no pen state; each keeps its own penUp.
class SamplePlotter : public ::testing::Test {
protected:
    SamplePlotter()
    {
        AxisRange time;
        time.Min = R6(0);
        time.Max = R6(100);
        AxisRange potential;
        potential.Min = R6(-1);
        potential.Max = R6(1);
        mapping = MakePixelMapping(rect, time, potential, ComputeScales(rect, time, potential));
    }
    const PlotRect rect{70, 70, 600, 470};
    PixelMapping mapping;
};

TEST_F(SamplePlotter, ASampleOnOrBeyondAnEdgeIsSkippedAndLeavesThePenAsItWas)
{
    // The limits 0 and 100 themselves count as outside. Both pen states are tried because a skip
    // must neither start nor break a polyline: with the pen down, the next sample inside still
    // gets a line.
    for (long double time : {0.0L, 100.0L, -3.0L, 250.0L}) {
        bool penUp = true;
        EXPECT_EQ(NextPlotStep(mapping, time, 0.0L, penUp).kind, PlotStep::Kind::Skip);
        EXPECT_TRUE(penUp);
        penUp = false;
        EXPECT_EQ(NextPlotStep(mapping, time, 0.0L, penUp).kind, PlotStep::Kind::Skip);
        EXPECT_FALSE(penUp);
    }
}

TEST_F(SamplePlotter, TheFirstSampleInsideMovesAndTheNextOnesDraw)
{
    bool penUp = true;
    const PlotStep first = NextPlotStep(mapping, 0.1L, 0.25L, penUp);
    EXPECT_EQ(first.kind, PlotStep::Kind::Move);
    EXPECT_EQ(first.x, 71);  // 0.53 px from the edge rounds to 1
    EXPECT_EQ(first.y, 220);
    EXPECT_FALSE(penUp);
    // 99.9 s is 529.47 pixels from the left and rounds to 529, column 599. A potential exactly on
    // the lower limit is still drawn; only the time decides a skip.
    const PlotStep second = NextPlotStep(mapping, 99.9L, -1.0L, penUp);
    EXPECT_EQ(second.kind, PlotStep::Kind::Line);
    EXPECT_EQ(second.x, 599);
    EXPECT_EQ(second.y, 470);
}

TEST_F(SamplePlotter, FarAboveOrBelowIsDrawnTowardsThe32000Limit)
{
    bool penUp = true;
    EXPECT_EQ(NextPlotStep(mapping, 50, 1e6L, penUp).y, -32000);
    EXPECT_EQ(NextPlotStep(mapping, 50, -1e6L, penUp).y, 32000);
    EXPECT_EQ(NextPlotStep(mapping, 50, -1e30L, penUp).y, 32000);
    // (159 + 1) * 200 = 32000 rows above the bottom gives -31530, which is within the limits and
    // so is not clamped.
    EXPECT_EQ(NextPlotStep(mapping, 50, 159.0L, penUp).y, 470 - 32000);  // inside the limits
}

TEST_F(SamplePlotter, ALineTowardsAFarSampleIsCutByTheClip)
{
    QImage image(700, 500, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        ImageSurface surface(image);
        DeviceContext dc(surface);
        dc.IntersectClipRect(rect.Left, rect.Top, rect.Right, rect.Bottom);
        bool penUp = true;
        PlotSample(mapping, 50, 0, penUp, dc);      // (335, 270)
        // The extra 0.0001 s is far below a pixel, so both samples fall in column 335 and the line
        // is vertical. It runs to row -32000, and only the clip set above keeps row 69 white.
        PlotSample(mapping, 50.0001L, 1e9L, penUp, dc);  // straight up, clamped
    }
    EXPECT_EQ(image.pixel(335, 71), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(335, 270), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(335, 69), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(335, 271), qRgb(255, 255, 255));
}

}  // namespace
