#pragma once
// The graph in the client area: the plot rectangle, the scales of the last
// frame, the curve pen, the frame and the curve drawn from the series, and
// the drawing context a run holds for its live curve. It reads what it
// draws through a GraphModel and reports through a GraphViewListener.

#include "graph/pixel_mapping.h"
#include "platform/device_context.h"

#include <memory>
#include <optional>

class ClientArea;
class GraphModel;
class GraphViewListener;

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
    // cells 902 to 905.
    void DrawFrame();
    // The frame, then every stored sample through `dc` clipped to the plot.
    void Paint(DeviceContext& dc);
    // Maps one sample and moves or draws to it in `dc`, whose pen and clip
    // the caller has set.
    void PlotSample(Real6 time, Real6 potential, DeviceContext& dc);
    // The next sample plotted starts a new polyline.
    void LiftPen() { penUp_ = true; }

    // The run's context: taken with a fresh frame at the start of a run,
    // clipped to the plot of then, held until the run ends.
    void BeginRun();
    void EndRun();
    // Draws one new sample through the run's context; nothing without one.
    void PlotRunSample(Real6 time, Real6 potential);
    const DeviceContext* RunDC() const { return runDC_.get(); }

private:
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
};
