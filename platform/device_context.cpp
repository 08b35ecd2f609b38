#include "platform/device_context.h"

#include "platform/image_lines.h"
#include "platform/text_conversion.h"

#include <QFontMetrics>
#include <QImage>
#include <QPen>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

Qt::PenStyle QtPenStyle(int style)
{
    switch (style) {
    case PS_DASH: return Qt::DashLine;
    case PS_DOT: return Qt::DotLine;
    case PS_DASHDOT: return Qt::DashDotLine;
    case PS_DASHDOTDOT: return Qt::DashDotDotLine;
    case PS_NULL: return Qt::NoPen;
    default: return Qt::SolidLine;  // PS_SOLID, PS_INSIDEFRAME and unknown styles
    }
}

// `cosmetic`: the width counts in pixels of the device whatever the scale;
// otherwise in the painter's units, as on a page.
QPen QtPen(const Pen& pen, bool cosmetic)
{
    QPen qpen(pen.colour);
    qpen.setStyle(QtPenStyle(pen.style));
    qpen.setCosmetic(cosmetic);
    qpen.setWidth(std::max(1, pen.width));
    // Flat caps leave out a line's last pixel, so joined segments and
    // crossing lines never cover a pixel twice by accident.
    qpen.setCapStyle(Qt::FlatCap);
    qpen.setJoinStyle(Qt::MiterJoin);
    return qpen;
}

QPainter::CompositionMode CompositionFor(int rop)
{
    return rop == R2_NOT ? QPainter::RasterOp_NotDestination
                         : QPainter::CompositionMode_SourceOver;
}

QRect ToQRect(const GdiRect& r)
{
    return QRect(r.left, r.top, std::max(0, r.right - r.left), std::max(0, r.bottom - r.top));
}

}  // namespace

DeviceContext::DeviceContext(PaintSurface& surface)
    : surface_(surface), font_(surface.DefaultFont())
{
}

DeviceContext::~DeviceContext()
{
    Flush();
    surface_.Forget(this);
}

Pen DeviceContext::SelectPen(const Pen& pen)
{
    Flush();
    Pen old = pen_;
    pen_ = pen;
    stateChanged_ = true;
    return old;
}

Brush DeviceContext::SelectBrush(const Brush& brush)
{
    Flush();
    Brush old = brush_;
    brush_ = brush;
    stateChanged_ = true;
    return old;
}

int DeviceContext::SetROP2(int mode)
{
    Flush();
    const int old = rop_;
    rop_ = mode;
    stateChanged_ = true;
    return old;
}

QColor DeviceContext::SetBkColor(QColor colour)
{
    Flush();
    QColor old = background_;
    background_ = colour;
    stateChanged_ = true;
    return old;
}

int DeviceContext::SetBkMode(int mode)
{
    Flush();
    const int old = backgroundMode_;
    backgroundMode_ = mode == TRANSPARENT ? TRANSPARENT : OPAQUE;
    stateChanged_ = true;
    return old;
}

QColor DeviceContext::SetTextColor(QColor colour)
{
    Flush();
    QColor old = textColour_;
    textColour_ = colour;
    return old;
}

QFont DeviceContext::SelectFont(const QFont& font)
{
    Flush();
    QFont old = font_;
    font_ = font;
    stateChanged_ = true;
    return old;
}

int DeviceContext::IntersectClipRect(int left, int top, int right, int bottom)
{
    Flush();
    const QRect rect = ToQRect({left, top, right, bottom});
    clip_ = clip_ ? clip_->intersected(rect) : rect;
    stateChanged_ = true;
    return clip_->isEmpty() ? NULLREGION : SIMPLEREGION;
}

QPoint DeviceContext::MoveTo(int x, int y)
{
    const QPoint old = position_;
    position_ = QPoint(x, y);
    return old;
}

void DeviceContext::LineTo(int x, int y)
{
    const QPoint from = position_;
    const QPoint to(x, y);
    position_ = to;
    // A line of no length covers no pixel.
    if (from == to || pen_.style == PS_NULL)
        return;
    if (JoinsLines()) {
        if (!pending_.empty() && pending_.back() == from) {
            // From the arguments, not read back from position_ just written.
            pending_.push_back(to);
        } else {
            Flush();
            if (pending_.capacity() < kPolylineRoom)
                pending_.reserve(kPolylineRoom);
            pending_.push_back(from);
            pending_.push_back(to);
            surface_.HoldPending(this);
        }
        // Shown once drawn, by whatever draws the pending run.
        if (surface_.AreasWanted()) {
            if (const QRect area = LineArea(from, position_); !area.isEmpty())
                surface_.Drawn(area);
        }
        return;
    }
    if (QPainter* painter = Begin()) {
        DrawSegment(*painter, from, position_);
        if (const QRect area = LineArea(from, position_); !area.isEmpty())
            Drawn(area);
    }
}

