/*
 * Shares one QPainter per surface among the contexts that draw on it. PainterFor begins it on
 * demand, first draws a polyline another context holds, and reports when the caller must apply its
 * state again. EndPainting draws what is pending and then releases the device, which the derived
 * surfaces supply through Device().
 */
#include "platform/paint_surface.h"

#include "platform/device_context.h"

#include <QImage>
#include <QPrinter>

PaintSurface::~PaintSurface() = default;

QPainter* PaintSurface::PainterFor(const DeviceContext* user, bool& stateLost)
{
    stateLost = false;
    // Comes before user_ is compared, since the flush may make the other context the painter's
    // user.
    if (pending_ && pending_ != user)
        FlushPending();
    if (!painter_.isActive()) {
        QPaintDevice* device = Device();
        if (!device || !painter_.begin(device))
            return nullptr;
        // Pixel-exact drawing: what is drawn twice with R2_NOT is gone.
        painter_.setRenderHint(QPainter::Antialiasing, false);
        stateLost = true;
    }
    if (user_ != user) {
        user_ = user;
        stateLost = true;
    }
    return &painter_;
}

void PaintSurface::EndPainting()
{
    FlushPending();
    if (painter_.isActive())
        painter_.end();
    user_ = nullptr;
}

void PaintSurface::Forget(const DeviceContext* user)
{
    // A later context may get the same address and must not pass for this one.
    if (user_ == user)
        user_ = nullptr;
    DropPending(user);
}

void PaintSurface::HoldPending(DeviceContext* user)
{
    if (pending_ && pending_ != user)
        FlushPending();
    pending_ = user;
}

void PaintSurface::DropPending(const DeviceContext* user)
{
    if (pending_ == user)
        pending_ = nullptr;
}

void PaintSurface::FlushPending()
{
    // The context takes itself off before it draws.
    if (DeviceContext* user = pending_)
        user->Flush();
}

int PaintSurface::LogPixelsX()
{
    QPaintDevice* device = painter_.isActive() ? painter_.device() : Device();
    return device ? device->logicalDpiX() : 96;
}

int PaintSurface::LogPixelsY()
{
    QPaintDevice* device = painter_.isActive() ? painter_.device() : Device();
    return device ? device->logicalDpiY() : 96;
}

ImageSurface::~ImageSurface()
{
    // Done here and not in the base destructor, where a flush that needs Device() would find it
    // pure virtual.
    EndPainting();
}

QPaintDevice* ImageSurface::Device()
{
    return image_.isNull() ? nullptr : &image_;
}

DeviceSurface::~DeviceSurface()
{
    EndPainting();
}

PrinterSurface::~PrinterSurface()
{
    EndDoc();
}

bool PrinterSurface::StartDoc(const QString& documentName)
{
    EndDoc();
    printer_.setDocName(documentName);
    started_ = true;
    bool stateLost = false;
    // Begins the painter at once to learn whether the printer starts; started_ must already be
    // true, or Device() returns null.
    if (!PainterFor(nullptr, stateLost)) {
        started_ = false;
        return false;
    }
    return true;
}

void PrinterSurface::NewFrame()
{
    // Pending lines belong to the page being left.
    FlushPending();
    if (started_ && Painting())
        printer_.newPage();
}

void PrinterSurface::EndDoc()
{
    // The flush may still need Device(), so started_ is cleared only afterwards.
    EndPainting();
    started_ = false;
}

QPaintDevice* PrinterSurface::Device()
{
    // Drawing outside a document would start one of its own.
    return started_ ? &printer_ : nullptr;
}
