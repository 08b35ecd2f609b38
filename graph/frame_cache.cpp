#include "graph/frame_cache.h"

#include "platform/client_area.h"
#include "platform/device_context.h"
#include "platform/paint_surface.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

bool SameSettings(const GraphSettings& a, const GraphSettings& b)
{
    return a.MarkStyle == b.MarkStyle && a.Partitions == b.Partitions && a.LineColor == b.LineColor &&
           a.MarkColor == b.MarkColor && a.BackgroundColor == b.BackgroundColor &&
           a.CustomColors == b.CustomColors;
}

bool SameInputs(const GraphFrameInputs& a, const GraphFrameInputs& b)
{
    return a.Rect == b.Rect && a.TimeAxis == b.TimeAxis && a.PotentialAxis == b.PotentialAxis &&
           SameSettings(a.Settings, b.Settings) && a.TimeMinText == b.TimeMinText &&
           a.TimeMaxText == b.TimeMaxText && a.PotentialMinText == b.PotentialMinText &&
           a.PotentialMaxText == b.PotentialMaxText && a.ButtonFace == b.ButtonFace &&
           a.WindowColour == b.WindowColour && a.ToolbarStrip == b.ToolbarStrip;
}

}  // namespace

bool FrameCache::SameKey(const Key& a, const Key& b)
{
    return a.pixels == b.pixels && a.ratio == b.ratio && a.dotsPerMeterX == b.dotsPerMeterX &&
           a.dotsPerMeterY == b.dotsPerMeterY && a.format == b.format && a.font == b.font &&
           SameInputs(a.inputs, b.inputs);
}

GraphScales FrameCache::Draw(ClientArea& client, const GraphFrameInputs& inputs)
{
    // Everything drawn so far goes first; the window shows all of it next.
    QImage& surface = client.SurfaceToChange();
    const QFont font = client.font();
    Key key{surface.size(), surface.devicePixelRatio(), surface.dotsPerMeterX(),
            surface.dotsPerMeterY(), surface.format(), font.toString(), inputs};
    if (!key_ || !SameKey(*key_, key)) {
        // A frame drawn once (after a zoom, a move of a followed run, a
        // resize) is drawn directly: recording costs more than a few
        // drawings. It is recorded when it comes again.
        key_ = std::move(key);
        recorded_ = false;
        recordDue_ = true;
        spans_.clear();
        frame_ = QImage();
    } else if (recordDue_) {
        recordDue_ = false;
        recorded_ = Record(*key_, font);
    }
    if (recorded_) {
        Apply(surface);
        return scales_;
    }
    const std::unique_ptr<DeviceContext> dc = client.GetDC();
    return DrawGraphFrame(*dc, inputs);
}

bool FrameCache::Record(const Key& key, const QFont& font)
{
    spans_.clear();
    frame_ = QImage();
    if (key.pixels.isEmpty() || key.format != QImage::Format_RGB32)
        return false;
    const QRgb black = qRgb(0, 0, 0);
    const QRgb white = qRgb(255, 255, 255);
    QImage onBlack(key.pixels, key.format);
    QImage onWhite(key.pixels, key.format);
    for (QImage* image : {&onBlack, &onWhite}) {
        image->setDevicePixelRatio(key.ratio);
        image->setDotsPerMeterX(key.dotsPerMeterX);
        image->setDotsPerMeterY(key.dotsPerMeterY);
        image->fill(image == &onBlack ? black : white);
        DeviceSurface surface(*image, font);
        DeviceContext dc(surface);
        scales_ = DrawGraphFrame(dc, key.inputs);
    }
    // A run of one colour this long is filled; shorter ones are copied with
    // their neighbours, as a fill per pixel of a dotted line costs more.
    constexpr int kFillLength = 32;
    const int width = key.pixels.width();
    constexpr std::size_t kNone = std::size_t(-1);
    std::size_t fill = kNone;  // the last long fill
    for (int y = 0; y < key.pixels.height(); ++y) {
        const QRgb* b = reinterpret_cast<const QRgb*>(onBlack.constScanLine(y));
        const QRgb* w = reinterpret_cast<const QRgb*>(onWhite.constScanLine(y));
        int x = 0;
        while (x < width) {
            if (b[x] != w[x]) {
                if (b[x] == black && w[x] == white) {
                    ++x;
                    continue;  // not drawn
                }
                spans_.clear();
                return false;  // drawn over by a blend
            }
            int end = x + 1;
            while (end < width && b[end] == b[x] && w[end] == b[end])
                ++end;
            // A short run joins a short span before it into a copy; alone
            // (a dot of the grid between fills) it is a fill of its own.
            if (end - x < kFillLength && !spans_.empty()) {
                Span& last = spans_.back();
                if (last.y == y && last.x + last.length == x &&
                    (!last.fill || last.length < kFillLength)) {
                    last.fill = false;
                    last.length = end - last.x;
                    x = end;
                    continue;
                }
            }
            // A long run that goes on from a fill of its colour past one
            // dot (the grid) widens that fill; the dot, after it, is set
            // over it.
            if (end - x >= kFillLength && fill != kNone && spans_.back().length == 1 &&
                spans_.back().fill && spans_.back().x + 1 == x) {
                Span& wide = spans_[fill];
                if (wide.y == y && wide.colour == b[x] && wide.x + wide.length == x - 1) {
                    wide.length = end - wide.x;
                    x = end;
                    continue;
                }
            }
            if (end - x >= kFillLength)
                fill = spans_.size();
            spans_.push_back({y, x, end - x, true, b[x]});
            x = end;
        }
    }
    frame_ = onBlack;
    return true;
}

void FrameCache::Apply(QImage& surface) const
{
    uchar* bits = surface.bits();
    const qsizetype line = surface.bytesPerLine();
    const uchar* source = frame_.constBits();
    const qsizetype sourceLine = frame_.bytesPerLine();
    for (const Span& span : spans_) {
        QRgb* to = reinterpret_cast<QRgb*>(bits + span.y * line) + span.x;
        if (span.length == 1)
            *to = span.fill ? span.colour : reinterpret_cast<const QRgb*>(source + span.y * sourceLine)[span.x];
        else if (span.fill)
            std::fill_n(to, span.length, span.colour);
        else
            std::memcpy(to, reinterpret_cast<const QRgb*>(source + span.y * sourceLine) + span.x,
                        std::size_t(span.length) * sizeof(QRgb));
    }
}
