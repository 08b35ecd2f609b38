// The zoom: the rubber band kept within the plot, and the axis texts and
// ranges for the band's rectangle.

#include "graph/zoom.h"

#include <gtest/gtest.h>

namespace {

// Left 100, Top 50, Right 1100, Bottom 450: 1000 x 400 pixels.
const PlotRect kPlot{100, 50, 1100, 450};

AxisRange Parsed(const char* minText, const char* maxText, bool time)
{
    AxisRange range;
    const AxisTexts texts = AxisTexts::From(minText, maxText);
    EXPECT_TRUE(time ? ParseTimeRange(texts, range) : ParsePotentialRange(texts, range));
    return range;
}

TEST(ZoomBand, PressIsKeptOnThePlotsSideAndMovesWithinIt)
{
    EXPECT_EQ(StartZoomBand(kPlot, 300, 200), (ZoomRect{300, 200, 300, 200}));
    // Left of and above the plot: left and top are pulled in, right and
    // bottom stay with the press, so the band is reversed.
    EXPECT_EQ(StartZoomBand(kPlot, 20, 10), (ZoomRect{100, 50, 20, 10}));
    // Right of and below it.
    EXPECT_EQ(StartZoomBand(kPlot, 1200, 500), (ZoomRect{1200, 500, 1100, 450}));

    ZoomRect band = StartZoomBand(kPlot, 300, 200);
    ExtendZoomBand(band, kPlot, 2000, -40);
    EXPECT_EQ(band, (ZoomRect{300, 200, 1100, 50}));
    ExtendZoomBand(band, kPlot, 0, 900);
    EXPECT_EQ(band, (ZoomRect{300, 200, 100, 450}));
}

TEST(ZoomBand, ZeroWidthOrHeightHasNoArea)
{
    EXPECT_FALSE(HasArea(ZoomRect{300, 200, 300, 260}));
    EXPECT_FALSE(HasArea(ZoomRect{300, 200, 400, 200}));
    EXPECT_TRUE(HasArea(ZoomRect{300, 200, 301, 201}));
    EXPECT_TRUE(HasArea(ZoomRect{300, 200, 200, 100}));
    EXPECT_EQ(BandPixels(ZoomRect{1, 2, 3, 4}), (GdiRect{1, 2, 3, 4}));
}

TEST(ZoomTimeAxis, TextsInTheDisplayUnitWithItsDecimals)
{
    // 0 .. 100 s over 1000 pixels: columns 10 and 110 are 1 s and 11 s.
    const AxisRange time = Parsed("0", "100 s", true);
    const std::optional<ZoomedAxis> zoomed =
        ZoomTimeAxis(ZoomRect{110, 60, 210, 110}, kPlot, time);
    ASSERT_TRUE(zoomed);
    EXPECT_EQ(zoomed->Texts.MinString(), "1.0");
    EXPECT_EQ(zoomed->Texts.MaxString(), "11.0 s");
    EXPECT_EQ(zoomed->Range, Parsed("1.0", "11.0 s", true));

    // In minutes the limits are written in minutes.
    const AxisRange minutes = Parsed("0", "10 min", true);
    const std::optional<ZoomedAxis> inMinutes =
        ZoomTimeAxis(ZoomRect{350, 60, 600, 110}, kPlot, minutes);
    ASSERT_TRUE(inMinutes);
    EXPECT_EQ(inMinutes->Texts.MinString(), "2.50");
    EXPECT_EQ(inMinutes->Texts.MaxString(), "5.00 min");
    EXPECT_DOUBLE_EQ(double(inMinutes->Range.Min.Value()), 150.0);
    EXPECT_DOUBLE_EQ(double(inMinutes->Range.Max.Value()), 300.0);
}

TEST(ZoomTimeAxis, AReversedBandGivesAMirroredRange)
{
    const AxisRange time = Parsed("0", "100 s", true);
    const std::optional<ZoomedAxis> zoomed =
        ZoomTimeAxis(ZoomRect{210, 60, 110, 110}, kPlot, time);
    ASSERT_TRUE(zoomed);
    EXPECT_EQ(zoomed->Texts.MinString(), "11.0");
    EXPECT_EQ(zoomed->Texts.MaxString(), "1.0 s");
    EXPECT_GT(zoomed->Range.Min.Value(), zoomed->Range.Max.Value());
}

TEST(ZoomTimeAxis, LimitsThatDoNotFitOrDoNotParseLeaveTheAxis)
{
    // A maximum of 31 digits does not fit in 20 characters.
    const AxisRange huge = Parsed("0", "1e30 s", true);
    EXPECT_FALSE(ZoomTimeAxis(ZoomRect{100, 60, 1100, 110}, kPlot, huge));
    // 18 characters fit.
    const AxisRange large = Parsed("0", "1e15 s", true);
    const std::optional<ZoomedAxis> fits = ZoomTimeAxis(ZoomRect{100, 60, 1100, 110}, kPlot, large);
    ASSERT_TRUE(fits);
    EXPECT_EQ(fits->Texts.MaxString(), "1000000000000000 s");
    // One pixel of 0 .. 1 s written with the 1 decimal of a 100 s axis
    // would be two equal texts; the parser refuses them.
    const AxisRange narrow = Parsed("0", "100.0 s", true);
    EXPECT_FALSE(ZoomTimeAxis(ZoomRect{100, 60, 100, 110}, kPlot, narrow));
}

TEST(ZoomPotentialAxis, RowsCountUpFromTheBottom)
{
    // -1 .. 1 V over 400 pixels: rows 350 and 150 are -0.5 V and 0.5 V.
    const AxisRange potential = Parsed("-1", "1 V", false);
    const std::optional<ZoomedAxis> zoomed =
        ZoomPotentialAxis(ZoomRect{200, 150, 300, 350}, kPlot, potential);
    ASSERT_TRUE(zoomed);
    EXPECT_EQ(zoomed->Texts.MinString(), "-0.500");
    EXPECT_EQ(zoomed->Texts.MaxString(), "0.500 V");
    EXPECT_DOUBLE_EQ(double(zoomed->Range.Min.Value()), -0.5);
    EXPECT_DOUBLE_EQ(double(zoomed->Range.Max.Value()), 0.5);
    EXPECT_EQ(zoomed->Range.UnitName, "V");
}

}  // namespace
