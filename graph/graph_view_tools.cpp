// The mouse on the graph view: reading samples off the curve, correcting the
// potential of one sample, the slope analysis's second cross, and the zoom
// with the right button and its end.

#include "graph/graph_view.h"

#include "graph/graph_frame.h"
#include "graph/graph_model.h"
#include "graph/graph_view_listener.h"
#include "graph/mouse_tools.h"
#include "graph/slope_fit.h"
#include "platform/client_area.h"

#include <algorithm>
#include <string>

void GraphView::ShowSampleCells(long double time, long double potential, int index)
{
    listener_.ShowCellText(GraphCell::Time, AxisValueText(time, model_.TimeAxis()));
    listener_.ShowCellText(GraphCell::Potential, AxisValueText(potential, model_.PotentialAxis()));
    // The index counts from zero, so the first sample of the series shows 0.
    listener_.ShowCellText(GraphCell::Count, std::to_string(index));
}

int GraphView::FindNearestSample(int x) const
{
    // The search is made in time alone, so the height of a click above or below the curve has no
    // influence on the sample found.
    const long double time = TimeUnderPixel(x, plotRect_, model_.TimeAxis());
    return static_cast<int>(::FindNearestSample(model_.Series(), time));
}

void GraphView::LeftButtonDown(QPoint at, Qt::KeyboardModifiers modifiers, bool idle,
                               bool slopeAnalysisOn)
{
    // Everything the choice depends on is gathered in one record. ChooseLeftButtonTool decides
    // from it, and the switch only carries the decision out.
    LeftButtonClick click;
    click.Rect = plotRect_;
    click.X = at.x();
    click.Y = at.y();
    click.Idle = idle;
    click.SampleCount = model_.Series().Count();
    click.Shift = modifiers.testFlag(Qt::ShiftModifier);
    click.Ctrl = modifiers.testFlag(Qt::ControlModifier);
    click.SlopeAnalysisOn = slopeAnalysisOn;
    click.FirstMarkShown = marks_.FirstMarkShown;

    switch (ChooseLeftButtonTool(click)) {
    case LeftButtonTool::None:
        break;
    case LeftButtonTool::EditPotential:
        EditSamplePotential(at.y());
        break;
    case LeftButtonTool::SlopeSecondSample:
        marks_.SecondSampleIndex = static_cast<std::int16_t>(FindNearestSample(at.x()));
        // The fit starts at the sample of the last plain click, whose index SelectSample left in
        // marks_.
        AnalyseSlope(marks_.FirstSampleIndex, marks_.SecondSampleIndex);
        break;
    case LeftButtonTool::SelectSample:
        SelectSample(at.x());
        break;
    }
}

void GraphView::SelectSample(int x)
{
    marks_.FirstSampleIndex = static_cast<std::int16_t>(FindNearestSample(x));
    const SamplePoint& sample = model_.Series().At(static_cast<std::size_t>(marks_.FirstSampleIndex));
    const long double time = sample.Time.Value();
    const long double potential = sample.Potential.Value();
    {
        const std::unique_ptr<DeviceContext> dc = client_.GetDC();
        PrepareMarkDrawing(*dc, plotRect_);
        // Crosses are drawn by inverting pixels, so drawing one again in the same place removes
        // it. This has to happen before the coordinates are overwritten below, or the old cross
        // would stay on the screen.
        DrawCross(*dc, marks_.FirstMarkX, marks_.FirstMarkY);
        // A new first sample ends the old pair, so the second cross goes too; its flag is cleared
        // at the end.
        if (marks_.SecondMarkShown)
            DrawCross(*dc, marks_.SecondMarkX, marks_.SecondMarkY);
        const PixelMapping mapping = Mapping();
        marks_.FirstMarkX = mapping.X(time);
        marks_.FirstMarkY = mapping.Y(potential);
        DrawCross(*dc, marks_.FirstMarkX, marks_.FirstMarkY);
    }
    ShowSampleCells(time, potential, marks_.FirstSampleIndex);
    listener_.ShowCellText(GraphCell::Info, "");
    marks_.FirstMarkShown = true;
    marks_.SecondMarkShown = false;
}

void GraphView::EditSamplePotential(int y)
{
    const SampleSeries& series = model_.Series();
    const std::size_t index = static_cast<std::size_t>(marks_.FirstSampleIndex);
    // DrawFrame resets the crosses but not this index, so it is checked against the series as it
    // is now.
    if (marks_.FirstSampleIndex < 0 || index >= series.Count())
        return;
    const PixelMapping mapping = Mapping();
    {
        const SamplePoint& sample = series.At(index);
        // Recomputed while the sample still holds its old potential, so that the first DrawCross
        // below falls on the cross already there and erases it. The second one draws it at the
        // clicked row.
        marks_.FirstMarkX = mapping.X(sample.Time.Value());
        marks_.FirstMarkY = mapping.Y(sample.Potential.Value());
    }
    const Real6 newPotential =
        Real6::Saturated(PotentialUnderPixel(y, plotRect_, model_.PotentialAxis()));

    const std::unique_ptr<DeviceContext> dc = client_.GetDC();
    PrepareMarkDrawing(*dc, plotRect_);
    DrawCross(*dc, marks_.FirstMarkX, marks_.FirstMarkY);
    marks_.FirstMarkY = y;
    DrawCross(*dc, marks_.FirstMarkX, y);

    // The segments have to replace pixels with the pen's colour; the inverting mode used for the
    // crosses would not do that.
    dc->SetROP2(R2_COPYPEN);
    const GraphSettings& look = model_.Settings();
    const Pen backgroundPen = CreatePen(PS_SOLID, 1, ToQColor(look.BackgroundColor));
    const Pen curvePen = CreatePen(PS_SOLID, 1, ToQColor(look.LineColor));
    // The segments to the neighbours, in the order of the curve.
    const auto plotNeighbourhood = [&] {
        // Lifting the pen keeps the first segment from being joined to whatever was plotted last.
        // For index 5 the line runs through samples 4, 5 and 6; at either end of the series the
        // missing neighbour is left out.
        penUp_ = true;
        if (index > 0)
            PlotSample(series.At(index - 1).Time, series.At(index - 1).Potential, *dc);
        PlotSample(series.At(index).Time, series.At(index).Potential, *dc);
        if (index + 1 < series.Count())
            PlotSample(series.At(index + 1).Time, series.At(index + 1).Potential, *dc);
    };
    dc->SelectPen(backgroundPen);
    // The order matters: the old segments are painted over in the background colour while the
    // series still holds the old potential, then the listener changes the sample, and the second
    // pass reads the new value through the same `series` reference.
    plotNeighbourhood();
    listener_.CorrectSamplePotential(index, newPotential);
    dc->SelectPen(curvePen);
    plotNeighbourhood();

    listener_.ShowCellText(GraphCell::Count,
                           AxisValueText(newPotential.Value(), model_.PotentialAxis()));
}

