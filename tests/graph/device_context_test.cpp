// Drawing through a device context on a plain image: pixels of lines,
// rectangles, inversion, clipping and text, and two contexts sharing one
// surface.

#include "platform/device_context.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace {

const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kBlue = qRgb(0, 0, 255);

using Pixels = std::set<std::pair<int, int>>;

// The pixels of `image` that are not `background`.
Pixels Marked(const QImage& image, QRgb background = kWhite)
{
    Pixels marked;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background)
                marked.insert({x, y});
    return marked;
}

QImage White(int width = 40, int height = 30)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// A cross as the mouse tools draw it: two lines of 20 pixels through (mx, my).
void Cross(DeviceContext& dc, int mx, int my)
{
    dc.MoveTo(mx - 10, my);
    dc.LineTo(mx + 10, my);
    dc.MoveTo(mx, my + 10);
    dc.LineTo(mx, my - 10);
}

TEST(DeviceContext, LinesLeaveOutTheirLastPixel)
{
    QImage image = White();
    {
        ImageSurface surface(image);
        DeviceContext dc(surface);
        dc.MoveTo(2, 3);
        dc.LineTo(7, 3);
        dc.LineTo(7, 6);
        dc.MoveTo(20, 20);
        dc.LineTo(20, 20);  // no length, no pixel
        EXPECT_EQ(dc.CurrentPosition(), QPoint(20, 20));
    }
    EXPECT_EQ(Marked(image), (Pixels{{2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}, {7, 3}, {7, 4}, {7, 5}}));
}

TEST(DeviceContext, LinesInEveryDirectionLeaveOutTheirEndPoint)
{
    // A closed outline under R2_NOT: a pixel drawn by two of its sides would
    // be inverted back. Each side runs another way, the slanted ones too.
    QImage image = White();
    {
        ImageSurface surface(image);
        DeviceContext dc(surface);
        dc.SetROP2(R2_NOT);
        dc.MoveTo(5, 5);
        dc.LineTo(15, 5);   // right
        dc.LineTo(15, 12);  // down
        dc.LineTo(5, 12);   // left
        dc.LineTo(5, 5);    // up
        dc.MoveTo(30, 20);
        dc.LineTo(22, 16);  // slanted, up and to the left
        dc.LineTo(30, 20);  // and back
    }
    Pixels outline;
    for (int x = 5; x <= 15; ++x) {
        outline.insert({x, 5});
        outline.insert({x, 12});
    }
    for (int y = 5; y <= 12; ++y) {
        outline.insert({5, y});
        outline.insert({15, y});
    }
    Pixels marked = Marked(image);
    Pixels slanted;
    for (auto it = marked.begin(); it != marked.end();)
        if (it->first >= 20) {
            slanted.insert(*it);
            it = marked.erase(it);
        } else {
            ++it;
        }
    EXPECT_EQ(marked, outline);
    // There and back covers the same pixels twice, except the two ends,
    // each of which one of the lines leaves out.
    EXPECT_EQ(slanted, (Pixels{{30, 20}, {22, 16}}));
}

TEST(DeviceContext, ACrossDrawnTwiceWithInversionRestoresEveryPixel)
{
    // A picture with many colours, so any pixel touched an odd number of
    // times would show.
    QImage image(60, 50, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 4, y * 5, (x * y) % 256));
    const QImage before = image.copy();
    QImage once;
    {
        ImageSurface surface(image);
        DeviceContext dc(surface);
        dc.SetROP2(R2_NOT);
        dc.SelectPen(CreatePen(PS_SOLID, 1, Qt::red));  // the colour does not matter
        Cross(dc, 30, 25);
        surface.EndPainting();
        once = image.copy();
        Cross(dc, 30, 25);
    }
    EXPECT_EQ(image, before);

    // Once drawn, exactly the cross is inverted: its centre is covered by both
    // lines and so keeps its colour, and the ends at +10 are left out.
    Pixels changed;
    for (int y = 0; y < once.height(); ++y)
        for (int x = 0; x < once.width(); ++x)
            if (once.pixel(x, y) != before.pixel(x, y)) {
                EXPECT_EQ(once.pixel(x, y) & 0xffffff, ~before.pixel(x, y) & 0xffffff);
                changed.insert({x, y});
            }
    Pixels expected;
    for (int d = -10; d < 10; ++d)
        if (d != 0)
            expected.insert({30 + d, 25});
    for (int d = 10; d > -10; --d)
        if (d != 0)
            expected.insert({30, 25 + d});
    EXPECT_EQ(changed, expected);
}

