#pragma once
// The main window as the graph view sees it: the document, the parsed axes
// and the graph settings to draw, and the status cells to write.

#include "graph/graph_model.h"
#include "graph/graph_view_listener.h"

class MainWindow;

class GraphViewLink : public GraphModel, public GraphViewListener {
public:
    explicit GraphViewLink(MainWindow& window) : window_(window) {}

    // GraphModel
    const SampleSeries& Series() const override;
    const AxisRange& TimeAxis() const override;
    const AxisRange& PotentialAxis() const override;
    GraphAxisTexts HeaderTexts() const override;
    const GraphSettings& Settings() const override;

    // GraphViewListener
    void ShowCellText(GraphCell cell, const std::string& text) override;
    void ShowSlopeResult(const std::string& text) override;
    void CorrectSamplePotential(std::size_t index, Real6 potential) override;
    void SetAxisTexts(const std::optional<AxisTexts>& time,
                      const std::optional<AxisTexts>& potential) override;

private:
    MainWindow& window_;
};
