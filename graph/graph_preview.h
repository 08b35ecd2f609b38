#pragma once
// The small picture of the GRAPH_SETUP dialog: a box in the background
// colour, three horizontal and three vertical partition lines in the mark
// style and colour, and about one period of a sine curve in the line colour.

#include "platform/device_context.h"
#include "core/graph_settings.h"

#include <QImage>
#include <QPoint>
#include <QWidget>

// The box is 98 x 90 pixels; its partition lines lie 25, 49 and 73 pixels
// right of its left edge and 23, 45 and 67 pixels below its top. Draws with
// the box's top left corner at `origin`, on a context in its default state,
// and leaves the context's pen and brush as they were.
inline constexpr int kPreviewWidth = 98;
inline constexpr int kPreviewHeight = 90;
void DrawGraphPreview(DeviceContext& dc, const GraphSettings& settings, QPoint origin = {});

// The control that shows the preview. Its picture is kept, so covering and
// uncovering the dialog needs no redrawing; it shows the dialog's face until
// the first Draw().
class GraphPreview : public QWidget {
    Q_OBJECT
public:
    explicit GraphPreview(QWidget* parent = nullptr);

    // Draws the preview anew with these settings.
    void Draw(const GraphSettings& settings);
    // The picture as shown, one image pixel per logical pixel.
    const QImage& Picture() const { return picture_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};
