// The rules of the mouse tools: which left-button tool a click chooses,
// where a double click lands, and the crosses drawn by inverting pixels; the
// sample under the pointer: the time and potential under a pixel, and the
// nearest-sample search against the nearest found by looking at all.

#include "graph/mouse_tools.h"
#include "testsupport/axis_literals.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>
#include <vector>

namespace {

// The click tests below take 71..599 by 71..469 as the inside of this plot; its edge coordinates
// themselves get no tool.
const PlotRect kPlot{70, 70, 600, 470};

// A click that meets the conditions for choosing a sample. Shift, Ctrl and the slope and mark
// flags keep the defaults of LeftButtonClick, so a test states only what it changes.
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

    // The position stays at 300,200, which selects a sample above, so None can only come from the
    // one field changed here and again for the empty series.
    LeftButtonClick running = PlainClick();
    running.Idle = false;
    EXPECT_EQ(ChooseLeftButtonTool(running), LeftButtonTool::None);
    LeftButtonClick empty = PlainClick();
    empty.SampleCount = 0;
    EXPECT_EQ(ChooseLeftButtonTool(empty), LeftButtonTool::None);
}

// A modifier whose conditions are not met falls back to SelectSample, not to None. Shift needs the
// first mark; Ctrl needs both the first mark and the slope analysis.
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
        // Every row starts from a fresh click, so no flag carries over from the row before.
        LeftButtonClick click = PlainClick();
        click.Shift = c.shift;
        click.Ctrl = c.ctrl;
        click.SlopeAnalysisOn = c.slopeOn;
        click.FirstMarkShown = c.firstMark;
        EXPECT_EQ(ChooseLeftButtonTool(click), c.expected)
            << c.shift << c.ctrl << c.slopeOn << c.firstMark;
    }
}

// The edges count differently here than for a single click: the left, top and right frame lines
// belong to the plot, while the bottom line belongs to the time axis. Row 470 is therefore
// PotentialAxisMargin at x = 69 but TimeAxisMargin at x = 70.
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

// Collects the black pixels. On a picture that began white these are the ones inverted an odd
// number of times; a pixel inverted twice is white again and missing from the set.
Pixels Inverted(const QImage& image)
{
    Pixels pixels;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == qRgb(0, 0, 0))
                pixels.insert({x, y});
    return pixels;
}

// GoogleTest builds a new fixture for each test, so every cross starts on an all-white picture.
class CrossTest : public ::testing::Test {
protected:
    CrossTest() : image(100, 80, QImage::Format_RGB32) { image.fill(Qt::white); }
    QImage image;
};

TEST_F(CrossTest, ArmsOfTwentyPixelsWithTheCentreInvertedTwice)
{
    {
        // Declared before the context, so at the end of the block the context is destroyed first
        // and the surface after it, both before the pixels are compared.
        ImageSurface surface(image);
        DeviceContext dc(surface);
        PrepareMarkDrawing(dc, PlotRect{0, 0, 100, 80});
        DrawCross(dc, 50, 40);
    }
    // Each arm leaves out its far end: columns 40..59 and rows 50 up to 31, 20 pixels each. Both
    // pass through 50,40, which is inverted twice and so erased from the set, leaving 38 pixels.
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
    // A coloured pixel on the horizontal arm shows that each channel is inverted: 255 - 10 = 245,
    // 255 - 200 = 55 and 255 - 30 = 225.
    image.setPixel(45, 40, qRgb(10, 200, 30));
    // A deep copy, so drawing into the pixels of the image cannot change the reference.
    const QImage before = image.copy();
    {
        ImageSurface surface(image);
        DeviceContext dc(surface);
        PrepareMarkDrawing(dc, PlotRect{0, 0, 100, 80});
        DrawCross(dc, 50, 40);
        // Without this check in between, a DrawCross that drew nothing would also leave the
        // picture as it was.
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
    // Uncut, this arm would cover columns 15..34; the plot's left edge at 20 leaves 15 pixels. The
    // vertical arm, rows 31..50, lies wholly inside and keeps its 20.
    for (int x = 20; x < 35; ++x)
        expected.insert({x, 40});
    for (int y = 50; y > 30; --y)
        expected.insert({25, y});
    expected.erase({25, 40});
    EXPECT_EQ(Inverted(image), expected);
}

// The value is divided by the unit factor before it is rounded: -0.10237 / 0.001 = -102.37, which
// one decimal turns into -102.4.
TEST(AxisValueText, ValueInDisplayUnitWithItsName)
{
    AxisRange axis;
    axis.UnitFactor = *Real6::FromValue(0.001L);
    axis.Decimals = 1;
    axis.UnitName = "mV";
    EXPECT_EQ(AxisValueText(-0.10237L, axis), "-102.4 mV");
}

}  // namespace

