#include "graph/curve_pixels.h"

#include <array>
#include <algorithm>

std::vector<PlotStep> MapCurve(const PixelMapping& mapping, const SampleSeries& series)
{
    std::vector<PlotStep> steps;
    steps.reserve(series.Count());
    bool penUp = true;
    for (const SamplePoint& sample : series) {
        const PlotStep step = NextPlotStep(mapping, sample.Time.Value(), sample.Potential.Value(), penUp);
        if (step.kind != PlotStep::Kind::Skip)
            steps.push_back(step);
    }
    return steps;
}

namespace {

bool SamePixel(const PlotStep& a, const PlotStep& b)
{
    return a.x == b.x && a.y == b.y;
}

// Adds a step unless it goes nowhere: a line to the pixel it starts from
// draws nothing and leaves the position as it was.
void Keep(std::vector<PlotStep>& kept, const PlotStep& step)
{
    if (!kept.empty() && step.kind == PlotStep::Kind::Line && SamePixel(kept.back(), step))
        return;
    kept.push_back(step);
}

}  // namespace

std::vector<PlotStep> DecimateColumns(const std::vector<PlotStep>& steps)
{
    std::vector<PlotStep> kept;
    kept.reserve(std::min<std::size_t>(steps.size(), 8192));
    std::size_t begin = 0;
    while (begin < steps.size()) {
        std::size_t end = begin + 1;
        while (end < steps.size() && steps[end].x == steps[begin].x &&
               steps[end].kind == PlotStep::Kind::Line)
            ++end;
        const std::size_t last = end - 1;
        if (end - begin <= 6) {
            for (std::size_t i = begin; i < end; ++i)
                Keep(kept, steps[i]);
        } else {
            // The extremes of the whole column, each where it is first
            // reached after leaving the entry and before the exit if it is:
            // there the line turns, which sets its pixel.
            int top = steps[begin].y;
            int bottom = steps[begin].y;
            for (std::size_t i = begin + 1; i < end; ++i) {
                top = std::min(top, steps[i].y);
                bottom = std::max(bottom, steps[i].y);
            }
            // The first move away from the entry and the last move into the
            // exit: the lines before and after the column join them.
            std::size_t second = begin + 1;
            while (second < last && steps[second].y == steps[begin].y)
                ++second;
            std::size_t penultimate = last - 1;
            while (penultimate > begin && steps[penultimate].y == steps[last].y)
                --penultimate;
            std::size_t highest = end;
            std::size_t lowest = end;
            for (std::size_t i = second; i < last && (highest == end || lowest == end); ++i) {
                if (highest == end && steps[i].y == top)
                    highest = i;
                if (lowest == end && steps[i].y == bottom)
                    lowest = i;
            }
            std::array<std::size_t, 6> chosen{begin, second, highest, lowest, penultimate, last};
            std::sort(chosen.begin(), chosen.end());
            std::size_t previous = end;
            for (const std::size_t i : chosen) {
                if (i != previous && i != end)
                    Keep(kept, steps[i]);
                previous = i;
            }
        }
        begin = end;
    }
    return kept;
}

const std::vector<PlotStep>& CurvePixelCache::Steps(const PixelMapping& mapping,
                                                    const SampleSeries& series)
{
    if (!valid_ || !(mapping_ == mapping) || revision_ != series.Revision()) {
        steps_ = DecimateColumns(MapCurve(mapping, series));
        mapping_ = mapping;
        revision_ = series.Revision();
        valid_ = true;
    }
    return steps_;
}
