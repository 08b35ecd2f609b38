// The mouse on the graph, forwarded to the graph view: reading samples off
// the curve, correcting the potential of one sample, the zoom with the right
// button and its end, and the slope analysis. The double click beside an
// axis opens the axis's dialog.

#include "app/main_window.h"

#include "app/command_ids.h"
#include "graph/graph_view.h"
#include "graph/mouse_tools.h"
#include "files/configuration.h"
#include "acquisition/acquisition_state.h"

int MainWindow::FindNearestSample(int x) const
{
    return view_->FindNearestSample(x);
}

void MainWindow::OnLeftButtonDown(QPoint at, Qt::KeyboardModifiers modifiers)
{
    view_->LeftButtonDown(at, modifiers, Acquisition().RunState == RUN_IDLE,
                          configuration_->Settings().SlopeAnalysis == CM_SLOPE_ANALYSIS);
}

void MainWindow::SelectSample(int x)
{
    view_->SelectSample(x);
}

void MainWindow::EditSamplePotential(int y)
{
    view_->EditSamplePotential(y);
}

void MainWindow::AnalyseSlope(int i1, int i2)
{
    view_->AnalyseSlope(i1, i2);
}

void MainWindow::OnRightButtonDown(QPoint at, Qt::KeyboardModifiers)
{
    view_->RightButtonDown(at);
}

void MainWindow::OnMouseMove(QPoint at, Qt::MouseButtons buttons, Qt::KeyboardModifiers)
{
    view_->MouseMove(at, buttons);
}

void MainWindow::OnRightButtonUp(QPoint, Qt::KeyboardModifiers)
{
    view_->RightButtonUp();
}

void MainWindow::ZoomToRectangle()
{
    view_->ZoomToRectangle();
}

void MainWindow::OnLeftButtonDoubleClick(QPoint at, Qt::KeyboardModifiers)
{
    switch (ClassifyDoubleClick(view_->PlotRect(), at.x(), at.y())) {
    case DoubleClickArea::None:
        break;
    case DoubleClickArea::PotentialAxisMargin:
        // Unlike the Y axis command, it keeps the converter range in use.
        EditPotentialAxisFromGraph();
        break;
    case DoubleClickArea::TimeAxisMargin:
        EditTimeAxis();
        break;
    case DoubleClickArea::Plot:
        // The end of a zoom draws the graph anew with the texts of before.
        if (!view_->EndZoom())
            RepaintGraph();
        break;
    }
}
