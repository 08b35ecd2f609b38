// The least-squares line through a stretch of the curve and its text.

#include "graph/slope_fit.h"
#include "testsupport/real6_literals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace {

SampleSeries Series(const std::vector<std::pair<long double, long double>>& points)
{
    SampleSeries series;
    for (auto [t, p] : points)
        series.Append(SamplePoint{R6(t), R6(p)});
    return series;
}

std::string FitText(const SampleSeries& series, std::size_t i1, std::size_t i2)
{
    const std::optional<SlopeFit> fit = FitSlope(series, i1, i2);
    return fit ? FormatSlopeResult(*fit) : "no fit";
}

TEST(FitSlope, ThreeSamplesOfARisingLine)
{
    const SampleSeries series = Series({{1, 0.100}, {2, 0.102}, {3, 0.104}});
    EXPECT_EQ(FitText(series, 0, 2), "2.000 mV/s   102.0 mV   2.00 s");
    // The order of the two clicks does not matter.
    EXPECT_EQ(FitText(series, 2, 0), "2.000 mV/s   102.0 mV   2.00 s");
}

TEST(FitSlope, TwoNeighboursGiveTheLineThroughThem)
{
    const SampleSeries series = Series({{0, 0}, {10.5, -0.25}, {11.0, -0.2626}, {30, 1}});
    // (-0.2626 - -0.25) / 0.5 = -0.0252 V/s; means -256.3 mV and 10.75 s.
    const std::optional<SlopeFit> fit = FitSlope(series, 1, 2);
    ASSERT_TRUE(fit);
    EXPECT_NEAR(double(fit->Slope), -0.0252, 1e-12);
    EXPECT_NEAR(double(fit->MeanPotential), -0.2563, 1e-12);
    EXPECT_NEAR(double(fit->MeanTime), 10.75, 1e-12);
    EXPECT_EQ(FormatSlopeResult(*fit), "-25.200 mV/s   -256.3 mV   10.75 s");
}

TEST(FitSlope, KnownSlopeOverALongStretchAndSmallTimes)
{
    // p = 0.3 - 0.0025 t at t = 0.5 k for k = 0 .. 999: mean time 249.75 s,
    // mean potential 0.3 - 0.0025 * 249.75 = -0.324375 V.
    std::vector<std::pair<long double, long double>> line;
    for (int k = 0; k < 1000; ++k)
        line.push_back({0.5L * k, 0.3L - 0.0025L * 0.5L * k});
    const SampleSeries series = Series(line);
    const std::optional<SlopeFit> fit = FitSlope(series, 999, 0);
    ASSERT_TRUE(fit);
    EXPECT_NEAR(double(fit->Slope), -0.0025, 1e-12);
    EXPECT_NEAR(double(fit->MeanTime), 249.75, 1e-9);
    EXPECT_NEAR(double(fit->MeanPotential), -0.324375, 1e-9);
    EXPECT_EQ(FormatSlopeResult(*fit), "-2.500 mV/s   -324.4 mV   249.75 s");

    // Times below 1 s make the sum of times larger than that of their
    // squares: the rows are exchanged for the first pivot.
    const SampleSeries small = Series({{0.1, 0.010}, {0.2, 0.030}, {0.3, 0.050}});
    EXPECT_EQ(FitText(small, 0, 2), "200.000 mV/s   30.0 mV   0.20 s");
}

TEST(FitSlope, ScatteredPointsGiveTheLeastSquaresLine)
{
    // t = 0, 1, 2, 3 with p = 0, 1, 1, 3 (V): slope = (sum tp - n mean t
    // mean p) / (sum t^2 - n mean t^2) = (11 - 4 * 1.5 * 1.25) / (14 - 9) = 0.9.
    const SampleSeries series = Series({{0, 0}, {1, 1}, {2, 1}, {3, 3}});
    EXPECT_EQ(FitText(series, 0, 3), "900.000 mV/s   1250.0 mV   1.50 s");
}

TEST(FitSlope, FlatStretchShowsZeroDecimals)
{
    const SampleSeries series = Series({{1, 0.1234}, {2.5, 0.1234}, {3.1, 0.1234}, {4, 0.1234}});
    const std::optional<SlopeFit> fit = FitSlope(series, 0, 3);
    ASSERT_TRUE(fit);
    EXPECT_LT(std::fabs(double(fit->Slope) * 1000), 0.0005);
    const std::string text = FormatSlopeResult(*fit);
    EXPECT_TRUE(text == "0.000 mV/s   123.4 mV   2.65 s" || text == "-0.000 mV/s   123.4 mV   2.65 s")
        << text;
}

TEST(FitSlope, NoLineWhenAllTimesAreEqual)
{
    // The sums are not exact for 0.1 s: the pivot of a singular system must
    // not come out as a tiny nonzero and give a meaningless slope.
    const SampleSeries series = Series({{0.1, 0.1}, {0.1, 0.2}, {0.1, 0.3}, {0, 0}});
    EXPECT_FALSE(FitSlope(series, 0, 2));
    EXPECT_FALSE(FitSlope(Series({{0, 0.1}, {0, 0.2}}), 0, 1));
    EXPECT_FALSE(FitSlope(series, 1, 1));
    // An index beyond the series.
    EXPECT_FALSE(FitSlope(series, 0, 4));
}

TEST(FormatSlopeResult, CutTo40Characters)
{
    SlopeFit fit;
    fit.Slope = 1e20L;
    fit.MeanPotential = 1;
    fit.MeanTime = 1;
    const std::string text = FormatSlopeResult(fit);
    EXPECT_EQ(text.size(), 40u);
    EXPECT_EQ(text.substr(0, 28), "100000000000000000000000.000");
}

}  // namespace