TEST(DeviceContext, RectangleFillsInsideItsFrameAndInvertRectInvertsItsArea)
{
    QImage image = White();
    {
        ImageSurface surface(image);
        DeviceContext dc(surface);
        dc.SelectPen(CreatePen(PS_SOLID, 1, Qt::black));
        dc.SelectBrush(CreateSolidBrush(Qt::red));
        dc.Rectangle(2, 2, 8, 6);
        dc.SelectPen(CreatePen(PS_NULL, 1, Qt::black));
        dc.Rectangle(20, 2, 24, 5);  // without a frame one pixel smaller
        dc.InvertRect({30, 10, 33, 12});
    }
    for (int x = 2; x <= 7; ++x) {
        EXPECT_EQ(image.pixel(x, 2), kBlack);
        EXPECT_EQ(image.pixel(x, 5), kBlack);
    }
    for (int y = 2; y <= 5; ++y) {
        EXPECT_EQ(image.pixel(2, y), kBlack);
        EXPECT_EQ(image.pixel(7, y), kBlack);
    }
    for (int x = 3; x <= 6; ++x)
        for (int y = 3; y <= 4; ++y)
            EXPECT_EQ(image.pixel(x, y), kRed);
    EXPECT_EQ(image.pixel(8, 3), kWhite);
    EXPECT_EQ(image.pixel(4, 6), kWhite);

    Pixels filled, inverted;
    for (const auto& [x, y] : Marked(image))
        if (x >= 20 && x < 30)
            filled.insert({x, y});
        else if (x >= 30)
            inverted.insert({x, y});
    EXPECT_EQ(filled, (Pixels{{20, 2}, {21, 2}, {22, 2}, {20, 3}, {21, 3}, {22, 3}}));
    EXPECT_EQ(inverted, (Pixels{{30, 10}, {31, 10}, {32, 10}, {30, 11}, {31, 11}, {32, 11}}));
    EXPECT_EQ(image.pixel(31, 11), kBlack);
}

TEST(DeviceContext, ClipRectanglesIntersectAndAnEmptyClipDrawsNothing)
{
    QImage image = White();
    {
        ImageSurface surface(image);
        DeviceContext dc(surface);
        EXPECT_EQ(dc.IntersectClipRect(5, 5, 20, 20), SIMPLEREGION);
        EXPECT_EQ(dc.IntersectClipRect(10, 0, 40, 12), SIMPLEREGION);
        dc.SelectBrush(CreateSolidBrush(Qt::black));
        dc.Rectangle(0, 0, 40, 30);
    }
    Pixels expected;
    for (int y = 5; y < 12; ++y)
        for (int x = 10; x < 20; ++x)
            expected.insert({x, y});
    EXPECT_EQ(Marked(image), expected);

    QImage untouched = White();
    {
        ImageSurface surface(untouched);
        DeviceContext dc(surface);
        dc.IntersectClipRect(5, 5, 10, 10);
        EXPECT_EQ(dc.IntersectClipRect(20, 20, 30, 30), NULLREGION);
        dc.MoveTo(0, 0);
        dc.LineTo(40, 30);
        dc.InvertRect({0, 0, 40, 30});
        dc.TextOut(0, 0, "text");
    }
    EXPECT_TRUE(Marked(untouched).empty());
}

