// The report at different printer resolutions: its lines keep the thickness
// they have at 300 dpi, and the print font's stored height is a cell height
// when positive and a character height when negative, measured with real
// installed fonts.

#include "print/font_conversion.h"
#include "print/report_painter.h"
#include "testsupport/axis_literals.h"

#include <QFontInfo>
#include <QFontMetrics>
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

FontDescription Described(const char* face, std::int16_t height)
{
    FontDescription description = DefaultPrintFont();
    description.FaceName.SetText(face);
    description.Height = height;
    return description;
}

int CellHeight(const QFont& font)
{
    return QFontMetrics(font).height();
}

// A positive height is met by the largest pixel size whose cell is no
// taller; the cell then lies within a pixel of it (the metrics round, so not
// every cell height exists).
TEST(PrintFontHeight, APositiveHeightIsTheCellHeight)
{
    for (const char* face : {"Liberation Serif", "DejaVu Sans"}) {
        for (std::int16_t height : {9, 12, 24, 36, 48, 100, 144, 300}) {
            const QFont font = FontFromDescription(Described(face, height));
            ASSERT_EQ(QFontInfo(font).family(), face);
            const int cell = CellHeight(font);
            EXPECT_LE(cell, height) << face << " " << height;
            EXPECT_GE(cell, height - 1) << face << " " << height;
            QFont larger = font;
            larger.setPixelSize(font.pixelSize() + 1);
            EXPECT_GT(CellHeight(larger), height) << face << " " << height;
        }
    }
    // The default height at 300 dpi: a cell of 36 pixels exists in the
    // stand-in for Times New Roman and is met exactly, about a tenth less
    // than a pixel size of 36.
    const QFont serif = FontFromDescription(Described("Liberation Serif", 36));
    EXPECT_EQ(CellHeight(serif), 36);
    EXPECT_LT(serif.pixelSize(), 34);

    // Bold and italic faces are measured as they are.
    FontDescription styled = Described("DejaVu Sans", 60);
    styled.Weight = 700;
    styled.Italic = 1;
    const QFont boldItalic = FontFromDescription(styled);
    EXPECT_TRUE(boldItalic.bold());
    EXPECT_LE(CellHeight(boldItalic), 60);
    EXPECT_GE(CellHeight(boldItalic), 59);
}

TEST(PrintFontHeight, ANegativeHeightIsTheCharacterHeight)
{
    for (const char* face : {"Liberation Serif", "DejaVu Sans"}) {
        const QFont font = FontFromDescription(Described(face, -36));
        EXPECT_EQ(font.pixelSize(), 36) << face;
        // The cell adds the internal leading.
        EXPECT_GT(CellHeight(font), 36) << face;
    }
}

TEST(PrintFontHeight, OnThePrinterTheHeightCountsInHundredthsOfAnInch)
{
    const QImage page = PageImage(10, 10, 1200);
    FontDescription printFont = DefaultPrintFont();  // height 12
    const QFont cell = ReportFont(printFont, 1200);
    EXPECT_LE(QFontMetrics(cell, &page).height(), 144);
    EXPECT_GE(QFontMetrics(cell, &page).height(), 143);

    printFont.Height = -12;
    EXPECT_EQ(ReportFont(printFont, 1200).pixelSize(), 144);
}

}  // namespace