namespace {

// The search looks at times only, so every potential is 0. The times pass through R6 and are
// stored in that form, not as the long double given.
SampleSeries SeriesOfTimes(const std::vector<long double>& times)
{
    SampleSeries series;
    for (long double t : times)
        series.Append(SamplePoint{R6(t), R6(0)});
    return series;
}

// Left 100, Top 50, Right 1100, Bottom 450: 1000 x 400 pixels.
const PlotRect kPointerPlot{100, 50, 1100, 450};

// The slow reference for the search. The strict comparison keeps the lower index on a tie, whereas
// FindNearestSample gives sample 1 halfway between 0 and 1, so the two may only be compared at
// times that are not halfway.
std::size_t NearestByLookingAtAll(const SampleSeries& series, long double time)
{
    std::size_t best = 0;
    for (std::size_t k = 1; k < series.Count(); ++k)
        if (std::fabs(time - series.At(k).Time.Value()) <
            std::fabs(time - series.At(best).Time.Value()))
            best = k;
    return best;
}

TEST(PixelUnderPointer, TimeAndPotentialFollowTheAxes)
{
    // 1000 pixels for 100 s make 0.1 s per pixel. Column 350 is 250 pixels from the left edge, so
    // 25 s, or 100 - 25 = 75 s on the mirrored axis.
    const AxisRange time = Axis(0, 100);
    EXPECT_DOUBLE_EQ(double(TimeUnderPixel(100, kPointerPlot, time)), 0.0);
    EXPECT_DOUBLE_EQ(double(TimeUnderPixel(350, kPointerPlot, time)), 25.0);
    EXPECT_DOUBLE_EQ(double(TimeUnderPixel(1100, kPointerPlot, time)), 100.0);
    // A mirrored axis runs from right to left.
    EXPECT_DOUBLE_EQ(double(TimeUnderPixel(350, kPointerPlot, Axis(100, 0))), 75.0);

    // Rows count down while potentials rise: 2 V over 400 rows is 0.005 V per row, so row 150, 300
    // rows above the bottom, is -1 + 1.5 = 0.5 V.
    const AxisRange potential = Axis(-1, 1);
    EXPECT_DOUBLE_EQ(double(PotentialUnderPixel(450, kPointerPlot, potential)), -1.0);
    EXPECT_DOUBLE_EQ(double(PotentialUnderPixel(250, kPointerPlot, potential)), 0.0);
    EXPECT_DOUBLE_EQ(double(PotentialUnderPixel(150, kPointerPlot, potential)), 0.5);
    EXPECT_DOUBLE_EQ(double(PotentialUnderPixel(50, kPointerPlot, potential)), 1.0);
}

TEST(FindNearestSample, OneSampleIsChosenWhereverThePointerIs)
{
    const SampleSeries series = SeriesOfTimes({5});
    for (long double t : {-100.0L, 0.0L, 5.0L, 7.5L, 1e6L})
        EXPECT_EQ(FindNearestSample(series, t), 0u) << double(t);
}

TEST(FindNearestSample, TheTimeOfASampleChoosesIt)
{
    // An odd count keeps the halvings from splitting evenly, and multiples of 0.5 are exact in
    // binary, so each pointer time can equal its sample's time.
    std::vector<long double> times;
    for (int k = 0; k < 37; ++k)
        times.push_back(0.5L * k);
    const SampleSeries series = SeriesOfTimes(times);
    for (std::size_t k = 0; k < times.size(); ++k)
        EXPECT_EQ(FindNearestSample(series, times[k]), k);
}

TEST(FindNearestSample, HalfwayKeepsTheSampleTheSearchReached)
{
    // Between 0 and 1 the halvings stay above 0.5 and end on sample 1; the
    // neighbour is no nearer, so sample 1 it is.
    EXPECT_EQ(FindNearestSample(SeriesOfTimes({0, 1}), 0.5L), 1u);
}

TEST(FindNearestSample, BeyondTheEndsGivesTheEndSamples)
{
    const SampleSeries series = SeriesOfTimes({1, 2, 3, 4, 5, 6});
    EXPECT_EQ(FindNearestSample(series, -50), 0u);
    EXPECT_EQ(FindNearestSample(series, 50), 5u);
}

TEST(FindNearestSample, AgreesWithLookingAtAllUpToTheLongestSeries)
{
    for (std::size_t n : {2u, 3u, 4u, 7u, 100u, 1000u, 16000u, 16100u}) {
        // Uneven spacing, with a long gap after the middle.
        std::vector<long double> times;
        long double t = 0;
        for (std::size_t k = 0; k < n; ++k) {
            // The steps cycle through 0.1, 0.2, 0.3, 0.15 and 0.25 s, with 30 s more at sample n /
            // 2. None is zero, so the times strictly increase.
            t += 0.1L + 0.05L * ((k * 7) % 5) + (k == n / 2 ? 30.0L : 0.0L);
            times.push_back(t);
        }
        const SampleSeries series = SeriesOfTimes(times);
        const long double first = times.front() - 1;
        const long double span = times.back() - times.front() + 2;
        for (int i = 0; i <= 200; ++i) {
            // The 201 positions run from 1 s before the first sample to 1 s after the last. The
            // small odd offset keeps them off halfway points, where the search and the reference
            // may choose differently.
            const long double pointer = first + span * i / 200.0L + 0.0001234L;
            ASSERT_EQ(FindNearestSample(series, pointer), NearestByLookingAtAll(series, pointer))
                << "n=" << n << " time=" << double(pointer);
        }
        // Near the right end the last sample is chosen.
        EXPECT_EQ(FindNearestSample(series, times.back() - 0.01L), n - 1);
    }
}

}  // namespace
