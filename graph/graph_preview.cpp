#include "graph/graph_preview.h"

#include "graph/graph_frame.h"
#include "graph/pixel_mapping.h"

#include <QPaintEvent>
#include <QPainter>

#include <cmath>

namespace {

// The partition lines, from the box's left edge and from its top. They run
// from just inside the frame to the frame's far side, which LineTo leaves out.
constexpr int kColumnOffsets[] = {25, 49, 73};
constexpr int kRowOffsets[] = {23, 45, 67};
constexpr int kCurveBase = 45;      // the sine's zero, the middle row
constexpr int kCurveAmplitude = 30;
constexpr int kCurvePoints = 97;    // one point per inner column
constexpr long double kCurveStretch = 15.0L;  // columns per radian

}  // namespace

void DrawGraphPreview(DeviceContext& dc, const GraphSettings& settings, QPoint origin)
{
    const Brush background = CreateSolidBrush(ToQColor(settings.BackgroundColor));
    const Pen curvePen = CreateCurvePen(settings.LineColor);
    const Pen gridPen = CreateGridPen(settings.MarkStyle, settings.MarkColor);
    const int left = origin.x();
    const int top = origin.y();
    const int right = left + kPreviewWidth;
    const int bottom = top + kPreviewHeight;

    // The background colour fills the gaps of dotted and dashed lines.
    dc.SetBkColor(ToQColor(settings.BackgroundColor));
    const Brush oldBrush = dc.SelectBrush(background);
    dc.Rectangle(left, top, right, bottom);  // with the default black pen

    const Pen oldPen = dc.SelectPen(gridPen);
    for (const int dy : kRowOffsets) {
        dc.MoveTo(left + 1, top + dy);
        dc.LineTo(right - 1, top + dy);
    }
    for (const int dx : kColumnOffsets) {
        dc.MoveTo(left + dx, top + 1);
        dc.LineTo(left + dx, bottom - 1);
    }

    dc.SelectPen(curvePen);
    dc.MoveTo(left + 1, top + kCurveBase);
    for (int i = 0; i < kCurvePoints; ++i) {
        const long double rise = kCurveAmplitude * std::sin(i / kCurveStretch);
        dc.LineTo(left + 1 + i, top + kCurveBase - RoundToInt32(rise));
    }

    dc.SelectPen(oldPen);
    dc.SelectBrush(oldBrush);
}

GraphPreview::GraphPreview(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(kPreviewWidth, kPreviewHeight);
    picture_ = QImage(kPreviewWidth, kPreviewHeight, QImage::Format_RGB32);
    picture_.fill(palette().color(QPalette::Window));
}

void GraphPreview::Draw(const GraphSettings& settings)
{
    {
        ImageSurface surface(picture_);
        DeviceContext dc(surface);
        DrawGraphPreview(dc, settings);
    }
    update();
}

QSize GraphPreview::sizeHint() const
{
    return {kPreviewWidth, kPreviewHeight};
}

void GraphPreview::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.drawImage(event->rect(), picture_, event->rect());
}
