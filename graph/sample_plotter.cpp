#include "graph/sample_plotter.h"

#include <algorithm>

PlotStep NextPlotStep(const PixelMapping& mapping, long double time, long double potential,
                      bool& penUp)
{
    PlotStep step;
    step.x = mapping.X(time);
    // Strictly inside: a sample on an edge is left out, and the pen keeps
    // its state, so the curve starts with the next sample inside.
    if (!(mapping.Rect.Left < step.x && step.x < mapping.Rect.Right))
        return step;
    step.y = std::clamp(mapping.Y(potential), -kDrawingLimit, kDrawingLimit);
    step.kind = penUp ? PlotStep::Kind::Move : PlotStep::Kind::Line;
    penUp = false;
    return step;
}

void PlotSample(const PixelMapping& mapping, long double time, long double potential,
                bool& penUp, DeviceContext& dc)
{
    const PlotStep step = NextPlotStep(mapping, time, potential, penUp);
    if (step.kind == PlotStep::Kind::Move)
        dc.MoveTo(step.x, step.y);
    else if (step.kind == PlotStep::Kind::Line)
        dc.LineTo(step.x, step.y);
}
