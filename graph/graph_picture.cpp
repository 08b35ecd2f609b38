/*
 * Renders the graph off screen and works out how a chosen file name is to be written. GraphImage
 * and GraphSvg each wrap their target in a surface and hand it to DrawPicture, so pixels and
 * vector output come from the same drawing steps; GraphPng only encodes what GraphImage returns.
 * PictureTargetOf draws nothing: it settles path, format and scale from name and filter.
 */
#include "graph/graph_picture.h"

#include "graph/graph_frame.h"
#include "graph/graph_model.h"
#include "graph/graph_view.h"
#include "graph/sample_plotter.h"
#include "platform/paint_surface.h"

#include <QBuffer>
#include <QSvgGenerator>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>

// `size` sets only the area that is erased; the plot keeps the view's own `plotRect_`, so another
// size adds or cuts margin and does not rescale the graph.
void GraphView::DrawPicture(PaintSurface& surface, QSize size) const
{
    GraphFrameInputs inputs = FrameInputs();
    inputs.ToolbarStrip = false;
    GraphScales scales;
    {
        DeviceContext dc(surface);
        // Erased as a paint erases the client area; with the null pen the
        // fill ends one pixel before right and bottom.
        dc.SelectPen(CreatePen(PS_NULL, 0, Qt::black));
        dc.SelectBrush(CreateSolidBrush(inputs.WindowColour));
        dc.Rectangle(0, 0, size.width() + 1, size.height() + 1);
    }
    {
        DeviceContext dc(surface);
        scales = ::DrawGraphFrame(dc, inputs);
    }
    // The curve through a context of its own, as a paint draws it.
    DeviceContext dc(surface);
    dc.IntersectClipRect(plotRect_.Left, plotRect_.Top, plotRect_.Right, plotRect_.Bottom);
    if (curvePen_)
        dc.SelectPen(*curvePen_);
    // Built from the scales the frame has just returned, so that the curve lies on the same grid
    // and zero lines.
    const PixelMapping mapping =
        MakePixelMapping(plotRect_, model_.TimeAxis(), model_.PotentialAxis(), scales);
    bool penUp = true;
    for (const SamplePoint& sample : model_.Series())
        ::PlotSample(mapping, sample.Time.Value(), sample.Potential.Value(), penUp, dc);
}

QImage GraphImage(const GraphView& view, QSize size, qreal pixelRatio, const QFont& font)
{
    // An empty size becomes at least 1 by 1, since a QImage without pixels is null and cannot be
    // painted on.
    const QSize logical = size.expandedTo(QSize(1, 1));
    QImage image((QSizeF(logical) * pixelRatio).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(pixelRatio);
    {
        DeviceSurface surface(image, font);
        view.DrawPicture(surface, logical);
    }
    // Raised only after drawing: point-sized fonts follow the image's resolution and would
    // otherwise grow on top of the pixel ratio. At ratio 2, 3780 dots per metre become 7560.
    image.setDotsPerMeterX(int(std::lround(image.dotsPerMeterX() * pixelRatio)));
    image.setDotsPerMeterY(int(std::lround(image.dotsPerMeterY() * pixelRatio)));
    return image;
}

QByteArray GraphPng(const GraphView& view, QSize size, qreal pixelRatio, const QFont& font)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) ||
        !GraphImage(view, size, pixelRatio, font).save(&buffer, "PNG"))
        return {};
    return bytes;
}

QByteArray GraphSvg(const GraphView& view, QSize size, int dotsPerInch, const QFont& font,
                    const QString& title)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly))
        return {};
    const QSize logical = size.expandedTo(QSize(1, 1));
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(logical);
    generator.setViewBox(QRect(QPoint(0, 0), logical));
    generator.setResolution(dotsPerInch);
    generator.setTitle(title);
    {
        // Each pen-down run of the curve one polyline.
        DeviceSurface surface(generator, font, DeviceSurface::Kind::Lines);
        view.DrawPicture(surface, logical);
    }
    return bytes;
}

PictureTarget PictureTargetOf(const std::string& chosenPath, int filterIndex)
{
    PictureTarget target;
    target.Path = chosenPath;
    target.Format = filterIndex == kSvgFilter ? PictureFormat::Svg : PictureFormat::Png;
    target.Scale = filterIndex == kDoublePngFilter ? 2 : 1;
    std::string extension = std::filesystem::path(chosenPath).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    // The extension outranks the filter: "run.SVG" under kDoublePngFilter becomes Svg at scale 1,
    // while "run.png" there keeps scale 2.
    if (extension == ".svg") {
        target.Format = PictureFormat::Svg;
        target.Scale = 1;
    } else if (extension == ".png") {
        if (target.Format == PictureFormat::Svg)
            target.Format = PictureFormat::Png;
    } else if (extension.empty()) {
        // "run" under kDoublePngFilter becomes "run.png" at scale 2; "run.v2" counts as having an
        // extension and keeps its name.
        target.Path += target.Format == PictureFormat::Svg ? ".svg" : ".png";
    }
    return target;
}
