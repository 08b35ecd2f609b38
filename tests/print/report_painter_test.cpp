// The report drawn on an image at printer resolution: frame, zero line and
// marks in black, the curve inside the graph area in the line colour, the
// texts in the text colour and nothing outside the frame.

#include "print/report_painter.h"
#include "testsupport/axis_literals.h"

#include <QFontMetrics>
#include <QImage>
#include <gtest/gtest.h>

namespace {

const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kLine = qRgb(255, 0, 0);
const QRgb kText = qRgb(0, 0, 255);

// The default page (16 x 24 cm at 2 and 1 cm) at 300 dpi: frame
// (236, 118) .. (2126, 2953), title band to 354, graph area from 1535.
constexpr int kLeft = 236, kTop = 118, kRight = 2126, kBottom = 2953, kMiddle = 1535;

class Report : public ::testing::Test {
protected:
    Report()
    {
        inputs.Page = DefaultPageSettings();
        inputs.Page.TextColor = Colour::Rgb(0, 0, 255);
        inputs.Page.PrintLineColor = Colour::Rgb(255, 0, 0);
        inputs.TimeAxis = Axis(0, 100);
        inputs.PotentialAxis = Axis(-1, 1);
        inputs.Document.Header = DefaultHeader();
        inputs.Document.Header.NameText.SetText("Cu in NaCl");
        // A line from the bottom left corner to the top right of the graph
        // area, then out beyond the end of the time axis.
        series.Append({R6(0), R6(-1)});
        series.Append({R6(100), R6(1)});
        series.Append({R6(200), R6(1)});
    }

    QImage Render(bool selectionOnly = false)
    {
        QImage image(2300, 3050, QImage::Format_RGB32);
        image.setDotsPerMeterX(11811);  // 300 dpi
        image.setDotsPerMeterY(11811);
        image.fill(Qt::white);
        {
            ImageSurface surface(image);
            DeviceContext dc(surface);
            frame = PaintReport(dc, inputs, series, selectionOnly);
        }
        return image;
    }

    // The pixels of `colour` inside `area`, and all of them in the image.
    static int Count(const QImage& image, QRgb colour, QRect area)
    {
        int n = 0;
        area = area.intersected(image.rect());
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += image.pixel(x, y) == colour;
        return n;
    }
    static int Count(const QImage& image, QRgb colour) { return Count(image, colour, image.rect()); }

