#pragma once
// The graph in the client area: the plot rectangle, the scales of the last
// frame, the curve pen, the frame and the curve drawn from the series, the
// drawing context a run holds for its live curve, and the mouse tools with
// their marks and the zoom. It reads what it draws through a GraphModel and
// reports through a GraphViewListener.
//
// Every mouse tool draws through a context of its own, released before it
// returns; the context a run holds stays untouched.

#include "graph/curve_pixels.h"
#include "graph/frame_cache.h"
#include "graph/pixel_mapping.h"
#include "graph/zoom.h"
#include "platform/device_context.h"

#include <QPoint>
#include <QSize>

#include <cstdint>
#include <memory>
#include <optional>

class ClientArea;
struct GraphFrameInputs;
class GraphModel;
class PaintSurface;
class GraphViewListener;

// The crosses of the mouse tools; -1, -1 when there is none.
struct GraphMarks {
    int FirstMarkX = -1;
    int FirstMarkY = -1;
    int SecondMarkX = -1;
    int SecondMarkY = -1;
    bool FirstMarkShown = false;
    bool SecondMarkShown = false;
    // The samples chosen by the last plain click and by the slope tool.
    std::int16_t FirstSampleIndex = 0;
    std::int16_t SecondSampleIndex = 0;
};

class GraphView {
public:
    GraphView(ClientArea& client, const GraphModel& model, GraphViewListener& listener);
    ~GraphView();
    GraphView(const GraphView&) = delete;
    GraphView& operator=(const GraphView&) = delete;

    // The size handler: the plot rectangle follows the client area.
    void Resize(int width, int height);
    const ::PlotRect& PlotRect() const { return plotRect_; }
    // Pixels per second and per volt, of the last frame drawn.
    Real6 XScale() const { return xScale_; }
    Real6 YScale() const { return yScale_; }
    // The mapping of the last frame drawn.
    PixelMapping Mapping() const;

    // A new curve pen in the current line colour, replacing the old one.
    void CreateCurvePen();
    // At shut-down: no curve pen any more.
    void ReleaseCurvePen() { curvePen_.reset(); }
    const std::optional<Pen>& CurvePen() const { return curvePen_; }

    // Recomputes the scales and draws everything but the curve through a
    // context of its own over the whole client area; empties the reading
    // cells 902 to 905 and forgets the marks.
    void DrawFrame();
    // The frame, then every stored sample through `dc` clipped to the plot.
    void Paint(DeviceContext& dc);
    // Maps one sample and moves or draws to it in `dc`, whose pen and clip
    // the caller has set.
    void PlotSample(Real6 time, Real6 potential, DeviceContext& dc);
    // The next sample plotted starts a new polyline.
    void LiftPen() { penUp_ = true; }
    // Whether paints put back the frame and the curve's pixels kept from the
    // last paint when nothing they are drawn from changed (on by default;
    // off draws everything anew, with every sample).
    void SetCaching(bool on) { caching_ = on; }

    // The run's context: taken with a fresh frame at the start of a run,
    // clipped to the plot of then, held until the run ends.
    void BeginRun();
    void EndRun();
    // Draws one new sample through the run's context; nothing without one.
    void PlotRunSample(Real6 time, Real6 potential);
    const DeviceContext* RunDC() const { return runDC_.get(); }

    // The graph as the window shows it, without the marks, the rubber band
    // and the toolbar strip, on `surface` of `size` logical pixels (the
    // client area's): erased to the window colour, the frame, then every
    // stored sample. Nothing of the view or the window changes
    // (graph_picture.cpp).
    void DrawPicture(PaintSurface& surface, QSize size) const;

    // --- mouse tools (graph_view_tools.cpp) ----------------------------------

    const GraphMarks& Marks() const { return marks_; }
    // The rubber band and the texts of before the first zoom; they survive
    // paints.
    const ZoomState& Zoom() const { return zoom_; }

    // The left button: the tool its keys choose; none unless `idle` (no run,
    // pause or monitoring), with a sample stored and strictly inside the plot.
    void LeftButtonDown(QPoint at, Qt::KeyboardModifiers modifiers, bool idle,
                        bool slopeAnalysisOn);
    // The right button's rubber band, anywhere and in any run state; the
    // release zooms to it when it has an area.
    void RightButtonDown(QPoint at);
    void MouseMove(QPoint at, Qt::MouseButtons buttons);
    void RightButtonUp();

    // The index of the sample nearest in time to pixel column x; the series
    // must not be empty.
    int FindNearestSample(int x) const;
    // A plain click: chooses the sample under x, marks it with the first
    // cross and shows its time, potential and index.
    void SelectSample(int x);
    // Shift and click: the chosen sample takes the potential under row y.
    void EditSamplePotential(int y);
    // Ctrl and click: marks sample i2 with the second cross and shows the
    // straight line fitted from i1 to i2 in the info cell.
    void AnalyseSlope(int i1, int i2);
    // The axes take the ranges of the rubber band, and the graph is drawn
    // anew, through the listener; the texts of before the first zoom are kept
    // for EndZoom.
    void ZoomToRectangle();
    // The double click inside the plot: a zoom gives the axes their texts of
    // before it back, drawn anew through the listener. False, and nothing
    // done, when not zoomed.
    bool EndZoom();

private:
    // What the frame is drawn from: the plot, the axes, their texts and the
    // settings of now.
    GraphFrameInputs FrameInputs() const;
    // The time, potential and index texts of a chosen sample.
    void ShowSampleCells(long double time, long double potential, int index);

    ClientArea& client_;
    const GraphModel& model_;
    GraphViewListener& listener_;

    // Written only by the size handler.
    ::PlotRect plotRect_;
    Real6 xScale_;
    Real6 yScale_;
    // The one drawing object that lives as long as the window; none before
    // the window is prepared and after shut-down.
    std::optional<Pen> curvePen_;
    std::unique_ptr<DeviceContext> runDC_;
    bool penUp_ = true;
    bool caching_ = true;
    FrameCache frameCache_;
    CurvePixelCache curveCache_;

    GraphMarks marks_;
    ZoomState zoom_;
};
