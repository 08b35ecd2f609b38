// The mouse on the graph: reading samples off the curve, correcting the
// potential of one sample, the zoom with the right button and its end, the
// axis dialogs by a double click beside an axis, and the slope analysis.
//
// Every tool draws through a context of its own, released before it
// returns; the context a run holds for its live curve stays untouched.

#include "app/main_window.h"

#include "app/command_ids.h"
#include "platform/command_menu.h"
#include "graph/graph_frame.h"
#include "graph/graph_view.h"
#include "graph/mouse_tools.h"
#include "graph/nearest_sample.h"
#include "graph/slope_fit.h"

#include <QLabel>

namespace {

std::string IndexText(int index)
{
    return std::to_string(index);
}

}  // namespace

int MainWindow::FindNearestSample(int x) const
{
    const long double time = TimeUnderPixel(x, view_->PlotRect(), document_.TimeAxis());
    return static_cast<int>(::FindNearestSample(document_.Series(), time));
}

void MainWindow::OnLeftButtonDown(QPoint at, Qt::KeyboardModifiers modifiers)
{
    LeftButtonClick click;
    click.Rect = view_->PlotRect();
    click.X = at.x();
    click.Y = at.y();
    click.Idle = Acquisition().RunState == RUN_IDLE;
    click.SampleCount = document_.Series().Count();
    click.Shift = modifiers.testFlag(Qt::ShiftModifier);
    click.Ctrl = modifiers.testFlag(Qt::ControlModifier);
    click.SlopeAnalysisOn = configuration_.Settings.SlopeAnalysis == CM_SLOPE_ANALYSIS;
    click.FirstMarkShown = graph_.FirstMarkShown;

    switch (ChooseLeftButtonTool(click)) {
    case LeftButtonTool::None:
        break;
    case LeftButtonTool::EditPotential:
        EditSamplePotential(at.y());
        break;
    case LeftButtonTool::SlopeSecondSample:
        graph_.SecondSampleIndex = static_cast<std::int16_t>(FindNearestSample(at.x()));
        AnalyseSlope(graph_.FirstSampleIndex, graph_.SecondSampleIndex);
        break;
    case LeftButtonTool::SelectSample:
        SelectSample(at.x());
        break;
    }
}

void MainWindow::SelectSample(int x)
{
    graph_.FirstSampleIndex = static_cast<std::int16_t>(FindNearestSample(x));
    const SamplePoint& sample = document_.Series().At(static_cast<std::size_t>(graph_.FirstSampleIndex));
    const long double time = sample.Time.Value();
    const long double potential = sample.Potential.Value();
    {
        const std::unique_ptr<DeviceContext> dc = client_->GetDC();
        PrepareMarkDrawing(*dc, view_->PlotRect());
        DrawCross(*dc, graph_.FirstMarkX, graph_.FirstMarkY);
        if (graph_.SecondMarkShown)
            DrawCross(*dc, graph_.SecondMarkX, graph_.SecondMarkY);
        const PixelMapping mapping = GraphMapping();
        graph_.FirstMarkX = mapping.X(time);
        graph_.FirstMarkY = mapping.Y(potential);
        DrawCross(*dc, graph_.FirstMarkX, graph_.FirstMarkY);
    }
    SetCellText(ID_STATUS_TIME, AxisValueText(time, document_.TimeAxis()));
    SetCellText(ID_STATUS_POTENTIAL, AxisValueText(potential, document_.PotentialAxis()));
    SetCellText(ID_STATUS_COUNT, IndexText(graph_.FirstSampleIndex));
    SetCellText(ID_STATUS_INFO, "");
    graph_.FirstMarkShown = true;
    graph_.SecondMarkShown = false;
}

void MainWindow::EditSamplePotential(int y)
{
    const SampleSeries& series = document_.Series();
    const std::size_t index = static_cast<std::size_t>(graph_.FirstSampleIndex);
    if (graph_.FirstSampleIndex < 0 || index >= series.Count())
        return;
    const PixelMapping mapping = GraphMapping();
    {
        const SamplePoint& sample = series.At(index);
        graph_.FirstMarkX = mapping.X(sample.Time.Value());
        graph_.FirstMarkY = mapping.Y(sample.Potential.Value());
    }
    const Real6 newPotential =
        Real6::Saturated(PotentialUnderPixel(y, view_->PlotRect(), document_.PotentialAxis()));

    const std::unique_ptr<DeviceContext> dc = client_->GetDC();
    PrepareMarkDrawing(*dc, view_->PlotRect());
    DrawCross(*dc, graph_.FirstMarkX, graph_.FirstMarkY);
    graph_.FirstMarkY = y;
    DrawCross(*dc, graph_.FirstMarkX, y);

    dc->SetROP2(R2_COPYPEN);
    const GraphSettings& look = configuration_.Settings.GraphSettings;
    const Pen backgroundPen = CreatePen(PS_SOLID, 1, ToQColor(look.BackgroundColor));
    const Pen curvePen = CreatePen(PS_SOLID, 1, ToQColor(look.LineColor));
    // The segments to the neighbours, in the order of the curve.
    const auto plotNeighbourhood = [&] {
        view_->LiftPen();
        if (index > 0)
            PlotSample(series.At(index - 1).Time, series.At(index - 1).Potential, *dc);
        PlotSample(series.At(index).Time, series.At(index).Potential, *dc);
        if (index + 1 < series.Count())
            PlotSample(series.At(index + 1).Time, series.At(index + 1).Potential, *dc);
    };
    dc->SelectPen(backgroundPen);
    plotNeighbourhood();
    document_.SetSamplePotential(index, newPotential);
    dc->SelectPen(curvePen);
    plotNeighbourhood();

    SetCellText(ID_STATUS_COUNT, AxisValueText(newPotential.Value(), document_.PotentialAxis()));
}

