// The sample under the pointer: the time and potential under a pixel, and
// the nearest-sample search against the nearest found by looking at all.

#include "graph/nearest_sample.h"
#include "testsupport/axis_literals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

SampleSeries SeriesOfTimes(const std::vector<long double>& times)
{
    SampleSeries series;
    for (long double t : times)
        series.Append(SamplePoint{R6(t), R6(0)});
    return series;
}

// Left 100, Top 50, Right 1100, Bottom 450: 1000 x 400 pixels.
const PlotRect kPlot{100, 50, 1100, 450};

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
    const AxisRange time = Axis(0, 100);
    EXPECT_DOUBLE_EQ(double(TimeUnderPixel(100, kPlot, time)), 0.0);
    EXPECT_DOUBLE_EQ(double(TimeUnderPixel(350, kPlot, time)), 25.0);
    EXPECT_DOUBLE_EQ(double(TimeUnderPixel(1100, kPlot, time)), 100.0);
    // A mirrored axis runs from right to left.
    EXPECT_DOUBLE_EQ(double(TimeUnderPixel(350, kPlot, Axis(100, 0))), 75.0);

    const AxisRange potential = Axis(-1, 1);
    EXPECT_DOUBLE_EQ(double(PotentialUnderPixel(450, kPlot, potential)), -1.0);
    EXPECT_DOUBLE_EQ(double(PotentialUnderPixel(250, kPlot, potential)), 0.0);
    EXPECT_DOUBLE_EQ(double(PotentialUnderPixel(150, kPlot, potential)), 0.5);
    EXPECT_DOUBLE_EQ(double(PotentialUnderPixel(50, kPlot, potential)), 1.0);
}

TEST(FindNearestSample, OneSampleIsChosenWhereverThePointerIs)
{
    const SampleSeries series = SeriesOfTimes({5});
    for (long double t : {-100.0L, 0.0L, 5.0L, 7.5L, 1e6L})
        EXPECT_EQ(FindNearestSample(series, t), 0u) << double(t);
}

TEST(FindNearestSample, TheTimeOfASampleChoosesIt)
{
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
            t += 0.1L + 0.05L * ((k * 7) % 5) + (k == n / 2 ? 30.0L : 0.0L);
            times.push_back(t);
        }
        const SampleSeries series = SeriesOfTimes(times);
        const long double first = times.front() - 1;
        const long double span = times.back() - times.front() + 2;
        for (int i = 0; i <= 200; ++i) {
            const long double pointer = first + span * i / 200.0L + 0.0001234L;
            ASSERT_EQ(FindNearestSample(series, pointer), NearestByLookingAtAll(series, pointer))
                << "n=" << n << " time=" << double(pointer);
        }
        // Near the right end the last sample is chosen.
        EXPECT_EQ(FindNearestSample(series, times.back() - 0.01L), n - 1);
    }
}

}  // namespace
