// Lines set straight into image pixels against the painter's own lines with
// the pen a device context uses: every direction and slope of short lines,
// long ones, and clip rectangles cutting through them.

#include "platform/image_lines.h"

#include <QImage>
#include <QPainter>
#include <QPen>
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>

namespace {

constexpr QRgb kWhite = 0xffffffff;
constexpr QRgb kRed = 0xffff0000;

QImage White(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(kWhite);
    return image;
}

void PainterLine(QImage& image, QPoint from, QPoint to, const std::optional<QRect>& clip)
{
    QPainter painter(&image);
    QPen pen(QColor::fromRgb(kRed));
    pen.setCosmetic(true);
    pen.setWidth(1);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    if (clip)
        painter.setClipRect(*clip);
    painter.drawLine(from, to);
}

void DirectLine(QImage& image, QPoint from, QPoint to, const std::optional<QRect>& clip)
{
    const QRect limits = clip ? clip->intersected(image.rect()) : image.rect();
    ImagePixels pixels{reinterpret_cast<std::uint32_t*>(image.bits()), image.bytesPerLine() / 4,
                       limits.left(), limits.top(), limits.right(), limits.bottom()};
    SetPainterLine(pixels, from.x(), from.y(), to.x(), to.y(), kRed);
}

// The first pixel where the two drawings differ, as a message; empty when
// they agree.
std::string Difference(const QImage& expected, const QImage& actual)
{
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            if (expected.pixel(x, y) != actual.pixel(x, y))
                return "at " + std::to_string(x) + "," + std::to_string(y) +
                       (expected.pixel(x, y) == kRed ? " the painter sets it" : " the painter leaves it");
    return {};
}

TEST(ImageLines, EveryShortLineSetsThePaintersPixels)
{
    // Every line from the centre to a point up to 24 pixels away, unclipped
    // and under clips that cut it at the start, the end and the side.
    const QPoint centre(30, 30);
    const std::optional<QRect> clips[] = {std::nullopt, QRect(0, 0, 40, 40), QRect(22, 18, 30, 30),
                                          QRect(33, 0, 28, 61)};
    for (const std::optional<QRect>& clip : clips) {
        for (int dy = -24; dy <= 24; ++dy) {
            for (int dx = -24; dx <= 24; ++dx) {
                if (dx == 0 && dy == 0)
                    continue;  // the painter draws a point; a context draws nothing
                const QPoint to = centre + QPoint(dx, dy);
                QImage expected = White(61, 61);
                QImage actual = White(61, 61);
                PainterLine(expected, centre, to, clip);
                DirectLine(actual, centre, to, clip);
                ASSERT_EQ(Difference(expected, actual), "")
                    << "line to " << dx << "," << dy << (clip ? " clipped" : "");
            }
        }
    }
}

TEST(ImageLines, LongLinesAndLinesAtTheEdgesSetThePaintersPixels)
{
    // Lines of any length across a large image, where the fixed-point slope
    // rounds differently from a short line's, some ending on the edges.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> x(0, 1199);
    std::uniform_int_distribution<int> y(0, 799);
    std::uniform_int_distribution<int> edge(0, 3);
    QImage expected = White(1200, 800);
    QImage actual = White(1200, 800);
    const QRect plot(70, 70, 1110, 705);
    for (int i = 0; i < 300; ++i) {
        QPoint from(x(random), y(random));
        QPoint to(x(random), y(random));
        switch (edge(random)) {
        case 0: from.setX(0); break;
        case 1: to.setY(799); break;
        default: break;
        }
        const std::optional<QRect> clip = i % 2 ? std::optional<QRect>(plot) : std::nullopt;
        PainterLine(expected, from, to, clip);
        DirectLine(actual, from, to, clip);
    }
    EXPECT_EQ(Difference(expected, actual), "");
}

}  // namespace
