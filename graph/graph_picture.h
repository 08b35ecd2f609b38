#pragma once
// Pictures of the graph for the clipboard and for files: the graph as the
// window shows it (GraphView::DrawPicture), as an image, PNG or SVG bytes.

#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QSize>
#include <QString>

#include <string>

class GraphView;

// The graph at `size` logical pixels with `pixelRatio` device pixels to each
// (the window's ratio, or 2 for a picture twice as fine), `font` being the
// window's default font. A finer picture claims a resolution as many times
// higher, so that it prints at the size of the window's.
QImage GraphImage(const GraphView& view, QSize size, qreal pixelRatio, const QFont& font);
// GraphImage as PNG bytes; empty when it could not be encoded.
QByteArray GraphPng(const GraphView& view, QSize size, qreal pixelRatio, const QFont& font);
// The graph as an SVG drawing of `size` pixels at the window's `dotsPerInch`,
// titled `title`: its lines stay lines and its labels text.
QByteArray GraphSvg(const GraphView& view, QSize size, int dotsPerInch, const QFont& font,
                    const QString& title);

// The picture chooser's filters, counted from 1 as the chooser counts them.
enum PictureFilter : int { kPngFilter = 1, kSvgFilter = 2, kDoublePngFilter = 3 };

enum class PictureFormat { Png, Svg };

struct PictureTarget {
    std::string Path;
    PictureFormat Format = PictureFormat::Png;
    int Scale = 1;  // device pixels per window pixel, PNG only
};

// What a chosen name and filter make: a name ending in .png or .svg (in any
// letter case) is written in that format, the PNG at the filter's size; any
// other name in the filter's format, with the filter's extension added when
// it has none.
PictureTarget PictureTargetOf(const std::string& chosenPath, int filterIndex);
