// The graph in the main window: the handlers of the frame, the paint and the
// whole-graph repaint, the run's drawing, and the size and activation
// messages, forwarded to the graph view.

#include "app/main_window.h"

#include "graph/graph_view.h"

PixelMapping MainWindow::GraphMapping() const
{
    return view_->Mapping();
}

void MainWindow::CreateCurvePen()
{
    view_->CreateCurvePen();
}

void MainWindow::DrawGraphFrame()
{
    view_->DrawFrame();
}

void MainWindow::PaintGraph(DeviceContext& dc, const QRect&)
{
    view_->Paint(dc);
}

void MainWindow::RepaintGraph()
{
    const std::unique_ptr<DeviceContext> dc = client_->GetDC();
    client_->BeginPaint();
    PaintGraph(*dc, client_->rect());
}

void MainWindow::PlotSample(Real6 time, Real6 potential, DeviceContext& dc)
{
    view_->PlotSample(time, potential, dc);
}

void MainWindow::BeginRunDrawing()
{
    view_->BeginRun();
}

void MainWindow::EndRunDrawing()
{
    view_->EndRun();
}

void MainWindow::PlotRunSample(Real6 time, Real6 potential)
{
    view_->PlotRunSample(time, potential);
}

void MainWindow::OnClientSize(int width, int height)
{
    view_->Resize(width, height);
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