TEST(DeviceContext, DashedAndDottedLinesShowTheBackgroundInTheirGaps)
{
    QImage image(60, 4, QImage::Format_RGB32);
    image.fill(Qt::green);
    {
        ImageSurface surface(image);
        DeviceContext dc(surface);
        dc.SetBkColor(Qt::blue);
        dc.SelectPen(CreatePen(PS_DOT, 1, Qt::red));
        dc.MoveTo(0, 1);
        dc.LineTo(60, 1);
        dc.SetBkMode(TRANSPARENT);
        dc.SelectPen(CreatePen(PS_DASH, 1, Qt::red));
        dc.MoveTo(0, 2);
        dc.LineTo(60, 2);
    }
    std::set<QRgb> opaqueRow, transparentRow;
    for (int x = 0; x < 60; ++x) {
        opaqueRow.insert(image.pixel(x, 1));
        transparentRow.insert(image.pixel(x, 2));
    }
    EXPECT_EQ(opaqueRow, (std::set<QRgb>{kRed, kBlue}));
    EXPECT_EQ(transparentRow, (std::set<QRgb>{kRed, qRgb(0, 255, 0)}));
}

TEST(DeviceContext, ANullPenDrawsNoLine)
{
    QImage image = White();
    {
        ImageSurface surface(image);
        DeviceContext dc(surface);
        dc.SelectPen(CreatePen(PS_NULL, 1, Qt::black));
        dc.MoveTo(0, 5);
        dc.LineTo(40, 5);
    }
    EXPECT_TRUE(Marked(image).empty());
}

// Columns and rows of the pixels that are not white.
QRect Extent(const Pixels& pixels)
{
    QRect extent;
    for (const auto& [x, y] : pixels)
        extent |= QRect(x, y, 1, 1);
    return extent;
}

TEST(DeviceContext, DrawTextAlignsInItsBoxAndIsClippedToIt)
{
    const GdiRect box{20, 10, 180, 40};
    struct Case {
        unsigned flags;
        const char* name;
    };
    const Case cases[] = {{DT_LEFT, "left"}, {DT_RIGHT, "right"}, {DT_CENTER, "centre"},
                          {DT_SINGLELINE | DT_VCENTER | DT_CENTER, "single line, centred"}};
    for (const Case& c : cases) {
        QImage image = White(200, 60);
        int width = 0, height = 0;
        {
            ImageSurface surface(image);
            DeviceContext dc(surface);
            const QFontMetrics metrics(dc.CurrentFont(), &image);
            width = metrics.horizontalAdvance(QStringLiteral("WWW"));
            height = metrics.height();
            dc.SetBkColor(Qt::blue);
            EXPECT_EQ(dc.DrawText("WWW", box, c.flags), height);
        }
        // The opaque background shows the text cell exactly.
        Pixels cell;
        for (const auto& p : Marked(image))
            if (image.pixel(p.first, p.second) == kBlue)
                cell.insert(p);
        const QRect extent = Extent(cell);
        int left = box.left;
        if (c.flags & DT_RIGHT)
            left = box.right - width;
        else if (c.flags & DT_CENTER)
            left = box.left + (box.right - box.left - width) / 2;
        const int top = (c.flags & DT_VCENTER) ? box.top + (box.bottom - box.top - height) / 2 : box.top;
        EXPECT_EQ(extent.left(), left) << c.name;
        EXPECT_EQ(extent.right(), left + width - 1) << c.name;
        EXPECT_EQ(extent.top(), top) << c.name;
        // Text is drawn on the cell.
        EXPECT_GT(Marked(image).size(), cell.size()) << c.name;
    }

    // A text wider than its box stays inside it.
    QImage image = White(200, 60);
    {
        ImageSurface surface(image);
        DeviceContext dc(surface);
        dc.DrawText(std::string(40, 'W'), GdiRect{20, 10, 60, 20}, DT_RIGHT);
    }
    const QRect extent = Extent(Marked(image));
    ASSERT_FALSE(extent.isEmpty());
    EXPECT_GE(extent.left(), 20);
    EXPECT_LE(extent.right(), 59);
    EXPECT_GE(extent.top(), 10);
    EXPECT_LE(extent.bottom(), 19);
}