    ReportInputs inputs;
    SampleSeries series{100};
    FrameRect frame;
};

TEST_F(Report, FrameTitleAndMiddleLinesAreBlackOnThePrinterGrid)
{
    const QImage image = Render();
    EXPECT_EQ(frame, (FrameRect{kLeft, kTop, kRight, kBottom}));
    // The rectangle covers Left .. Right - 1 and Top .. Bottom - 1.
    for (int y : {kTop, kTop + 500, kBottom - 2}) {
        EXPECT_EQ(image.pixel(kLeft, y), kBlack) << y;
        EXPECT_EQ(image.pixel(kRight - 1, y), kBlack) << y;
        EXPECT_EQ(image.pixel(kRight, y), qRgb(255, 255, 255)) << y;
    }
    for (int y : {kTop, kTop + 236, kMiddle, kBottom - 1}) {
        EXPECT_EQ(image.pixel(kLeft + 1000, y), kBlack) << y;
        EXPECT_EQ(image.pixel(kLeft + 1000, y + 1), qRgb(255, 255, 255)) << y;
    }
    // Outside it only the first pixels of what is drawn inwards from the
    // right edge and the bottom: ten marks each, and the middle line.
    EXPECT_EQ(Count(image, kBlack, QRect(0, 0, image.width(), kTop)), 0);
    EXPECT_EQ(Count(image, kBlack, QRect(0, 0, kLeft, image.height())), 0);
    EXPECT_EQ(Count(image, kBlack, QRect(0, kBottom, image.width(), 1)), 10);
    EXPECT_EQ(Count(image, kBlack, QRect(kRight, 0, 1, image.height())), 11);
    EXPECT_EQ(image.pixel(kRight, kMiddle), kBlack);
    EXPECT_EQ(Count(image, kBlack, QRect(0, kBottom + 1, image.width(), 50)), 0);
    EXPECT_EQ(Count(image, kBlack, QRect(kRight + 1, 0, 50, image.height())), 0);
}

TEST_F(Report, APotentialAxisAcrossZeroDrawsTheZeroLineWithMarksAcrossIt)
{
    const QImage image = Render();
    const int y0 = 2244;
    EXPECT_EQ(image.pixel(kLeft + 50, y0), kBlack);
    // A mark across the zero line at x = Right - 189, 11 pixels each way.
    const int x = kRight - 189;
    EXPECT_EQ(Count(image, kBlack, QRect(x, y0 - 11, 1, 23)), 22);
    EXPECT_EQ(image.pixel(x + 1, y0 - 5), qRgb(255, 255, 255));
    // Its neighbours on the top and bottom of the graph area.
    EXPECT_EQ(Count(image, kBlack, QRect(x, kMiddle + 1, 1, 10)), 10);
    EXPECT_EQ(Count(image, kBlack, QRect(x, kBottom - 10, 1, 11)), 11);
    // Left-edge marks line up with the zero line, one of them on it.
    EXPECT_EQ(Count(image, kBlack, QRect(kLeft + 1, 2385, 10, 1)), 10);
    // No time zero line for 0 .. 100 s: the column just right of the left
    // edge holds only marks, not a line through the graph area.
    EXPECT_LT(Count(image, kBlack, QRect(kLeft + 1, kMiddle + 1, 1, kBottom - kMiddle - 2)), 20);
}

TEST_F(Report, TheCurveIsDrawnInItsColourInsideTheGraphAreaOnly)
{
    const QImage image = Render();
    const int inside = Count(image, kLine, QRect(kLeft, kMiddle, kRight - kLeft, kBottom - kMiddle));
    EXPECT_GT(inside, 1800);
    EXPECT_EQ(Count(image, kLine), inside);  // the part beyond 100 s is clipped
    // It starts at the bottom left corner and rises across the area.
    EXPECT_EQ(Count(image, kLine, QRect(kLeft, kBottom - 20, 30, 20)) > 0, true);
    EXPECT_EQ(Count(image, kLine, QRect(1181 - 3, 2244 - 3, 7, 7)) > 0, true);
}

TEST_F(Report, TitleAndTextLinesAreInTheTextColourAndCutAtTheFrame)
{
    inputs.Document.Header.OperatorText.SetText(std::string(63, 'W'));
    const QImage image = Render();
    // The title, centred in its band.
    const QRect band(kLeft, kTop + 1, kRight - kLeft, 235);
    EXPECT_GT(Count(image, kText, band.adjusted(0, 0, -(kRight - kLeft) / 2, 0)), 0);
    EXPECT_GT(Count(image, kText, band.adjusted((kRight - kLeft) / 2, 0, 0, 0)), 0);
    EXPECT_EQ(Count(image, kText, QRect(kLeft, kTop, 600, 236)), 0);

    // Line 3 (the name) has text from the left of the block; line 6 (an
    // empty note line) has none.
    const FrameRect r{kLeft, kTop, kRight, kBottom};
    auto lineArea = [&](int i) {
        return QRect(kLeft, ReportLineTop(r, i), kRight - kLeft, ReportLineTop(r, i + 1) - ReportLineTop(r, i));
    };
    EXPECT_GT(Count(image, kText, lineArea(3)), 0);
    EXPECT_GT(Count(image, kText, QRect(ReportTextLeft(r), ReportLineTop(r, 3), 40, 67)), 0);
    EXPECT_EQ(Count(image, kText, QRect(kLeft, ReportLineTop(r, 3), ReportTextLeft(r) - kLeft, 67)), 0);
    EXPECT_EQ(Count(image, kText, lineArea(6)), 0);
    for (int i : {0, 1, 2, 11, 12, 13, 14})
        EXPECT_GT(Count(image, kText, lineArea(i)), 0) << i;

    // The operator line runs past the frame and is cut at its right edge.
    EXPECT_GT(Count(image, kText, QRect(kRight - 200, ReportLineTop(r, 4), 200, 67)), 0);
    EXPECT_EQ(Count(image, kText, QRect(kRight, 0, 200, image.height())), 0);
}

TEST_F(Report, TheFontIsScaledToThePrinter)
{
    // Height 12 becomes a cell of 36 pixels at 300 dpi, internal leading
    // included.
    QImage page(10, 10, QImage::Format_RGB32);
    page.setDotsPerMeterX(11811);
    page.setDotsPerMeterY(11811);
    EXPECT_EQ(QFontMetrics(ReportFont(DefaultPrintFont(), 300), &page).height(), 36);
    EXPECT_EQ(ReportFont(DefaultPrintFont(), 300).family(), "Times New Roman");

    // Twice the stored height gives a title about twice as tall (counting
    // its smoothed edges too: a small title has few pixels of the full colour).
    auto titleRows = [this](std::int16_t height) {
        inputs.Page.PrintFont.Height = height;
        const QImage image = Render();
        const QRect inside(kLeft + 1, 0, kRight - kLeft - 2, 1);
        int top = -1, bottom = -1;
        for (int y = kTop + 1; y < kTop + 236; ++y)
            if (Count(image, qRgb(255, 255, 255), inside.translated(0, y)) < inside.width()) {
                if (top < 0)
                    top = y;
                bottom = y;
            }
        return bottom - top + 1;
    };
    const int small = titleRows(8);
    const int large = titleRows(16);
    EXPECT_GT(small, 10);
    EXPECT_NEAR(double(large) / small, 2.0, 0.35);
}

TEST_F(Report, TheSelectionAloneIsTheCurveWithoutFrameOrText)
{
    const QImage image = Render(true);
    EXPECT_EQ(Count(image, kBlack), 0);
    EXPECT_EQ(Count(image, kText), 0);
    const int inside = Count(image, kLine, QRect(kLeft, kMiddle, kRight - kLeft, kBottom - kMiddle));
    EXPECT_GT(inside, 1800);
    EXPECT_EQ(Count(image, kLine), inside);
}

}  // namespace
