/*
 * Draws the graph into the client area, both for paints and for samples that arrive during a run.
 * DrawFrame stores the scales it gets from the frame, and Mapping builds the pixel conversion from
 * them, so a frame has to be drawn before curve points are mapped. Paint uses the context it is
 * handed, while a run keeps one of its own from BeginRun to EndRun. Both share penUp_, which
 * decides whether the next sample starts a polyline or continues one.
 */
#include "graph/graph_view.h"

#include "graph/graph_frame.h"
#include "graph/graph_model.h"
#include "graph/graph_view_listener.h"
#include "graph/sample_plotter.h"
#include "platform/client_area.h"
#include "platform/system_colours.h"

#include <utility>

GraphView::GraphView(ClientArea& client, const GraphModel& model, GraphViewListener& listener)
    : client_(client), model_(model), listener_(listener)
{
}

GraphView::~GraphView() = default;

void GraphView::Resize(int width, int height)
{
    // The scales are not touched here; they belong to the last frame until DrawFrame runs again.
    plotRect_ = PlotRectForClient(width, height);
}

PixelMapping GraphView::Mapping() const
{
    return MakePixelMapping(plotRect_, model_.TimeAxis(), model_.PotentialAxis(),
                            GraphScales{xScale_, yScale_});
}

void GraphView::CreateCurvePen()
{
    curvePen_ = ::CreateCurvePen(model_.Settings().LineColor);
}

GraphFrameInputs GraphView::FrameInputs() const
{
    GraphAxisTexts texts = model_.HeaderTexts();
    GraphFrameInputs inputs;
    inputs.Rect = plotRect_;
    inputs.TimeAxis = model_.TimeAxis();
    inputs.PotentialAxis = model_.PotentialAxis();
    inputs.Settings = model_.Settings();
    inputs.TimeMinText = std::move(texts.TimeMin);
    inputs.TimeMaxText = std::move(texts.TimeMax);
    inputs.PotentialMinText = std::move(texts.PotentialMin);
    inputs.PotentialMaxText = std::move(texts.PotentialMax);
    inputs.ButtonFace = GetSysColor(COLOR_BTNFACE);
    inputs.WindowColour = GetSysColor(COLOR_WINDOW);
    return inputs;
}

void GraphView::DrawFrame()
{
    const GraphFrameInputs inputs = FrameInputs();
    if (caching_) {
        const GraphScales scales = frameCache_.Draw(client_, inputs);
        xScale_ = scales.XScale;
        yScale_ = scales.YScale;
    } else {
        // A context of its own over the whole client area, not limited to
        // what a paint request asked for.
        const std::unique_ptr<DeviceContext> dc = client_.GetDC();
        const GraphScales scales = ::DrawGraphFrame(*dc, inputs);
        xScale_ = scales.XScale;
        yScale_ = scales.YScale;
    }
    for (GraphCell cell : {GraphCell::Time, GraphCell::Potential, GraphCell::Count, GraphCell::Info})
        listener_.ShowCellText(cell, "");
    // The crosses were drawn by inverting pixels; the frame has covered them.
    marks_.SecondMarkX = -1;
    marks_.SecondMarkY = -1;
    marks_.FirstMarkX = -1;
    marks_.FirstMarkY = -1;
    // The two sample indexes keep their values; only the positions and the shown flags are reset.
    marks_.FirstMarkShown = false;
    marks_.SecondMarkShown = false;
}

void GraphView::Paint(DeviceContext& dc)
{
    penUp_ = true;
    // Has to come before Mapping(), which reads the scales renewed here. The frame goes through
    // client_ and not `dc`, so the clip set next does not affect it.
    DrawFrame();
    dc.IntersectClipRect(plotRect_.Left, plotRect_.Top, plotRect_.Right, plotRect_.Bottom);
    if (curvePen_)
        dc.SelectPen(*curvePen_);
    const PixelMapping mapping = Mapping();
    if (caching_) {
        // The samples' moves and lines, thinned per pixel column, kept while
        // the mapping and the series stay the same.
        for (const PlotStep& step : curveCache_.Steps(mapping, model_.Series())) {
            if (step.kind == PlotStep::Kind::Move)
                dc.MoveTo(step.x, step.y);
            else
                dc.LineTo(step.x, step.y);
        }
    } else {
        for (const SamplePoint& sample : model_.Series())
            ::PlotSample(mapping, sample.Time.Value(), sample.Potential.Value(), penUp_, dc);
    }
    // The next live sample starts a new polyline.
    penUp_ = true;
}

// The mapping is built afresh for each sample, so changed axes or scales take effect with the next
// one. penUp_ carries the line on from call to call.
void GraphView::PlotSample(Real6 time, Real6 potential, DeviceContext& dc)
{
    ::PlotSample(Mapping(), time.Value(), potential.Value(), penUp_, dc);
}

void GraphView::BeginRun()
{
    penUp_ = true;
    DrawFrame();
    runDC_ = client_.GetDC();
    if (curvePen_)
        runDC_->SelectPen(*curvePen_);
    // The clip is set once for the whole run; a later Resize does not move it.
    runDC_->IntersectClipRect(plotRect_.Left, plotRect_.Top, plotRect_.Right, plotRect_.Bottom);
}

void GraphView::EndRun()
{
    runDC_.reset();
}

void GraphView::PlotRunSample(Real6 time, Real6 potential)
{
    if (runDC_)
        PlotSample(time, potential, *runDC_);
}