TEST(DeviceContext, TheSpacesOfAnOpaqueTextCoverWhatWasInTheBox)
{
    const GdiRect box{0, 0, 100, 20};
    const std::string label = std::string(13, ' ') + "1 V";
    auto draw = [&](bool longLabelFirst) {
        QImage image = White(200, 40);
        ImageSurface surface(image);
        DeviceContext dc(surface);
        if (longLabelFirst)
            dc.DrawText("-12345678 mV", box, DT_RIGHT);
        dc.SetBkColor(Qt::blue);
        dc.DrawText(label, box, DT_RIGHT);
        surface.EndPainting();
        return image;
    };
    const QImage over = draw(true);
    const QImage alone = draw(false);
    int cellLeft = box.right;
    while (cellLeft > 0 && alone.pixel(cellLeft - 1, 1) == kBlue)
        --cellLeft;
    ASSERT_LT(cellLeft, 60);  // the spaces reach far to the left
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = cellLeft; x < box.right; ++x)
            ASSERT_EQ(over.pixel(x, y), alone.pixel(x, y)) << x << ", " << y;
}

TEST(DeviceContext, TextOutHasItsTopLeftCornerAtThePoint)
{
    QImage image = White(200, 60);
    {
        ImageSurface surface(image);
        DeviceContext dc(surface);
        dc.SetBkColor(Qt::blue);
        dc.SetTextColor(Qt::red);
        dc.TextOut(30, 12, "Wm");
    }
    const QRect extent = Extent(Marked(image));
    EXPECT_EQ(extent.topLeft(), QPoint(30, 12));
    bool cell = false, text = false;
    for (const auto& [x, y] : Marked(image)) {
        cell = cell || image.pixel(x, y) == kBlue;
        text = text || image.pixel(x, y) != kBlue;
    }
    EXPECT_TRUE(cell);
    EXPECT_TRUE(text);
}

// Stored text reaches the window as 8-bit bytes, as the graph's axis texts do.
TEST(DeviceContext, EightBitTextsAreDrawnAsWindows1252)
{
    const auto drawn = [](auto text, bool boxed) {
        QImage image = White(300, 40);
        {
            ImageSurface surface(image);
            DeviceContext dc(surface);
            if (boxed)
                dc.DrawText(text, GdiRect{0, 0, 300, 40}, DT_SINGLELINE);
            else
                dc.TextOut(5, 5, text);
        }
        return image;
    };
    const std::string_view bytes = "-5 \x96 100 \xB5s \x80\x93\x94";
    for (const bool boxed : {false, true}) {
        SCOPED_TRACE(boxed);
        EXPECT_EQ(drawn(bytes, boxed), drawn(QString("-5 – 100 µs €“”"), boxed));
        EXPECT_NE(drawn(bytes, boxed), drawn(QString::fromLatin1(bytes.data(), qsizetype(bytes.size())), boxed));
    }
}

