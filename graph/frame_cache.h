#pragma once
// The drawn frame of the last repaint (the graph without its curve), kept as
// the pixels it set: an image of the frame with, for each row, the spans of
// pixels drawn (a long run of one colour as a fill, the rest copied from
// the image), so that the next repaint with the same inputs puts the same
// pixels back without drawing. It is keyed on everything the frame is drawn
// from: the client surface's size, resolution, format and font, the plot
// rectangle, the axes and their four texts, the graph settings and the
// desktop's colours. A frame is recorded the second time in a row it is
// drawn, since recording costs more than a few drawings. Pixels the frame
// does not set (around the labels, outside the toolbar strip) are left as
// they are, as drawing leaves them.

#include "graph/graph_frame.h"

#include <QFont>
#include <QImage>
#include <QRgb>
#include <QSize>
#include <QString>

#include <optional>
#include <vector>

class ClientArea;

class FrameCache {
public:
    // Draws the frame over the client area as DrawGraphFrame does, from the
    // cache when nothing it is drawn from changed. Returns the scales.
    GraphScales Draw(ClientArea& client, const GraphFrameInputs& inputs);

private:
    struct Key {
        QSize pixels;
        qreal ratio = 1;
        int dotsPerMeterX = 0;
        int dotsPerMeterY = 0;
        QImage::Format format = QImage::Format_Invalid;
        QString font;
        GraphFrameInputs inputs;
    };
    // Pixels from (x, y) on of one row: `length` of `colour` when `fill`,
    // otherwise a copy of the frame's image there.
    struct Span {
        int y = 0;
        int x = 0;
        int length = 0;
        bool fill = false;
        QRgb colour = 0;
    };

    static bool SameKey(const Key& a, const Key& b);
    // Draws the frame on two images, one black and one white: the pixels
    // that come out the same are the frame's. False when a pixel is blended
    // with what lies below, which runs of pixels cannot repeat.
    bool Record(const Key& key, const QFont& font);
    void Apply(QImage& surface) const;

    std::optional<Key> key_;
    bool recorded_ = false;
    bool recordDue_ = false;
    GraphScales scales_;
    QImage frame_;
    std::vector<Span> spans_;
};
