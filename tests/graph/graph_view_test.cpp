// The graph view on a client area of its own, without a main window: what a
// paint draws, what the run's context draws, and what the view reports.

#include "graph/graph_view.h"

#include "graph/graph_model.h"
#include "graph/graph_view_listener.h"
#include "platform/client_area.h"
#include "testsupport/real6_literals.h"
#include "units/axis_range.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kLine = qRgb(255, 0, 0);
const QRgb kBackground = qRgb(255, 255, 224);

class FakeGraphModel : public GraphModel {
public:
    FakeGraphModel()
    {
        settings.MarkStyle = 5;  // no partition lines
        settings.LineColor = Colour::Rgb(255, 0, 0);
        settings.BackgroundColor = Colour::Rgb(255, 255, 224);
        SetTexts({"0", "100 s", "-1", "1 V"});
    }
    void SetTexts(const GraphAxisTexts& newTexts)
    {
        texts = newTexts;
        ParseHeaderAxes(texts.TimeMin, texts.TimeMax, texts.PotentialMin, texts.PotentialMax,
                        timeAxis, potentialAxis);
    }

    const SampleSeries& Series() const override { return series; }
    const AxisRange& TimeAxis() const override { return timeAxis; }
    const AxisRange& PotentialAxis() const override { return potentialAxis; }
    GraphAxisTexts HeaderTexts() const override { return texts; }
    const GraphSettings& Settings() const override { return settings; }

    SampleSeries series{100};
    AxisRange timeAxis = DefaultTimeAxis();
    AxisRange potentialAxis = DefaultPotentialAxis();
    GraphAxisTexts texts;
    GraphSettings settings = DefaultGraphSettings();
};

class RecordingListener : public GraphViewListener {
public:
    void ShowCellText(GraphCell cell, const std::string& text) override { cells[cell] = text; }
    void ShowSlopeResult(const std::string& text) override { slopeResult = text; }
    void CorrectSamplePotential(std::size_t index, Real6 potential) override
    {
        model.series.At(index).Potential = potential;
        ++corrections;
    }
    void SetAxisTexts(const std::optional<AxisTexts>& time,
                      const std::optional<AxisTexts>& potential) override
    {
        axisTexts.push_back({time, potential});
    }

    explicit RecordingListener(FakeGraphModel& model) : model(model) {}
    FakeGraphModel& model;
    std::map<GraphCell, std::string> cells;
    std::string slopeResult;
    int corrections = 0;
    // Each call's texts, time first.
    std::vector<std::pair<std::optional<AxisTexts>, std::optional<AxisTexts>>> axisTexts;
};

// The client area passes its messages on to the view alone.
class ViewHandler : public ClientAreaHandler {
public:
    void OnClientSize(int width, int height) override { view->Resize(width, height); }
    void OnClientPaint() override {}
    void OnLeftButtonDown(QPoint, Qt::KeyboardModifiers) override {}
    void OnLeftButtonDoubleClick(QPoint, Qt::KeyboardModifiers) override {}
    void OnRightButtonDown(QPoint, Qt::KeyboardModifiers) override {}
    void OnRightButtonUp(QPoint, Qt::KeyboardModifiers) override {}
    void OnMouseMove(QPoint, Qt::MouseButtons, Qt::KeyboardModifiers) override {}

    GraphView* view = nullptr;
};

class GraphViewTest : public ::testing::Test {
protected:
    GraphViewTest()
    {
        handler.view = &view;
        // Left 70, Top 70, Right 1070, Bottom 470: 10 pixels a second on
        // 0 .. 100 s, 200 pixels a volt on -1 .. 1 V.
        client.resize(1090, 495);
        view.Resize(1090, 495);
        view.CreateCurvePen();
        for (int k = 0; k < 10; ++k)
            model.series.Append(SamplePoint{R6(5 + 10 * k), R6(0.05L + 0.1L * k)});
    }

    void Repaint()
    {
        const std::unique_ptr<DeviceContext> dc = client.GetDC();
        client.BeginPaint();
        view.Paint(*dc);
    }
    QRgb Pixel(int x, int y) { return client.Surface().pixel(x, y); }
    static int X(long double t) { return 70 + int(std::lround(t * 10)); }
    static int Y(long double p) { return 470 - int(std::lround((p + 1) * 200)); }

    FakeGraphModel model;
    RecordingListener listener{model};
    ViewHandler handler;
    ClientArea client{handler};
    GraphView view{client, model, listener};
};

TEST_F(GraphViewTest, APaintDrawsTheFrameAndTheCurveOfTheSeriesAndEmptiesTheReadingCells)
{
    for (GraphCell cell : {GraphCell::Time, GraphCell::Potential, GraphCell::Count, GraphCell::Info})
        listener.cells[cell] = "old";
    Repaint();

    EXPECT_EQ(view.PlotRect(), (PlotRect{70, 70, 1070, 470}));
    EXPECT_EQ(view.XScale(), R6(10));
    EXPECT_EQ(view.YScale(), R6(200));
    EXPECT_EQ(Pixel(70, 300), kBlack);
    EXPECT_EQ(Pixel(1069, 300), kBlack);
    EXPECT_EQ(Pixel(500, 70), kBlack);
    EXPECT_EQ(Pixel(500, 469), kBlack);
    EXPECT_EQ(Pixel(100, 100), kBackground);
    // A line leaves out its end point: the last sample's pixel stays bare.
    for (int k = 0; k < 9; ++k)
        EXPECT_EQ(Pixel(X(5 + 10 * k), Y(0.05L + 0.1L * k)), kLine) << k;
    // Halfway along a segment, and nothing before the first sample.
    EXPECT_EQ(Pixel(X(10), Y(0.1L)), kLine);
    EXPECT_EQ(Pixel(X(2), Y(0.02L)), kBackground);
    for (const auto& [cell, text] : listener.cells)
        EXPECT_EQ(text, "") << int(cell);
}