TEST(DeviceContext, ALongLivedContextKeepsItsStateWhileAnotherDrawsInBetween)
{
    QImage image = White();
    {
        ImageSurface surface(image);
        DeviceContext run(surface);
        run.SelectPen(CreatePen(PS_SOLID, 1, Qt::red));
        run.IntersectClipRect(0, 0, 20, 30);
        run.MoveTo(0, 5);
        run.LineTo(10, 5);
        {
            DeviceContext other(surface);
            other.SelectPen(CreatePen(PS_SOLID, 1, Qt::blue));
            other.MoveTo(0, 20);
            other.LineTo(40, 20);
        }
        run.LineTo(40, 5);  // still red, still clipped at x = 20
        DeviceContext later(surface);
        later.MoveTo(0, 25);
        later.LineTo(40, 25);  // the defaults: black, unclipped
    }
    for (int x = 0; x < 20; ++x)
        EXPECT_EQ(image.pixel(x, 5), kRed) << x;
    for (int x = 20; x < 40; ++x)
        EXPECT_EQ(image.pixel(x, 5), kWhite) << x;
    for (int x = 0; x < 40; ++x) {
        EXPECT_EQ(image.pixel(x, 20), kBlue) << x;
        EXPECT_EQ(image.pixel(x, 25), kBlack) << x;
    }
}

// An image that keeps the parts its drawing calls report.
class RecordingSurface : public ImageSurface {
public:
    using ImageSurface::ImageSurface;
    void Drawn(const QRect& area) override { areas.push_back(area); }
    std::vector<QRect> areas;
};

TEST(DeviceContext, APenDownRunIsDrawnWhenSomethingElseNeedsThePainterAndReportsEachLine)
{
    QImage image = White(200, 60);
    RecordingSurface surface(image);
    DeviceContext dc(surface);
    dc.MoveTo(0, 10);
    for (int x = 2; x <= 100; x += 2)
        dc.LineTo(x, 10 + (x / 2) % 7);
    // Still pending, each line reported with its own small rectangle.
    EXPECT_EQ(image.pixel(0, 10), kWhite);
    ASSERT_EQ(surface.areas.size(), 50u);
    EXPECT_EQ(surface.areas[0], QRect(QPoint(-1, 9), QPoint(3, 12)));
    for (const QRect& area : surface.areas)
        EXPECT_LE(area.width(), 5);
    dc.MoveTo(0, 40);  // a new run: the first one is drawn
    dc.LineTo(10, 40);
    EXPECT_EQ(image.pixel(0, 10), kBlack);
    EXPECT_EQ(image.pixel(0, 40), kWhite);
    dc.LineTo(20, 45);
    dc.SelectPen(CreatePen(PS_SOLID, 1, Qt::red));  // a state change draws it
    EXPECT_EQ(image.pixel(0, 40), kBlack);
    dc.MoveTo(0, 50);
    dc.LineTo(30, 50);
    dc.Rectangle(5, 48, 15, 53);  // another drawing call: the line first, then the box
    EXPECT_EQ(image.pixel(20, 50), kRed);
    EXPECT_EQ(image.pixel(10, 50), kWhite);  // inside the box, over the line

    // A line outside the clip reports nothing.
    const std::size_t reported = surface.areas.size();
    dc.IntersectClipRect(0, 0, 100, 30);
    dc.MoveTo(150, 50);
    dc.LineTo(190, 55);
    EXPECT_EQ(surface.areas.size(), reported);
}

TEST(DeviceContext, LinesUnderInversionOrWithDashedOrWidePensAreDrawnAtOnce)
{
    for (const auto& [rop, pen] : {std::pair{R2_NOT, CreatePen(PS_SOLID, 1, Qt::black)},
                                   std::pair{R2_COPYPEN, CreatePen(PS_DOT, 1, Qt::black)},
                                   std::pair{R2_COPYPEN, CreatePen(PS_SOLID, 2, Qt::black)}}) {
        QImage image = White();
        ImageSurface surface(image);
        DeviceContext dc(surface);
        dc.SetROP2(rop);
        dc.SelectPen(pen);
        dc.MoveTo(5, 5);
        dc.LineTo(15, 5);
        dc.LineTo(15, 15);
        // The first pixel of each line (a dot of a dotted one too).
        EXPECT_EQ(image.pixel(5, 5), kBlack) << rop << " " << pen.style << " " << pen.width;
        EXPECT_EQ(image.pixel(15, 5), kBlack) << rop << " " << pen.style << " " << pen.width;
    }
}