QRect DeviceContext::LineArea(QPoint from, QPoint to) const
{
    // The pixels between the two points, widened by the pen's width; empty
    // for a line entirely outside the clip. Plain arithmetic: a repaint asks
    // for this for every line of the curve.
    const int reach = std::max(1, pen_.width);
    int left = std::min(from.x(), to.x()) - reach;
    int top = std::min(from.y(), to.y()) - reach;
    int right = std::max(from.x(), to.x()) + reach;
    int bottom = std::max(from.y(), to.y()) + reach;
    if (clip_) {
        left = std::max(left, clip_->left());
        top = std::max(top, clip_->top());
        right = std::min(right, clip_->right());
        bottom = std::min(bottom, clip_->bottom());
        if (left > right || top > bottom)
            return QRect();
    }
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

void DeviceContext::Flush()
{
    if (pending_.empty())
        return;
    std::vector<QPoint> points;
    points.swap(pending_);
    surface_.DropPending(this);
    // The parts it changes were reported as the lines were added.
    if (QPainter* painter = Begin())
        DrawPolyline(*painter, points);
    // The next run reuses the room.
    points.clear();
    if (pending_.empty())
        pending_.swap(points);
}

namespace {

// Whether the painter leaves out the line's first pixel instead of its last:
// it leaves out the end with the greater coordinate along the major axis.
bool RunsBackwards(QPoint from, QPoint to)
{
    const int dx = to.x() - from.x();
    const int dy = to.y() - from.y();
    return std::abs(dx) >= std::abs(dy) ? dx < 0 : dy < 0;
}

// A line of the program's, which leaves out its end point, pieced from the
// painter's lines, which leave out the end with the greater coordinate along
// the major axis whichever way they run: `line(a, b)` draws a painter's line,
// `dot(p)` sets one more pixel (inverts it once more when `inverting`).
template <typename Line, typename Dot>
void PieceLine(QPoint from, QPoint to, bool inverting, Line&& line, Dot&& dot)
{
    const int dx = to.x() - from.x();
    const int dy = to.y() - from.y();
    if (!RunsBackwards(from, to)) {
        line(from, to);
    } else if (dx == 0 || dy == 0) {
        // Straight lines are drawn the other way round, one pixel on.
        const QPoint step(dx > 0 ? 1 : (dx < 0 ? -1 : 0), dy > 0 ? 1 : (dy < 0 ? -1 : 0));
        line(to - step, from - step);
    } else {
        // A slanted line backwards: the painter sets its end point and not
        // its first one. The first is set as well; inverting, the end point
        // is inverted back. In copy mode it keeps the pen's colour, which the
        // next segment of a polyline paints anyway. Drawn with the painter's
        // own ends, it sets the pixels that the same line inside a joined
        // polyline sets.
        line(from, to);
        dot(from);
        if (inverting)
            dot(to);
    }
}

// The pixels of the image a painter draws on, when its one-pixel lines may
// be set there directly with the same result: a 32-bit image of its own,
// drawn on without a transform, opacity or antialiasing, in an opaque
// colour over what is there.
struct DirectImage {
    ImagePixels pixels;
    int width = 0;
    int height = 0;
};

std::optional<DirectImage> DirectImageOf(QPainter& painter, const std::optional<QRect>& clip)
{
    QPaintDevice* device = painter.device();
    if (!device || device->devType() != QInternal::Image)
        return std::nullopt;
    QImage& image = *static_cast<QImage*>(device);
    // Larger images would overflow the painter's fixed-point steps.
    constexpr int kLargest = 16384;
    const QImage::Format format = image.format();
    if ((format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied) ||
        !image.isDetached() || image.width() > kLargest || image.height() > kLargest ||
        painter.deviceTransform().type() != QTransform::TxNone || painter.opacity() != 1.0 ||
        painter.testRenderHint(QPainter::Antialiasing) ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver ||
        painter.pen().color().alpha() != 255 || painter.pen().brush().style() != Qt::SolidPattern)
        return std::nullopt;
    const QRect limits = clip ? clip->intersected(image.rect()) : image.rect();
    DirectImage direct;
    direct.pixels = ImagePixels{reinterpret_cast<std::uint32_t*>(image.bits()),
                                image.bytesPerLine() / 4,
                                limits.left(),
                                limits.top(),
                                limits.right(),
                                limits.bottom()};
    direct.width = image.width();
    direct.height = image.height();
    return direct;
}

bool Inside(QPoint p, int width, int height)
{
    return unsigned(p.x()) < unsigned(width) && unsigned(p.y()) < unsigned(height);
}

}  // namespace

void DeviceContext::DrawPolyline(QPainter& painter, const std::vector<QPoint>& points)
{
    const std::size_t n = points.size();
    if (surface_.KeepsLines()) {
        painter.drawPolyline(points.data(), int(n));
        return;
    }
    if (const std::optional<DirectImage> direct = DirectImageOf(painter, clip_)) {
        // Each line set as a line of its own, as it is drawn alone; a line
        // from or to a point off the image (which the painter clips in
        // floating point) goes through the painter.
        const ImagePixels& pixels = direct->pixels;
        const std::uint32_t colour = painter.pen().color().rgba();
        const auto line = [&](QPoint a, QPoint b) {
            SetPainterLine(pixels, a.x(), a.y(), b.x(), b.y(), colour);
        };
        const auto dot = [&](QPoint p) {
            if (p.x() >= pixels.left && p.x() <= pixels.right && p.y() >= pixels.top &&
                p.y() <= pixels.bottom)
                pixels.bits[p.y() * pixels.pixelsPerLine + p.x()] = colour;
        };
        const auto inside = [&](QPoint p) { return Inside(p, direct->width, direct->height); };
        for (std::size_t i = 1; i < n; ++i) {
            if (inside(points[i - 1]) && inside(points[i]))
                PieceLine(points[i - 1], points[i], false, line, dot);
            else
                DrawSegment(painter, points[i - 1], points[i]);
        }
        return;
    }
    if (n == 2) {
        DrawSegment(painter, points[0], points[1]);
        return;
    }
    // The painter joins the lines; where it turns it may set the turning
    // pixel itself. The first pixel and the last line keep what a separate
    // line draws: the first pixel always, the last pixel as DrawSegment does.
    painter.drawPolyline(points.data(), int(n - 1));
    if (RunsBackwards(points[0], points[1]))
        painter.fillRect(QRect(points[0], QSize(1, 1)), painter.pen().color());
    DrawSegment(painter, points[n - 2], points[n - 1]);
}

void DeviceContext::DrawSegment(QPainter& painter, QPoint from, QPoint to)
{
    const bool inverting = rop_ == R2_NOT;
    PieceLine(
        from, to, inverting, [&](QPoint a, QPoint b) { painter.drawLine(a, b); },
        [&](QPoint p) {
            painter.fillRect(QRect(p, QSize(1, 1)), inverting ? QColor(Qt::black) : painter.pen().color());
        });
}

void DeviceContext::Rectangle(int left, int top, int right, int bottom)
{
    Flush();
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
    QPainter* painter = Begin();
    if (!painter)
        return;
    const bool framed = pen_.style != PS_NULL;
    if (!brush_.hollow) {
        // Filled and framed separately so that no pixel is painted twice.
        const QRect inside = framed
                                 ? QRect(left + 1, top + 1, right - left - 2, bottom - top - 2)
                                 : QRect(left, top, right - left - 1, bottom - top - 1);
        if (inside.width() > 0 && inside.height() > 0)
            painter->fillRect(inside, brush_.colour);
    }
    if (framed && right - left >= 1 && bottom - top >= 1) {
        painter->setBrush(Qt::NoBrush);
        if (right - left == 1 || bottom - top == 1)
            painter->drawLine(QPoint(left, top), QPoint(right - 1, bottom - 1));
        else
            painter->drawRect(QRect(left, top, right - left - 1, bottom - top - 1));
        stateChanged_ = true;  // the brush on the painter is not ours now
    }
    Drawn(QRect(left, top, right - left, bottom - top));
}

void DeviceContext::InvertRect(const GdiRect& rect)
{
    Flush();
    const QRect area = ToQRect(rect);
    if (area.isEmpty())
        return;
    if (QPainter* painter = Begin()) {
        painter->setCompositionMode(QPainter::RasterOp_NotDestination);
        painter->fillRect(area, Qt::black);
        painter->setCompositionMode(CompositionFor(rop_));
        Drawn(area);
    }
}

int DeviceContext::DrawText(std::string_view text, const GdiRect& box, unsigned flags)
{
    return DrawText(StoredTextToQString(text), box, flags);
}

int DeviceContext::DrawText(const QString& text, const GdiRect& box, unsigned flags)
{
    Flush();
    QPainter* painter = Begin();
    if (!painter)
        return 0;
    const QFontMetrics metrics(font_, painter->device());
    const int lineHeight = metrics.height();

    std::vector<QString> lines;
    if (flags & DT_SINGLELINE) {
        QString line = text;
        line.remove(QLatin1Char('\r'));
        line.replace(QLatin1Char('\n'), QLatin1Char(' '));
        lines.push_back(line);
    } else {
        for (QString line : text.split(QLatin1Char('\n'))) {
            if (line.endsWith(QLatin1Char('\r')))
                line.chop(1);
            lines.push_back(line);
        }
    }

    int top = box.top;
    if (flags & DT_SINGLELINE) {
        if (flags & DT_BOTTOM)
            top = box.bottom - lineHeight;
        else if (flags & DT_VCENTER)
            top = box.top + (box.bottom - box.top - lineHeight) / 2;
    }

    if (!(flags & DT_NOCLIP)) {
        const QRect boxRect = ToQRect(box);
        ApplyClip(*painter, clip_ ? clip_->intersected(boxRect) : boxRect);
    }
    for (const QString& line : lines) {
        const int width = metrics.horizontalAdvance(line);
        int x = box.left;
        if (flags & DT_RIGHT)
            x = box.right - width;
        else if (flags & DT_CENTER)
            x = box.left + (box.right - box.left - width) / 2;
        if (backgroundMode_ == OPAQUE && width > 0)
            painter->fillRect(QRect(x, top, width, lineHeight), background_);
        painter->setPen(textColour_);
        painter->setBackgroundMode(Qt::TransparentMode);
        painter->drawText(QPoint(x, top + metrics.ascent()), line);
        top += lineHeight;
    }
    stateChanged_ = true;  // clip and pen on the painter are not ours now
    Drawn();
    return lineHeight * int(lines.size());
}

void DeviceContext::TextOut(int x, int y, std::string_view text)
{
    TextOut(x, y, StoredTextToQString(text));
}

void DeviceContext::TextOut(int x, int y, const QString& text)
{
    Flush();
    QPainter* painter = Begin();
    if (!painter)
        return;
    const QFontMetrics metrics(font_, painter->device());
    const int width = metrics.horizontalAdvance(text);
    if (backgroundMode_ == OPAQUE && width > 0)
        painter->fillRect(QRect(x, y, width, metrics.height()), background_);
    painter->setPen(textColour_);
    painter->setBackgroundMode(Qt::TransparentMode);
    painter->drawText(QPoint(x, y + metrics.ascent()), text);
    stateChanged_ = true;
    Drawn();
}

QPainter* DeviceContext::Begin()
{
    bool stateLost = false;
    QPainter* painter = surface_.PainterFor(this, stateLost);
    if (painter && (stateLost || stateChanged_)) {
        ApplyState(*painter);
        stateChanged_ = false;
    }
    return painter;
}

void DeviceContext::ApplyState(QPainter& painter)
{
    // On pixels (an image, the window) widths are device pixels; on a page
    // (a printer, its preview, a PDF or SVG drawing) they are units of the
    // page, so that a preview or a scaled drawing shows them to scale.
    const int device = painter.device()->devType();
    painter.setPen(QtPen(pen_, device == QInternal::Image || device == QInternal::Pixmap ||
                                   device == QInternal::Widget));
    painter.setBrush(brush_.hollow ? QBrush(Qt::NoBrush) : QBrush(brush_.colour));
    painter.setCompositionMode(CompositionFor(rop_));
    painter.setBackground(background_);
    // Opaque fills the gaps of dashed and dotted lines with the background.
    painter.setBackgroundMode(backgroundMode_ == OPAQUE ? Qt::OpaqueMode : Qt::TransparentMode);
    painter.setFont(font_);
    ApplyClip(painter, clip_);
}

void DeviceContext::ApplyClip(QPainter& painter, const std::optional<QRect>& clip)
{
    if (clip)
        painter.setClipRect(*clip);  // an empty rectangle clips everything
    else
        painter.setClipping(false);
}

void DeviceContext::Drawn(const QRect& area)
{
    surface_.Drawn(area);
}
