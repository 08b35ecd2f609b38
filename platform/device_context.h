#pragma once
// Drawing with the state of a classic device context: a selected pen and
// brush, a raster operation, a clip rectangle, background colour and mode,
// text colour, font and a current position. It draws on a PaintSurface (the
// window, an image, a printer) in logical pixels, without antialiasing, with
// pens one device pixel wide, so inverting the same figure twice restores
// every pixel. On a page (a printer, its preview, a PDF or SVG drawing) a
// pen's width counts in the page's units instead, so that a preview or a
// scaled drawing shows it to scale.
//
// A context may live long (a run keeps one from start to stop) while others
// draw on the same surface; it holds no painter, only its state.
//
// Lines that continue one another are drawn as one run: a LineTo from the
// current position in copy mode with a solid pen of one pixel is kept
// pending and drawn by the next state change, the next other drawing call,
// another context taking the surface, or the end of painting. On a 32-bit
// image without a transform the run's pixels are set directly, each line the
// pixels it sets alone; elsewhere the painter draws the run as one polyline.

#include "platform/gdi_objects.h"
#include "platform/paint_surface.h"

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>

#include <optional>
#include <string_view>
#include <vector>

class DeviceContext {
public:
    explicit DeviceContext(PaintSurface& surface);
    ~DeviceContext();
    DeviceContext(const DeviceContext&) = delete;
    DeviceContext& operator=(const DeviceContext&) = delete;

    // Each setter returns what it replaces.
    Pen SelectPen(const Pen& pen);
    Brush SelectBrush(const Brush& brush);
    int SetROP2(int mode);
    QColor SetBkColor(QColor colour);
    int SetBkMode(int mode);
    QColor SetTextColor(QColor colour);
    QFont SelectFont(const QFont& font);

    // Limits all later drawing to the clip so far and the rectangle;
    // NULLREGION when nothing is left to draw on.
    int IntersectClipRect(int left, int top, int right, int bottom);

    // Sets the current position; returns the old one.
    QPoint MoveTo(int x, int y);
    // A line from the current position up to (x, y), without that last
    // pixel, which becomes the current position.
    void LineTo(int x, int y);
    // Draws the pending polyline now (every other call does it when needed).
    void Flush();
    // Fills the inside with the brush and frames it with the pen, from
    // (left, top) to (right - 1, bottom - 1). With the null pen the fill
    // ends one pixel earlier on the right and at the bottom.
    void Rectangle(int left, int top, int right, int bottom);
    // Inverts the pixels from (left, top) to (right - 1, bottom - 1).
    void InvertRect(const GdiRect& rect);
    // Text in a box with DT_* flags, clipped to the box unless DT_NOCLIP.
    // Lines break at '\n' unless DT_SINGLELINE. Returns the height of the
    // text. 8-bit texts are stored text (Windows-1252).
    int DrawText(std::string_view text, const GdiRect& box, unsigned flags);
    int DrawText(const QString& text, const GdiRect& box, unsigned flags);
    int DrawText(const char* text, const GdiRect& box, unsigned flags)
    {
        return DrawText(std::string_view(text), box, flags);
    }
    // Text with its top left corner at (x, y).
    void TextOut(int x, int y, std::string_view text);
    void TextOut(int x, int y, const QString& text);
    void TextOut(int x, int y, const char* text) { TextOut(x, y, std::string_view(text)); }

    // Dots per inch of the surface.
    int LogPixelsX() const { return surface_.LogPixelsX(); }
    int LogPixelsY() const { return surface_.LogPixelsY(); }

    const Pen& CurrentPen() const { return pen_; }
    QPoint CurrentPosition() const { return position_; }
    const QFont& CurrentFont() const { return font_; }

private:
    // The surface's painter set up with this context's state; nullptr when
    // the surface cannot be painted.
    QPainter* Begin();
    void ApplyState(QPainter& painter);
    void DrawSegment(QPainter& painter, QPoint from, QPoint to);
    void ApplyClip(QPainter& painter, const std::optional<QRect>& clip);
    void Drawn(const QRect& area = QRect());
    // The part of the surface a line may change, within the clip.
    QRect LineArea(QPoint from, QPoint to) const;
    // Whether lines in the current state may be joined into one polyline
    // without changing a pixel a separate line would set.
    bool JoinsLines() const
    {
        // Under R2_NOT a pixel shared by two lines is inverted twice, a dash
        // pattern restarts with each line and wide pens join with mitres: only
        // the plain one-pixel line in copy mode draws the same joined.
        return rop_ == R2_COPYPEN && (pen_.style == PS_SOLID || pen_.style == PS_INSIDEFRAME) &&
               pen_.width <= 1;
    }
    // A pending run: set straight into an image's pixels where that gives
    // the painter's pixels, otherwise drawn by the painter.
    void DrawPolyline(QPainter& painter, const std::vector<QPoint>& points);

    PaintSurface& surface_;
    bool stateChanged_ = true;

    Pen pen_;
    Brush brush_;
    int rop_ = R2_COPYPEN;
    QColor background_ = Qt::white;
    int backgroundMode_ = OPAQUE;
    QColor textColour_ = Qt::black;
    QFont font_;
    std::optional<QRect> clip_;  // none: the whole surface
    QPoint position_;
    // Room for a whole curve's polyline at once (a repaint's new context
    // would otherwise grow it step by step).
    static constexpr std::size_t kPolylineRoom = 8192;
    // The polyline not drawn yet: empty, or two points and more.
    std::vector<QPoint> pending_;
};
