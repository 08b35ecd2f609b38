// The graph in the main window: the frame and its scales, the paint handler
// and the whole-graph repaint, the samples of the curve, the run's drawing
// context, and the size and activation handlers.

#include "app/main_window.h"

#include "graph/graph_frame.h"
#include "graph/sample_plotter.h"
#include "platform/system_colours.h"

namespace {

constexpr int kFirstClearedCell = 902;
constexpr int kLastClearedCell = 905;

}  // namespace

PixelMapping MainWindow::GraphMapping() const
{
    return MakePixelMapping(graph_.PlotRect, graph_.TimeAxis, graph_.PotentialAxis,
                            GraphScales{graph_.XScale, graph_.YScale});
}

void MainWindow::CreateCurvePen()
{
    graph_.CurvePen = ::CreateCurvePen(configuration_.Settings.GraphSettings.LineColor);
}

void MainWindow::DrawGraphFrame()
{
    const MeasurementHeader& header = document_.Header;
    GraphFrameInputs inputs;
    inputs.Rect = graph_.PlotRect;
    inputs.TimeAxis = graph_.TimeAxis;
    inputs.PotentialAxis = graph_.PotentialAxis;
    inputs.Settings = configuration_.Settings.GraphSettings;
    inputs.TimeMinText = header.TimeMinText.Text();
    inputs.TimeMaxText = header.TimeMaxText.Text();
    inputs.PotentialMinText = header.PotentialMinText.Text();
    inputs.PotentialMaxText = header.PotentialMaxText.Text();
    inputs.ButtonFace = GetSysColor(COLOR_BTNFACE);
    inputs.WindowColour = GetSysColor(COLOR_WINDOW);
    {
        // A context of its own over the whole client area, not limited to
        // what a paint request asked for.
        const std::unique_ptr<DeviceContext> dc = client_->GetDC();
        const GraphScales scales = ::DrawGraphFrame(*dc, inputs);
        graph_.XScale = scales.XScale;
        graph_.YScale = scales.YScale;
    }
    for (int id = kFirstClearedCell; id <= kLastClearedCell; ++id)
        SetCellText(id, "");
    // The crosses were drawn by inverting pixels; the frame has covered them.
    graph_.SecondMarkX = -1;
    graph_.SecondMarkY = -1;
    graph_.FirstMarkX = -1;
    graph_.FirstMarkY = -1;
    graph_.FirstMarkShown = false;
    graph_.SecondMarkShown = false;
}

void MainWindow::PaintGraph(DeviceContext& dc, const QRect&)
{
    graph_.PenUp = true;
    DrawGraphFrame();
    const PlotRect& r = graph_.PlotRect;
    dc.IntersectClipRect(r.Left, r.Top, r.Right, r.Bottom);
    if (graph_.CurvePen)
        dc.SelectPen(*graph_.CurvePen);
    const PixelMapping mapping = GraphMapping();
    for (const SamplePoint& sample : document_.Series)
        ::PlotSample(mapping, sample.Time.Value(), sample.Potential.Value(), graph_.PenUp, dc);
    // The next live sample starts a new polyline.
    graph_.PenUp = true;
}

void MainWindow::RepaintGraph()
{
    const std::unique_ptr<DeviceContext> dc = client_->GetDC();
    client_->BeginPaint();
    PaintGraph(*dc, client_->rect());
}

void MainWindow::PlotSample(Real6 time, Real6 potential, DeviceContext& dc)
{
    ::PlotSample(GraphMapping(), time.Value(), potential.Value(), graph_.PenUp, dc);
}

void MainWindow::BeginRunDrawing()
{
    graph_.PenUp = true;
    DrawGraphFrame();
    graph_.RunDC = client_->GetDC();
    if (graph_.CurvePen)
        graph_.RunDC->SelectPen(*graph_.CurvePen);
    const PlotRect& r = graph_.PlotRect;
    graph_.RunDC->IntersectClipRect(r.Left, r.Top, r.Right, r.Bottom);
}

void MainWindow::EndRunDrawing()
{
    graph_.RunDC.reset();
}

void MainWindow::PlotRunSample(Real6 time, Real6 potential)
{
    if (graph_.RunDC)
        PlotSample(time, potential, *graph_.RunDC);
}

void MainWindow::OnClientSize(int width, int height)
{
    graph_.PlotRect = PlotRectForClient(width, height);
}

void MainWindow::OnClientPaint()
{
    // The surface has been erased; the request covers the whole client area.
    const std::unique_ptr<DeviceContext> dc = client_->GetDC();
    PaintGraph(*dc, client_->rect());
}

void MainWindow::OnActivate(bool byClick)
{
    if (byClick)
        RepaintGraph();
}
