#include "client_area.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QResizeEvent>

ClientArea::ClientArea(ClientAreaHandler& handler, QWidget* parent)
    : QWidget(parent), handler_(handler)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
}

bool ClientArea::FitSurface()
{
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (!surface_.isNull() && surface_.size() == pixels && surface_.devicePixelRatio() == ratio)
        return false;
    QImage image(pixels.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(palette().color(QPalette::Window));
    if (!surface_.isNull()) {
        QPainter painter(&image);
        painter.drawImage(QPoint(0, 0), surface_);
    }
    surface_ = image;
    return true;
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
    if (repaintPending_) {
        repaintPending_ = false;
        handler_.OnClientPaint();
    }
    QPainter painter(this);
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
    if (event->button() == Qt::LeftButton)
        handler_.OnLeftButtonDoubleClick(event->position().toPoint(), event->modifiers());
}

void ClientArea::mouseMoveEvent(QMouseEvent* event)
{
    handler_.OnMouseMove(event->position().toPoint(), event->buttons(), event->modifiers());
}