TEST(DeviceContext, APendingRunIsDrawnBeforeAnotherContextAndBeforeTheImageIsRead)
{
    QImage image = White();
    {
        ImageSurface surface(image);
        DeviceContext run(surface);
        run.SelectPen(CreatePen(PS_SOLID, 1, Qt::red));
        run.MoveTo(0, 5);
        run.LineTo(10, 5);
        run.LineTo(20, 5);
        {
            // Drawn over the pending run, so it must come after it.
            DeviceContext other(surface);
            other.SelectBrush(CreateSolidBrush(Qt::blue));
            other.SelectPen(CreatePen(PS_NULL, 1, Qt::black));
            other.Rectangle(5, 0, 9, 10);
        }
        run.LineTo(30, 5);
        run.LineTo(30, 9);
        surface.EndPainting();
        EXPECT_EQ(image.pixel(29, 5), kRed);
        EXPECT_EQ(image.pixel(30, 8), kRed);
    }
    EXPECT_EQ(image.pixel(2, 5), kRed);
    EXPECT_EQ(image.pixel(6, 5), kBlue);
    EXPECT_EQ(image.pixel(15, 5), kRed);
}

// A random walk of `count` lines in every direction and of every slope,
// each point kept within `low`..`high` across and down.
std::vector<QPoint> RandomWalk(std::mt19937& random, int count, QPoint low, QPoint high)
{
    std::uniform_int_distribution<int> step(-9, 9);
    std::vector<QPoint> points{(low + high) / 2};
    for (int i = 0; i < count; ++i) {
        const QPoint next = points.back() + QPoint(step(random), step(random));
        points.push_back(
            QPoint(std::clamp(next.x(), low.x(), high.x()), std::clamp(next.y(), low.y(), high.y())));
    }
    return points;
}

// The walk drawn as one run, or line by line, on an image of `format`.
QImage DrawnWalk(const std::vector<QPoint>& points, QImage::Format format, bool lineByLine,
                 std::optional<QRect> clip = std::nullopt)
{
    QImage image(120, 80, format);
    image.fill(Qt::white);
    ImageSurface surface(image);
    DeviceContext dc(surface);
    if (clip)
        dc.IntersectClipRect(clip->left(), clip->top(), clip->right() + 1, clip->bottom() + 1);
    dc.MoveTo(points[0].x(), points[0].y());
    for (std::size_t i = 1; i < points.size(); ++i) {
        dc.LineTo(points[i].x(), points[i].y());
        if (lineByLine)
            dc.Flush();
    }
    dc.Flush();
    surface.EndPainting();
    return image.convertToFormat(QImage::Format_RGB32);
}

TEST(DeviceContext, AJoinedRunOnAnImageSetsThePixelsOfSeparateLines)
{
    // On a 32-bit image a run's lines are set straight into the pixels; the
    // painter draws the other format's lines one at a time. The walks also
    // leave the image, where those lines go through the painter, and some
    // are clipped.
    std::mt19937 random(23);
    for (int walk = 0; walk < 40; ++walk) {
        const bool offImage = walk % 2;
        const std::vector<QPoint> points = offImage
                                               ? RandomWalk(random, 60, QPoint(-15, -15), QPoint(134, 94))
                                               : RandomWalk(random, 60, QPoint(0, 0), QPoint(119, 79));
        const std::optional<QRect> clip =
            walk % 4 >= 2 ? std::optional<QRect>(QRect(20, 10, 80, 55)) : std::nullopt;
        const QImage painted = DrawnWalk(points, QImage::Format_ARGB32, true, clip);
        for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
            for (const bool lineByLine : {false, true}) {
                const QImage set = DrawnWalk(points, format, lineByLine, clip);
                int differing = 0;
                for (int y = 0; y < set.height(); ++y)
                    for (int x = 0; x < set.width(); ++x)
                        differing += set.pixel(x, y) != painted.pixel(x, y);
                EXPECT_EQ(differing, 0)
                    << "walk " << walk << " format " << format << " line by line " << lineByLine;
            }
        }
    }
}