TEST_F(GraphViewTest, TheFrameFollowsTheModelsAxes)
{
    model.SetTexts({"0", "50 s", "0", "1 V"});
    Repaint();
    EXPECT_EQ(view.XScale(), R6(20));
    EXPECT_EQ(view.YScale(), R6(400));
    EXPECT_EQ(Pixel(view.Mapping().X(15), view.Mapping().Y(0.15L)), kLine);
}

TEST_F(GraphViewTest, TheRunsContextDrawsNewSamplesOnlyWhileItIsHeld)
{
    model.series.ReleaseAll();
    view.BeginRun();
    ASSERT_NE(view.RunDC(), nullptr);
    view.PlotRunSample(R6(10), R6(0.5L));
    view.PlotRunSample(R6(30), R6(0.5L));
    EXPECT_EQ(Pixel(X(20), Y(0.5L)), kLine);
    view.EndRun();
    EXPECT_EQ(view.RunDC(), nullptr);
    view.PlotRunSample(R6(50), R6(0.5L));
    EXPECT_EQ(Pixel(X(40), Y(0.5L)), kBackground);
}

TEST_F(GraphViewTest, AClickSelectsTheNearestSampleAndReportsItsTexts)
{
    Repaint();
    // 27 s is nearest to the sample at 25 s; the height plays no part.
    view.LeftButtonDown(QPoint(X(27), 400), Qt::NoModifier, true, false);
    EXPECT_EQ(view.Marks().FirstSampleIndex, 2);
    EXPECT_TRUE(view.Marks().FirstMarkShown);
    EXPECT_EQ(view.Marks().FirstMarkX, X(25));
    EXPECT_EQ(view.Marks().FirstMarkY, Y(0.25L));
    // The cross inverts the background beside the curve.
    EXPECT_EQ(Pixel(X(25) - 5, Y(0.25L)), kBackground ^ 0x00ffffffu);
    EXPECT_EQ(listener.cells[GraphCell::Time], "25.0 s");
    EXPECT_EQ(listener.cells[GraphCell::Potential], "0.250 V");
    EXPECT_EQ(listener.cells[GraphCell::Count], "2");
    EXPECT_EQ(listener.cells[GraphCell::Info], "");

    // Not while a run, pause or monitoring goes on.
    view.LeftButtonDown(QPoint(X(75), 400), Qt::NoModifier, false, false);
    EXPECT_EQ(view.Marks().FirstSampleIndex, 2);

    // Shift: the chosen sample takes the potential under the pointer, by
    // the listener; the cell shows it.
    view.LeftButtonDown(QPoint(X(60), Y(-0.5L)), Qt::ShiftModifier, true, false);
    EXPECT_EQ(listener.corrections, 1);
    EXPECT_EQ(model.series.At(2).Potential, R6(-0.5L));
    EXPECT_EQ(listener.cells[GraphCell::Count], "-0.500 V");

    // Ctrl with the slope analysis on: the second cross and the fit's text.
    view.LeftButtonDown(QPoint(X(55), 300), Qt::ControlModifier, true, true);
    EXPECT_EQ(view.Marks().SecondSampleIndex, 5);
    EXPECT_TRUE(view.Marks().SecondMarkShown);
    EXPECT_FALSE(listener.slopeResult.empty());

    // A repaint forgets the marks.
    Repaint();
    EXPECT_FALSE(view.Marks().FirstMarkShown);
    EXPECT_FALSE(view.Marks().SecondMarkShown);
}

TEST_F(GraphViewTest, TheRubberBandZoomsThroughTheListenerAndTheDoubleClickEndsIt)
{
    Repaint();
    // 1 .. 11 s and 0 .. 0.5 V.
    view.RightButtonDown(QPoint(80, 170));
    EXPECT_TRUE(view.Zoom().Dragging);
    view.MouseMove(QPoint(180, 270), Qt::RightButton);
    view.RightButtonUp();
    EXPECT_FALSE(view.Zoom().Dragging);
    EXPECT_TRUE(view.Zoom().Zoomed);
    ASSERT_EQ(listener.axisTexts.size(), 1u);
    const auto& [time, potential] = listener.axisTexts[0];
    ASSERT_TRUE(time.has_value());
    ASSERT_TRUE(potential.has_value());
    EXPECT_EQ(time->MinString(), "1.0");
    EXPECT_EQ(time->MaxString(), "11.0 s");
    EXPECT_EQ(potential->MinString(), "0.000");
    EXPECT_EQ(potential->MaxString(), "0.500 V");
    EXPECT_EQ(view.Zoom().SavedTimeTexts.MaxString(), "100 s");

    // The texts of before come back once; not zoomed, nothing to give back.
    EXPECT_TRUE(view.EndZoom());
    EXPECT_FALSE(view.Zoom().Zoomed);
    ASSERT_EQ(listener.axisTexts.size(), 2u);
    EXPECT_EQ(listener.axisTexts[1].first->MaxString(), "100 s");
    EXPECT_EQ(listener.axisTexts[1].second->MinString(), "-1");
    EXPECT_FALSE(view.EndZoom());
    EXPECT_EQ(listener.axisTexts.size(), 2u);
}

}  // namespace
