/*
 * Keeps the window's picture in an image that outlives single paint events, and passes size, paint
 * and mouse events to the handler. Device contexts draw into the image through WindowSurface,
 * which asks the widget to show what changed. A paint event first lets the handler redraw if a
 * repaint is pending, then copies the exposed part of the image to the screen. Painting on the
 * image must end before the image is read, changed directly or replaced.
 */
#include "platform/client_area.h"

#include "platform/system_colours.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QResizeEvent>

WindowSurface::~WindowSurface()
{
    EndPainting();
}

void WindowSurface::Drawn(const QRect& area)
{
    // Nothing more while the whole area is asked for or being shown.
    if (updateRequested_)
        return;
    if (area.isNull()) {
        // Set until Shown(), so that further drawing returns early above instead of asking again.
        WholeRequested(true);
        client_.update();
    } else {
        client_.update(area);
    }
}

QFont WindowSurface::DefaultFont() const
{
    return client_.font();
}

QPaintDevice* WindowSurface::Device()
{
    client_.FitSurface();
    return client_.surface_.isNull() ? nullptr : &client_.surface_;
}

ClientArea::ClientArea(ClientAreaHandler& handler, QWidget* parent)
    : QWidget(parent), handler_(handler)
{
    // paintEvent covers all of the exposed area from the image, so Qt need not erase it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
}

ClientArea::~ClientArea()
{
    target_.EndPainting();
}

QImage& ClientArea::Surface()
{
    target_.EndPainting();
    return surface_;
}

QImage& ClientArea::SurfaceToChange()
{
    FitSurface();
    target_.EndPainting();
    target_.Drawn();
    return surface_;
}

bool ClientArea::FitSurface()
{
    const qreal ratio = devicePixelRatioF();
    // Image size in device pixels: 101 x 50 at ratio 1.5 gives 152 x 75. At least 1 x 1, as an
    // empty QImage would be null and could not be painted on.
    const QSize pixels = (QSizeF(size()) * ratio).toSize().expandedTo(QSize(1, 1));
    if (!surface_.isNull() && surface_.size() == pixels && surface_.devicePixelRatio() == ratio)
        return false;
    target_.EndPainting();
    QImage image(pixels, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(GetSysColor(COLOR_WINDOW));
    if (!surface_.isNull()) {
        // Both images carry their own ratio, so the old picture keeps its logical size; the inner
        // block ends this painter before the image is taken over.
        QPainter painter(&image);
        painter.drawImage(QPoint(0, 0), surface_);
    }
    surface_ = image;
    return true;
}

std::unique_ptr<DeviceContext> ClientArea::GetDC()
{
    return std::make_unique<DeviceContext>(target_);
}

bool ClientArea::BeginPaint()
{
    if (!repaintPending_)
        return false;
    // Cleared first, so one request leads to one redraw; the flag starts out true, which makes the
    // first paint draw everything.
    repaintPending_ = false;
    EraseSurface();
    target_.Drawn();
    return true;
}

void ClientArea::EraseSurface()
{
    FitSurface();
    target_.EndPainting();
    surface_.fill(GetSysColor(COLOR_WINDOW));
}

void ClientArea::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FitSurface();
    handler_.OnClientSize(event->size().width(), event->size().height());
    // Every change of size repaints the whole client area.
    repaintPending_ = true;
    update();
}

void ClientArea::paintEvent(QPaintEvent* event)
{
    FitSurface();
    // From here to Shown() drawing requests no update; otherwise each repaint by the handler would
    // cause another paint event.
    target_.Showing();
    if (BeginPaint())
        handler_.OnClientPaint();
    target_.EndPainting();
    target_.Shown();
    QPainter painter(this);
    // The source rectangle is in image pixels: at ratio 2, an exposed 100 x 50 at (10, 20) is read
    // as 200 x 100 at (20, 40).
    painter.drawImage(event->rect(), surface_,
                      QRectF(QPointF(event->rect().topLeft()) * surface_.devicePixelRatio(),
                             QSizeF(event->rect().size()) * surface_.devicePixelRatio()));
}

void ClientArea::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton)
        handler_.OnLeftButtonDown(at, event->modifiers());
    else if (event->button() == Qt::RightButton)
        handler_.OnRightButtonDown(at, event->modifiers());
}

void ClientArea::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton)
        handler_.OnRightButtonUp(event->position().toPoint(), event->modifiers());
}

void ClientArea::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt reports the second press of a double click here, not to mousePressEvent.
    if (event->button() == Qt::LeftButton)
        handler_.OnLeftButtonDoubleClick(event->position().toPoint(), event->modifiers());
}

void ClientArea::mouseMoveEvent(QMouseEvent* event)
{
    handler_.OnMouseMove(event->position().toPoint(), event->buttons(), event->modifiers());
}