TEST(DeviceContext, ARunOnAnImageWithAPixelRatioLandsAtItsDevicePixels)
{
    // Logical pixels are two device pixels here: the painter's transform
    // places the lines, which are one device pixel wide.
    QImage image(80, 60, QImage::Format_RGB32);
    image.setDevicePixelRatio(2);
    image.fill(Qt::white);
    {
        ImageSurface surface(image);
        DeviceContext dc(surface);
        dc.MoveTo(5, 5);
        dc.LineTo(15, 5);
        dc.LineTo(15, 10);
    }
    image.setDevicePixelRatio(1);
    const Pixels marked = Marked(image);
    ASSERT_FALSE(marked.empty());
    for (const auto& [x, y] : marked) {
        EXPECT_TRUE(x >= 10 && x <= 30 && y >= 10 && y <= 20) << x << "," << y;
    }
    EXPECT_TRUE(marked.count({10, 10}) && marked.count({29, 10}) && marked.count({30, 19}));
}

TEST(DeviceContext, AJoinedRunThroughThePainterSetsTheSamePixelsAsSeparateLinesButSinglePixelsNearTurns)
{
    // Where lines cannot be set straight into the pixels (here an image of
    // another format), the painter draws the run as one polyline. Where a
    // run turns back, the painter may set a turning pixel and round a pixel
    // of the next line the other way: single pixels next to the same curve,
    // never a gap, a spur or another first or last point.
    std::mt19937 random(19);
    int differing = 0;
    int turns = 0;
    for (int walk = 0; walk < 40; ++walk) {
        const std::vector<QPoint> points = RandomWalk(random, 30, QPoint(0, 0), QPoint(119, 79));
        const QImage joined = DrawnWalk(points, QImage::Format_ARGB32, false);
        const QImage separate = DrawnWalk(points, QImage::Format_ARGB32, true);
        const Pixels joinedSet = Marked(joined);
        const Pixels separateSet = Marked(separate);
        const auto near = [](const Pixels& pixels, std::pair<int, int> p) {
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if ((dx || dy) && pixels.count({p.first + dx, p.second + dy}))
                        return true;
            return false;
        };
        for (const auto& [one, other] : {std::pair{&joinedSet, &separateSet},
                                         std::pair{&separateSet, &joinedSet}}) {
            for (const auto& p : *one) {
                if (other->count(p))
                    continue;
                ++differing;
                EXPECT_TRUE(near(*other, p)) << "walk " << walk << " at " << p.first << "," << p.second;
            }
        }
        turns += int(points.size()) - 2;
        for (const QPoint end : {points.front(), points.back()})
            EXPECT_EQ(joined.pixel(end), separate.pixel(end)) << "walk " << walk;
    }
    // Not more than one pixel per turn.
    EXPECT_LE(differing, turns);
    // The painter's polyline is what is checked here.
    EXPECT_GT(differing, 0);
}

TEST(DeviceContext, DrawsOnAPrinterAtItsResolution)
{
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setResolution(300);
    const QString path = directory.filePath(QStringLiteral("page.pdf"));
    printer.setOutputFileName(path);
    {
        PrinterSurface surface(printer);
        ASSERT_TRUE(surface.StartDoc(QStringLiteral("Quorvane")));
        DeviceContext dc(surface);
        EXPECT_EQ(dc.LogPixelsX(), 300);
        EXPECT_EQ(dc.LogPixelsY(), 300);
        dc.Rectangle(236, 118, 2126, 2953);
        dc.DrawText("Quorvane", GdiRect{236, 118, 2126, 300}, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
        surface.EndDoc();
    }
    EXPECT_GT(QFileInfo(path).size(), 0);
}

}  // namespace
