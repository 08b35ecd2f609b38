// The curve of a repaint as pixels: every sample plotted as PlotSample does,
// the thinning per pixel column against the drawing of every sample, and the
// cache that follows the mapping and the series' revision.

#include "graph/curve_pixels.h"
#include "platform/device_context.h"
#include "testsupport/real6_literals.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>

namespace {

PixelMapping MappingFor(const PlotRect& rect, long double timeMin, long double timeMax)
{
    AxisRange time;
    time.Min = R6(timeMin);
    time.Max = R6(timeMax);
    AxisRange potential;
    potential.Min = R6(-1);
    potential.Max = R6(1);
    return MakePixelMapping(rect, time, potential, ComputeScales(rect, time, potential));
}

const PlotRect kRect{70, 70, 600, 470};

// The steps drawn as the graph draws them: clipped to the plot, one pixel.
QImage Drawn(const std::vector<PlotStep>& steps)
{
    QImage image(700, 500, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        ImageSurface surface(image);
        DeviceContext dc(surface);
        dc.IntersectClipRect(kRect.Left, kRect.Top, kRect.Right, kRect.Bottom);
        dc.SelectPen(CreatePen(PS_SOLID, 1, Qt::red));
        for (const PlotStep& step : steps) {
            if (step.kind == PlotStep::Kind::Move)
                dc.MoveTo(step.x, step.y);
            else
                dc.LineTo(step.x, step.y);
        }
    }
    return image;
}

// 16000 samples over 530 columns: a slow wave with noise of every size, and
// now and then a spike far beyond the plot.
SampleSeries DenseSeries(unsigned seed, long double noise)
{
    std::mt19937 random(seed);
    std::normal_distribution<double> jitter(0.0, 1.0);
    SampleSeries series;
    for (int i = 0; i < 16000; ++i) {
        const long double t = 100.0L * (i + 1) / 16001;
        long double p = 0.6L * std::sin(t / 7.0L) + noise * jitter(random);
        if (i % 997 == 0)
            p = (i % 2 ? 400.0L : -400.0L);
        EXPECT_TRUE(series.Append({R6(t), R6(p)}));
    }
    return series;
}

TEST(CurvePixels, MappingPlotsEverySampleAsPlotSampleDoes)
{
    SampleSeries series;
    for (long double t : {0.0L, 10.0L, 20.0L, 100.0L, 30.0L})
        ASSERT_TRUE(series.Append({R6(t), R6(0.5L)}));
    const PixelMapping mapping = MappingFor(kRect, 0, 100);
    const std::vector<PlotStep> steps = MapCurve(mapping, series);
    ASSERT_EQ(steps.size(), 3u);  // the edges are left out
    EXPECT_EQ(steps[0].kind, PlotStep::Kind::Move);
    EXPECT_EQ(steps[0].x, 123);
    EXPECT_EQ(steps[0].y, 170);
    EXPECT_EQ(steps[1].kind, PlotStep::Kind::Line);
    EXPECT_EQ(steps[2].x, 229);
}

TEST(CurvePixels, ThinningADenseCurveKeepsEveryPixel)
{
    // Noise below a pixel, of a few pixels and of the whole plot; and a
    // zoom where the columns hold few samples each.
    for (const auto& [seed, noise, timeMax] :
         {std::tuple{1u, 0.001L, 100.0L}, std::tuple{2u, 0.02L, 100.0L}, std::tuple{3u, 0.5L, 100.0L},
          std::tuple{4u, 0.02L, 30.0L}, std::tuple{5u, 0.3L, 12.0L}, std::tuple{6u, 0.002L, 100.0L},
          std::tuple{7u, 0.004L, 100.0L}, std::tuple{8u, 0.0005L, 100.0L}, std::tuple{9u, 0.003L, 50.0L},
          std::tuple{10u, 0.006L, 100.0L}, std::tuple{11u, 0.001L, 100.0L}, std::tuple{12u, 0.002L, 100.0L}}) {
        const SampleSeries series = DenseSeries(seed, noise);
        const std::vector<PlotStep> all = MapCurve(MappingFor(kRect, 0, timeMax), series);
        const std::vector<PlotStep> thinned = DecimateColumns(all);
        if (timeMax == 100.0L) {
            EXPECT_LT(thinned.size() * 2, all.size()) << seed;
            std::map<int, int> perColumn;
            for (const PlotStep& step : thinned)
                ++perColumn[step.x];
            for (const auto& [x, count] : perColumn)
                EXPECT_LE(count, 6) << seed << " column " << x;
        }
        const QImage expected = Drawn(all);
        const QImage actual = Drawn(thinned);
        int differing = 0;
        for (int y = 0; y < expected.height(); ++y)
            for (int x = 0; x < expected.width(); ++x)
                differing += expected.pixel(x, y) != actual.pixel(x, y);
        EXPECT_EQ(differing, 0) << "seed " << seed;
    }
}

TEST(CurvePixels, TheCacheFollowsTheMappingAndEveryChangeOfTheSeries)
{
    SampleSeries series = DenseSeries(7, 0.02L);
    const PixelMapping mapping = MappingFor(kRect, 0, 100);
    CurvePixelCache cache;
    const std::vector<PlotStep> first = cache.Steps(mapping, series);
    EXPECT_EQ(first.size(), DecimateColumns(MapCurve(mapping, series)).size());

    // Another series of the same length, a changed sample, another mapping:
    // each gives the steps of what is drawn now.
    SampleSeries other = DenseSeries(8, 0.02L);
    ASSERT_EQ(other.Count(), series.Count());
    const auto expectCurrent = [&](const SampleSeries& s, const PixelMapping& m, const char* what) {
        const std::vector<PlotStep> fresh = DecimateColumns(MapCurve(m, s));
        const std::vector<PlotStep>& cached = cache.Steps(m, s);
        ASSERT_EQ(cached.size(), fresh.size()) << what;
        for (std::size_t i = 0; i < fresh.size(); ++i)
            ASSERT_TRUE(cached[i].x == fresh[i].x && cached[i].y == fresh[i].y) << what << " " << i;
    };
    expectCurrent(other, mapping, "another series of the same length");
    other.At(8000).Potential = R6(0.9L);
    expectCurrent(other, mapping, "a changed sample");
    expectCurrent(other, MappingFor(kRect, 20, 60), "a zoom");
    expectCurrent(other, MappingFor(PlotRect{70, 70, 800, 570}, 20, 60), "a larger plot");
}

}  // namespace
