// The report at different printer resolutions: its lines keep the thickness
// they have at 300 dpi.

#include "report_painter.h"
#include "report_test_values.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cmath>

namespace {

const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kLine = qRgb(255, 0, 0);

QImage PageImage(int width, int height, int dpi)
{
    QImage image(width, height, QImage::Format_RGB32);
    const int dotsPerMetre = int(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    image.fill(Qt::white);
    return image;
}

TEST(ReportPens, OnePixelUpTo300DpiAndRoundDpiOver300Beyond)
{
    struct Case {
        int dpiX, dpiY, width;
    };
    const Case cases[] = {
        {96, 96, 1},      // a screen
        {150, 150, 1},    // 0.5 rounds to 0, and a line is never thinner than a pixel
        {300, 300, 1},
        {450, 450, 2},    // 1.5 to the even 2
        {600, 600, 2},
        {750, 750, 2},    // 2.5 to the even 2
        {900, 900, 3},
        {1200, 1200, 4},
        {1200, 600, 4},   // the finer direction counts
        {600, 1200, 4},
        {2400, 2400, 8},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReportPenWidth(c.dpiX, c.dpiY), c.width) << c.dpiX << " x " << c.dpiY;
}

// A small page (4 x 6 cm at 0.5 cm margins) with a time zero line, a
// potential zero line and a level curve at 0.5 V, drawn at `dpi`.
class ReportAtResolution : public ::testing::TestWithParam<int> {
protected:
    ReportAtResolution()
    {
        inputs.Page = DefaultPageSettings();
        inputs.Page.FrameWidth = R6(4);
        inputs.Page.FrameHeight = R6(6);
        inputs.Page.MarginLeft = R6(0.5);
        inputs.Page.MarginTop = R6(0.5);
        inputs.Page.TextColor = Colour::Rgb(0, 0, 255);
        inputs.Page.PrintLineColor = Colour::Rgb(255, 0, 0);
        inputs.TimeAxis = Axis(-50, 50);
        inputs.PotentialAxis = Axis(-1, 1);
        inputs.Document.Header = DefaultHeader();
        series.Append({R6(-50), R6(0.5)});
        series.Append({R6(50), R6(0.5)});
    }

    QImage Render(int dpi)
    {
        const long double perCm = dpi / 2.54L;
        QImage image = PageImage(int(5 * perCm), int(7 * perCm), dpi);
        ImageSurface surface(image);
        DeviceContext dc(surface);
        frame = PaintReport(dc, inputs, series, false);
        return image;
    }

    // Pixels of `colour` on a strip 49 pixels long centred on (x, y), across
    // a horizontal or a vertical line: the line's thickness where nothing
    // else is drawn near it.
    static int AcrossHorizontal(const QImage& image, QRgb colour, int x, int y)
    {
        int n = 0;
        for (int yy = y - 24; yy <= y + 24; ++yy)
            n += image.pixel(x, yy) == colour;
        return n;
    }
    static int AcrossVertical(const QImage& image, QRgb colour, int x, int y)
    {
        int n = 0;
        for (int xx = x - 24; xx <= x + 24; ++xx)
            n += image.pixel(xx, y) == colour;
        return n;
    }

    ReportInputs inputs;
    SampleSeries series{10};
    FrameRect frame;
};

TEST_P(ReportAtResolution, EveryLineIsAsThickOnPaperAsOnePixelAt300Dpi)
{
    const int dpi = GetParam();
    const int width = dpi / 300;
    const QImage image = Render(dpi);
    const FrameRect& r = frame;
    const ReportFrameGeometry g = ComputeReportFrame(r, inputs.TimeAxis, inputs.PotentialAxis);
    ASSERT_TRUE(g.PotentialZeroY && g.TimeZeroX);
    const int y0 = *g.PotentialZeroY;
    const int x0 = *g.TimeZeroX;
    // Half way between two marks, away from every other line.
    const int xFree = (g.TickXs[1] + g.TickXs[2]) / 2;
    const int yFree = (g.TickYs[1] + g.TickYs[2]) / 2;
    const ReportCurveMapping m = ComputeReportCurveMapping(r, inputs.TimeAxis, inputs.PotentialAxis);

    EXPECT_EQ(AcrossVertical(image, kBlack, r.Left, yFree), width) << "left edge";
    EXPECT_EQ(AcrossVertical(image, kBlack, r.Right - 1, yFree), width) << "right edge";
    EXPECT_EQ(AcrossHorizontal(image, kBlack, xFree, r.Top), width) << "top edge";
    EXPECT_EQ(AcrossHorizontal(image, kBlack, xFree, r.Bottom - 1), width) << "bottom edge";
    EXPECT_EQ(AcrossHorizontal(image, kBlack, xFree, TitleBandBottom(r)), width) << "title line";
    EXPECT_EQ(AcrossHorizontal(image, kBlack, xFree, g.MiddleY), width) << "middle line";
    EXPECT_EQ(AcrossHorizontal(image, kBlack, xFree, y0), width) << "potential zero line";
    EXPECT_EQ(AcrossVertical(image, kBlack, x0, yFree), width) << "time zero line";
    // Marks across the zero lines, off the lines themselves, and one on the
    // left edge beyond the edge's own line.
    EXPECT_EQ(AcrossVertical(image, kBlack, g.TickXs[1], y0 - g.TickY + width), width)
        << "mark on the potential zero line";
    EXPECT_EQ(AcrossHorizontal(image, kBlack, x0 - g.TickX + width, g.TickYs[1]), width)
        << "mark on the time zero line";
    EXPECT_EQ(AcrossHorizontal(image, kBlack, r.Left + g.TickX - 1, g.TickYs[1]), width)
        << "mark on the left edge";
    EXPECT_EQ(AcrossHorizontal(image, kLine, xFree, m.Y(0.5)), width) << "curve";
}

INSTANTIATE_TEST_SUITE_P(Dpi, ReportAtResolution, ::testing::Values(300, 600, 1200),
                         [](const auto& info) { return std::to_string(info.param) + "dpi"; });

}  // namespace
