/*
 * Connects the graph view to the main window in both directions. The view's questions about
 * samples, axes and settings are answered from the window's document and configuration at each
 * call, with nothing cached here, so a redraw sees their present state. Results go back the other
 * way: texts to the status cells, corrected potentials and new axis texts to the document. The
 * window is held by reference and must outlive this object.
 */
#include "app/graph_view_link.h"

#include "app/command_ids.h"
#include "app/main_window.h"
#include "files/configuration.h"

#include <QLabel>

namespace {

// Info leaves the switch and shares the final return, which also catches a value without a case.
int CellId(GraphCell cell)
{
    switch (cell) {
    case GraphCell::Time:
        return ID_STATUS_TIME;
    case GraphCell::Potential:
        return ID_STATUS_POTENTIAL;
    case GraphCell::Count:
        return ID_STATUS_COUNT;
    case GraphCell::Info:
        break;
    }
    return ID_STATUS_INFO;
}

}  // namespace

const SampleSeries& GraphViewLink::Series() const
{
    return window_.Document().Series();
}

const AxisRange& GraphViewLink::TimeAxis() const
{
    return window_.Document().TimeAxis();
}

const AxisRange& GraphViewLink::PotentialAxis() const
{
    return window_.Document().PotentialAxis();
}

GraphAxisTexts GraphViewLink::HeaderTexts() const
{
    const MeasurementHeader& header = window_.Document().Header();
    return GraphAxisTexts{header.TimeMinText.Text(), header.TimeMaxText.Text(),
                          header.PotentialMinText.Text(), header.PotentialMaxText.Text()};
}

const GraphSettings& GraphViewLink::Settings() const
{
    return window_.Configuration().Settings().GraphSettings;
}

void GraphViewLink::ShowCellText(GraphCell cell, const std::string& text)
{
    window_.SetCellText(CellId(cell), text);
}

void GraphViewLink::ShowSlopeResult(const std::string& text)
{
    // A missing cell is passed over. Latin-1 turns each byte of the text into one character.
    if (QLabel* cell = window_.StatusCell(ID_STATUS_INFO))
        cell->setText(QString::fromLatin1(text));
}

void GraphViewLink::CorrectSamplePotential(std::size_t index, Real6 potential)
{
    window_.Document().SetSamplePotential(index, potential);
}

void GraphViewLink::SetAxisTexts(const std::optional<AxisTexts>& time,
                                 const std::optional<AxisTexts>& potential)
{
    // The document parses them into the ranges and has the graph drawn anew.
    window_.Document().SetAxisTexts(time, potential);
}
