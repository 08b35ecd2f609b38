/*
 * Builds the whole export as one string in memory and returns it, leaving the writing to the
 * caller. The header's texts come first, then the column heads, then one row per sample in series
 * order. Heads and rows take their units from the same two axes, so labels and numbers agree.
 */
#include "files/text_export.h"

#include "units/fixed_point.h"

namespace {

constexpr const char* kLineEnd = "\r\n";
constexpr std::size_t kTimeWidth = 7;
constexpr std::size_t kPotentialWidth = 9;

// Right-aligns in a field of the given width; a longer text is kept whole.
std::string PadLeft(const std::string& text, std::size_t width)
{
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

}  // namespace

std::string ExportTextContent(const MeasurementHeader& header, const SampleSeries& series,
                              const AxisRange& timeAxis, const AxisRange& potentialAxis)
{
    std::string out;
    // A row of normal width takes 7 + 1 + 9 + 2 = 19 bytes, so 20 per sample avoids regrowth;
    // longer texts still fit, because the string can grow.
    out.reserve(400 + series.Count() * 20);
    auto line = [&out](const std::string& text) {
        out += text;
        out += kLineEnd;
    };
    line("Quorvane");
    line("Date: " + header.DateText.Text());
    line("Time: " + header.TimeText.Text());
    line("Name: " + header.NameText.Text());
    line("Operator: " + header.OperatorText.Text());
    for (const auto& note : header.NoteLines)
        line(note.Text());
    line("Damping:  " + std::to_string(header.Damping));
    line("Period:   " + FormatFixed(header.Period.Value(), 1));
    line("");
    line("Time\tPotential");
    line("[" + timeAxis.UnitName + "]\t[" + potentialAxis.UnitName + "]");
    for (const SamplePoint& point : series)
        line(PadLeft(FormatAxisValue(point.Time.Value(), timeAxis), kTimeWidth) + "\t" +
             PadLeft(FormatAxisValue(point.Potential.Value(), potentialAxis), kPotentialWidth));
    return out;
}
