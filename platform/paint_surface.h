#pragma once
// Something a DeviceContext draws on: an image, the window's surface or a
// printer. A paint device takes one active QPainter at a time, so the
// surface keeps that one painter and hands it to whichever context draws;
// a context keeps its own state and puts it back on the painter when it
// takes the painter over.

#include <QFont>
#include <QPainter>
#include <QRect>

#include <utility>

class DeviceContext;
class QImage;
class QPrinter;

class PaintSurface {
public:
    PaintSurface() = default;
    virtual ~PaintSurface();
    PaintSurface(const PaintSurface&) = delete;
    PaintSurface& operator=(const PaintSurface&) = delete;

    // The painter for `user`, begun if needed; nullptr when there is nothing
    // to paint on. `stateLost` is set when the painter was begun anew or last
    // served another context, so that the user must apply its whole state.
    QPainter* PainterFor(const DeviceContext* user, bool& stateLost);
    // Ends the painter, so that the device can be read or replaced.
    void EndPainting();
    // A context that goes away; its state must never be assumed again.
    void Forget(const DeviceContext* user);
    // `user` holds a polyline not drawn yet: it is drawn before another
    // context takes the painter and before painting ends.
    void HoldPending(DeviceContext* user);
    void DropPending(const DeviceContext* user);

    // Called for each drawing call with the part of the surface it may
    // change, in logical pixels; a null rectangle when it may change anything.
    // A line joined to a pending polyline reports its part when it is added.
    virtual void Drawn(const QRect& area = QRect()) { (void)area; }
    // False while the parts of single lines would tell nothing new (the
    // whole surface is to be shown anyway), so lines need not work them out.
    bool AreasWanted() const { return areasWanted_; }
    // The font of a new context.
    virtual QFont DefaultFont() const { return QFont(); }
    // True for a drawing that keeps its lines as lines (an SVG): a run of
    // lines stays one polyline there, as no end pixel needs piecing.
    virtual bool KeepsLines() const { return false; }
    // Dots per inch of the device.
    int LogPixelsX();
    int LogPixelsY();

protected:
    virtual QPaintDevice* Device() = 0;
    bool Painting() const { return painter_.isActive(); }
    // Draws what a context holds pending.
    void FlushPending();
    void WantAreas(bool wanted) { areasWanted_ = wanted; }

private:
    QPainter painter_;
    const DeviceContext* user_ = nullptr;
    DeviceContext* pending_ = nullptr;
    bool areasWanted_ = true;
};

// A plain image; read it after EndPainting() or once the surface is gone.
class ImageSurface : public PaintSurface {
public:
    explicit ImageSurface(QImage& image) : image_(image) {}
    ~ImageSurface() override;

protected:
    QPaintDevice* Device() override;

private:
    QImage& image_;
};

// Any other paint device (a PDF writer, an SVG generator, an image that is
// to look like the window), drawn with `font` as the default font.
class DeviceSurface : public PaintSurface {
public:
    enum class Kind { Pixels, Lines };

    explicit DeviceSurface(QPaintDevice& device, QFont font = QFont(), Kind kind = Kind::Pixels)
        : device_(device), font_(std::move(font)), kind_(kind)
    {
    }
    ~DeviceSurface() override;
    QFont DefaultFont() const override { return font_; }
    bool KeepsLines() const override { return kind_ == Kind::Lines; }

protected:
    QPaintDevice* Device() override { return &device_; }

private:
    QPaintDevice& device_;
    QFont font_;
    Kind kind_;
};

// A printer: one document from StartDoc to EndDoc, pages separated by
// NewFrame.
class PrinterSurface : public PaintSurface {
public:
    explicit PrinterSurface(QPrinter& printer) : printer_(printer) {}
    ~PrinterSurface() override;

    // Begins the document; false when the printer cannot start it.
    bool StartDoc(const QString& documentName);
    // Ends the page and starts the next.
    void NewFrame();
    void EndDoc();

protected:
    QPaintDevice* Device() override;

private:
    QPrinter& printer_;
    bool started_ = false;
};