void GraphView::AnalyseSlope(int i1, int i2)
{
    const SampleSeries& series = model_.Series();
    // Testing the larger index covers both. With 10 samples, 3 and 9 pass, while 3 and 10 return
    // before anything is drawn.
    if (i1 < 0 || i2 < 0 || static_cast<std::size_t>(std::max(i1, i2)) >= series.Count())
        return;
    const SamplePoint& second = series.At(static_cast<std::size_t>(i2));
    const long double time = second.Time.Value();
    const long double potential = second.Potential.Value();
    {
        const std::unique_ptr<DeviceContext> dc = client_.GetDC();
        PrepareMarkDrawing(*dc, plotRect_);
        // Inverts the earlier second cross away before its position is replaced; the first cross
        // stays.
        if (marks_.SecondMarkShown)
            DrawCross(*dc, marks_.SecondMarkX, marks_.SecondMarkY);
        const PixelMapping mapping = Mapping();
        marks_.SecondMarkX = mapping.X(time);
        marks_.SecondMarkY = mapping.Y(potential);
        DrawCross(*dc, marks_.SecondMarkX, marks_.SecondMarkY);
    }
    ShowSampleCells(time, potential, i2);
    marks_.SecondMarkShown = true;
    // One sample gives no line to fit. Its cross and cells are already up to date, and the info
    // cell is left as it was, as it also is when FitSlope returns nothing.
    if (i1 == i2)
        return;

    const std::optional<SlopeFit> fit =
        FitSlope(series, static_cast<std::size_t>(i1), static_cast<std::size_t>(i2));
    if (fit)
        listener_.ShowSlopeResult(FormatSlopeResult(*fit));
}

void GraphView::RightButtonDown(QPoint at)
{
    zoom_.Rect = StartZoomBand(plotRect_, at.x(), at.y());
    zoom_.Dragging = true;
    // Inverting the same pixels twice restores them, so zoom_.Rect must stay exactly what was
    // inverted last; MouseMove relies on it to erase the band.
    client_.GetDC()->InvertRect(BandPixels(zoom_.Rect));
}

void GraphView::MouseMove(QPoint at, Qt::MouseButtons buttons)
{
    if (!zoom_.Dragging || !buttons.testFlag(Qt::RightButton))
        return;
    const std::unique_ptr<DeviceContext> dc = client_.GetDC();
    dc->InvertRect(BandPixels(zoom_.Rect));
    // The rectangle may change only between the two inversions: the first removes the old band,
    // the second shows the new one.
    ExtendZoomBand(zoom_.Rect, plotRect_, at.x(), at.y());
    dc->InvertRect(BandPixels(zoom_.Rect));
}

void GraphView::RightButtonUp()
{
    if (!zoom_.Dragging)
        return;
    zoom_.Dragging = false;
    // The band stays on the screen; the repaint of the zoom covers it.
    if (HasArea(zoom_.Rect))
        ZoomToRectangle();
}

void GraphView::ZoomToRectangle()
{
    // Only the first zoom saves the texts. Zooming from 0..100 to 20..60 and then to 30..40 still
    // leaves 0..100 saved, and one EndZoom goes straight back to it.
    if (!zoom_.Zoomed) {
        const GraphAxisTexts texts = model_.HeaderTexts();
        zoom_.SavedTimeTexts = AxisTexts::From(texts.TimeMin, texts.TimeMax);
        zoom_.SavedPotentialTexts = AxisTexts::From(texts.PotentialMin, texts.PotentialMax);
    }
    // Set even if both axes turn out to be refused below; EndZoom then simply puts the saved texts
    // back.
    zoom_.Zoomed = true;

    // Both from the ranges of before the zoom; an axis refused keeps its own.
    const std::optional<ZoomedAxis> time = ZoomTimeAxis(zoom_.Rect, plotRect_, model_.TimeAxis());
    const std::optional<ZoomedAxis> potential =
        ZoomPotentialAxis(zoom_.Rect, plotRect_, model_.PotentialAxis());
    // Called even with two empty values, because the redrawing it brings is what removes the
    // rubber band from the screen.
    listener_.SetAxisTexts(time ? std::optional(time->Texts) : std::nullopt,
                           potential ? std::optional(potential->Texts) : std::nullopt);
}

bool GraphView::EndZoom()
{
    if (!zoom_.Zoomed)
        return false;
    // Cleared before the listener is called, so the view already counts as not zoomed while the
    // graph is redrawn.
    zoom_.Zoomed = false;
    listener_.SetAxisTexts(zoom_.SavedTimeTexts, zoom_.SavedPotentialTexts);
    return true;
}