void MainWindow::AnalyseSlope(int i1, int i2)
{
    const SampleSeries& series = document_.Series();
    if (i1 < 0 || i2 < 0 || static_cast<std::size_t>(std::max(i1, i2)) >= series.Count())
        return;
    const SamplePoint& second = series.At(static_cast<std::size_t>(i2));
    const long double time = second.Time.Value();
    const long double potential = second.Potential.Value();
    {
        const std::unique_ptr<DeviceContext> dc = client_->GetDC();
        PrepareMarkDrawing(*dc, view_->PlotRect());
        if (graph_.SecondMarkShown)
            DrawCross(*dc, graph_.SecondMarkX, graph_.SecondMarkY);
        const PixelMapping mapping = GraphMapping();
        graph_.SecondMarkX = mapping.X(time);
        graph_.SecondMarkY = mapping.Y(potential);
        DrawCross(*dc, graph_.SecondMarkX, graph_.SecondMarkY);
    }
    SetCellText(ID_STATUS_TIME, AxisValueText(time, document_.TimeAxis()));
    SetCellText(ID_STATUS_POTENTIAL, AxisValueText(potential, document_.PotentialAxis()));
    SetCellText(ID_STATUS_COUNT, IndexText(i2));
    graph_.SecondMarkShown = true;
    if (i1 == i2)
        return;

    const std::optional<SlopeFit> fit =
        FitSlope(series, static_cast<std::size_t>(i1), static_cast<std::size_t>(i2));
    if (!fit)
        return;
    // The result is longer than the 20 characters of the other cells.
    if (QLabel* cell = StatusCell(ID_STATUS_INFO))
        cell->setText(QString::fromLatin1(FormatSlopeResult(*fit)));
}

void MainWindow::ToggleSlopeAnalysis()
{
    std::int16_t& option = configuration_.Settings.SlopeAnalysis;
    if (option == CM_SLOPE_ANALYSIS) {
        Menu().CheckItem(CM_SLOPE_ANALYSIS, false);
        option = 0;
    } else {
        Menu().CheckItem(CM_SLOPE_ANALYSIS, true);
        option = CM_SLOPE_ANALYSIS;
    }
}

void MainWindow::OnRightButtonDown(QPoint at, Qt::KeyboardModifiers)
{
    ZoomState& zoom = graph_.Zoom;
    zoom.Rect = StartZoomBand(view_->PlotRect(), at.x(), at.y());
    zoom.Dragging = true;
    client_->GetDC()->InvertRect(BandPixels(zoom.Rect));
}

void MainWindow::OnMouseMove(QPoint at, Qt::MouseButtons buttons, Qt::KeyboardModifiers)
{
    ZoomState& zoom = graph_.Zoom;
    if (!zoom.Dragging || !buttons.testFlag(Qt::RightButton))
        return;
    const std::unique_ptr<DeviceContext> dc = client_->GetDC();
    dc->InvertRect(BandPixels(zoom.Rect));
    ExtendZoomBand(zoom.Rect, view_->PlotRect(), at.x(), at.y());
    dc->InvertRect(BandPixels(zoom.Rect));
}

void MainWindow::OnRightButtonUp(QPoint, Qt::KeyboardModifiers)
{
    ZoomState& zoom = graph_.Zoom;
    if (!zoom.Dragging)
        return;
    zoom.Dragging = false;
    // The band stays on the screen; the repaint of the zoom covers it.
    if (HasArea(zoom.Rect))
        ZoomToRectangle();
}

void MainWindow::ZoomToRectangle()
{
    ZoomState& zoom = graph_.Zoom;
    const MeasurementHeader& header = document_.Header();
    if (!zoom.Zoomed) {
        zoom.SavedTimeTexts = AxisTexts::From(header.TimeMinText.Text(), header.TimeMaxText.Text());
        zoom.SavedPotentialTexts =
            AxisTexts::From(header.PotentialMinText.Text(), header.PotentialMaxText.Text());
    }
    zoom.Zoomed = true;

    // Both from the ranges of before the zoom; an axis refused keeps its own.
    const std::optional<ZoomedAxis> time = ZoomTimeAxis(zoom.Rect, view_->PlotRect(), document_.TimeAxis());
    const std::optional<ZoomedAxis> potential =
        ZoomPotentialAxis(zoom.Rect, view_->PlotRect(), document_.PotentialAxis());
    // The document parses the zoomed texts into the ranges and has the graph
    // drawn anew.
    document_.SetAxisTexts(time ? std::optional(time->Texts) : std::nullopt,
                           potential ? std::optional(potential->Texts) : std::nullopt);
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
    case DoubleClickArea::Plot: {
        ZoomState& zoom = graph_.Zoom;
        if (zoom.Zoomed) {
            zoom.Zoomed = false;
            // The texts of before the zoom, parsed again and drawn anew.
            document_.SetAxisTexts(zoom.SavedTimeTexts, zoom.SavedPotentialTexts);
        } else {
            RepaintGraph();
        }
        break;
    }
    }
}
