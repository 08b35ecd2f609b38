// The mouse on the graph: choosing a sample, correcting its potential, the
// slope analysis with its second cross, the zoom and its end, and the axis
// dialogs by a double click beside the plot.

#include "app/command_ids.h"
#include "platform/command_menu.h"
#include "testsupport/fake_modules.h"
#include "app/main_window.h"
#include "graph/graph_view.h"
#include "testsupport/scripted_desktop.h"
#include "platform/system_colours.h"
#include "testsupport/real6_literals.h"
#include "testsupport/document_edits.h"
#include "files/configuration.h"
#include "acquisition/acquisition_state.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

namespace {

using CallKind = ScriptedDesktop::CallKind;
using Pixels = std::set<std::pair<int, int>>;

class MouseWindow : public MainWindow {
public:
    using MainWindow::MainWindow;
    using MainWindow::OnClientSize;
    using MainWindow::OnLeftButtonDoubleClick;
    using MainWindow::OnLeftButtonDown;
    using MainWindow::OnMouseMove;
    using MainWindow::OnRightButtonDown;
    using MainWindow::OnRightButtonUp;
};

const QRgb kLine = qRgb(255, 0, 0);
const QRgb kBackground = qRgb(255, 255, 224);

// The pixels of a cross at (x, y) inside the plot 70, 70 .. 1070, 470.
Pixels CrossPixels(int x, int y)
{
    Pixels pixels;
    for (int i = x - 10; i < x + 10; ++i)
        pixels.insert({i, y});
    for (int j = y + 10; j > y - 10; --j)
        pixels.insert({x, j});
    pixels.erase({x, y});  // inverted by both arms
    Pixels inside;
    for (auto p : pixels)
        if (p.first > 70 && p.first < 1070 && p.second > 70 && p.second < 470)
            inside.insert(p);
    return inside;
}

class MouseToolsTest : public ::testing::Test {
protected:
    MouseToolsTest()
    {
        window.resize(1200, 700);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        QApplication::processEvents();
        GraphSettings& graph = window.Configuration().Settings().GraphSettings;
        graph.MarkStyle = 5;
        graph.LineColor = Colour::Rgb(255, 0, 0);
        graph.MarkColor = Colour::Rgb(0, 128, 0);
        graph.BackgroundColor = Colour::Rgb(255, 255, 224);
        window.CreateCurvePen();
        // Left 70, Top 70, Right 1070, Bottom 470: 10 pixels a second on
        // 0 .. 100 s, 200 pixels a volt on -1 .. 1 V.
        window.OnClientSize(1090, 495);
        SetAxes("0", "100 s", "-1", "1 V");
        // Samples at 5, 15, .. 95 s with 0.05, 0.15, .. 0.95 V.
        std::vector<SamplePoint> samples;
        for (int k = 0; k < 10; ++k)
            samples.push_back(SamplePoint{R6(5 + 10 * k), R6(0.05L + 0.1L * k)});
        SetUpLoaded(window.Document(), samples);
        window.RepaintGraph();
    }

    void SetAxes(const char* timeMin, const char* timeMax, const char* potentialMin,
                 const char* potentialMax)
    {
        SetUpHeader(window.Document(), [&](MeasurementHeader& header) {
            header.TimeMinText.SetText(timeMin);
            header.TimeMaxText.SetText(timeMax);
            header.PotentialMinText.SetText(potentialMin);
            header.PotentialMaxText.SetText(potentialMax);
        });
    }

    QImage Picture() { return window.Client().Surface().copy(); }
    QRgb Pixel(int x, int y) { return window.Client().Surface().pixel(x, y); }
    std::string Cell(int id) { return window.StatusCell(id)->text().toStdString(); }
    // The pixels where the surface now differs from `before`; every one of
    // them must be the inversion of what was there.
    Pixels Changed(const QImage& before)
    {
        const QImage& now = window.Client().Surface();
        Pixels changed;
        for (int y = 0; y < now.height(); ++y)
            for (int x = 0; x < now.width(); ++x)
                if (now.pixel(x, y) != before.pixel(x, y)) {
                    EXPECT_EQ(now.pixel(x, y), before.pixel(x, y) ^ 0x00ffffffu) << x << "," << y;
                    changed.insert({x, y});
                }
        return changed;
    }
    void Click(int x, int y, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::mouseClick(&window.Client(), Qt::LeftButton, modifiers, QPoint(x, y));
    }
    void Drag(QPoint from, QPoint to)
    {
        window.OnRightButtonDown(from, Qt::NoModifier);
        window.OnMouseMove(to, Qt::RightButton, Qt::NoModifier);
        window.OnRightButtonUp(to, Qt::NoModifier);
    }
    static int X(long double t) { return 70 + int(std::lround(t * 10)); }
    static int Y(long double p) { return 470 - int(std::lround((p + 1) * 200)); }

    FakeModules modules;
    ScriptedDesktop desktop;
    MouseWindow window{modules.Modules(), desktop};
    const GraphMarks& marks = window.View().Marks();
    const ZoomState& zoom = window.View().Zoom();
};

TEST_F(MouseToolsTest, PlainClickMarksTheNearestSampleAndShowsIt)
{
    const QImage before = Picture();
    // 27 s is nearest to the sample at 25 s; the height plays no part.
    Click(X(27), 400);
    EXPECT_EQ(marks.FirstSampleIndex, 2);
    EXPECT_EQ(marks.FirstMarkX, X(25));
    EXPECT_EQ(marks.FirstMarkY, Y(0.25L));
    EXPECT_TRUE(marks.FirstMarkShown);
    EXPECT_EQ(Changed(before), CrossPixels(X(25), Y(0.25L)));
    EXPECT_EQ(Cell(902), "25.0 s");
    EXPECT_EQ(Cell(903), "0.250 V");
    EXPECT_EQ(Cell(904), "2");
    EXPECT_EQ(Cell(905), "");

    // The next click moves the cross: the old one is gone.
    Click(X(93), 100);
    EXPECT_EQ(marks.FirstSampleIndex, 9);
    EXPECT_EQ(Changed(before), CrossPixels(X(95), Y(0.95L)));
    EXPECT_EQ(Cell(904), "9");

    // A repaint forgets the marks; drawing the old cross again is not needed.
    window.RepaintGraph();
    EXPECT_FALSE(marks.FirstMarkShown);
    EXPECT_EQ(marks.FirstMarkX, -1);
    EXPECT_EQ(Cell(904), "");
}

TEST_F(MouseToolsTest, ClicksOnTheFrameOutsideWhileRunningOrWithoutSamplesDoNothing)
{
    const QImage before = Picture();
    for (auto [x, y] : {std::pair{70, 300}, {1070, 300}, {500, 70}, {500, 470}, {30, 300}})
        Click(x, y);
    window.Acquisition().RunState = RUN_PAUSED;
    Click(500, 300);
    window.Acquisition().RunState = RUN_IDLE;
    SetUpEmpty(window.Document());
    Click(500, 300);
    EXPECT_FALSE(marks.FirstMarkShown);
    EXPECT_TRUE(Changed(before).empty());
    EXPECT_EQ(Cell(902), "");
}

TEST_F(MouseToolsTest, ShiftClickMovesTheChosenSampleToThePointersPotential)
{
    // Without a chosen sample Shift selects one.
    Click(X(45), 300, Qt::ShiftModifier);
    EXPECT_EQ(marks.FirstSampleIndex, 4);
    EXPECT_EQ(window.Document().Series().At(4).Potential, R6(0.45L));

    Click(X(25), 300);
    // Row 150 is -1 + 2 * (470 - 150) / 400 = 0.6 V.
    Click(X(80), 150, Qt::ShiftModifier);
    const SampleSeries& series = window.Document().Series();
    EXPECT_EQ(series.At(2).Potential, R6(0.6L));
    EXPECT_EQ(series.At(2).Time, R6(25));
    EXPECT_EQ(series.At(1).Potential, R6(0.15L));
    EXPECT_EQ(series.At(3).Potential, R6(0.35L));
    EXPECT_EQ(marks.FirstMarkX, X(25));
    EXPECT_EQ(marks.FirstMarkY, 150);
    EXPECT_EQ(Cell(904), "0.600 V");
    EXPECT_EQ(Cell(902), "25.0 s");
    EXPECT_FALSE(window.Document().Modified());

    // The old segments are painted over, the new ones drawn: halfway from
    // sample 1 (220, 240) to the old (320, 220) and the new (320, 150).
    EXPECT_EQ(Pixel(270, 230), kBackground);
    EXPECT_EQ(Pixel(270, 195), kLine);
    // Halfway from the old and the new sample 2 to sample 3 (420, 200).
    EXPECT_EQ(Pixel(370, 210), kBackground);
    EXPECT_EQ(Pixel(370, 175), kLine);
    // The rest of the curve stays: from sample 5 (620, 160) to 6 (720, 140).
    EXPECT_EQ(Pixel(670, 150), kLine);
}

TEST_F(MouseToolsTest, ShiftClickOnTheLastSampleRedrawsOnlyTheSegmentBeforeIt)
{
    Click(X(95), 300);
    Click(X(95), 400, Qt::ShiftModifier);  // -1 + 2 * 70 / 400 = -0.65 V
    EXPECT_EQ(window.Document().Series().At(9).Potential, R6(-0.65L));
    // From sample 8 (920, 100) to the new (1020, 400).
    EXPECT_EQ(Pixel(970, 250), kLine);
    EXPECT_EQ(Pixel(970, 90), kBackground);
}

TEST_F(MouseToolsTest, CtrlClickFitsTheLineFromTheFirstSampleToTheSecond)
{
    window.Dispatch(CM_SLOPE_ANALYSIS);
    const QImage before = Picture();
    Click(X(25), 300);
    Click(X(65), 300, Qt::ControlModifier);
    EXPECT_EQ(marks.SecondSampleIndex, 6);
    EXPECT_TRUE(marks.SecondMarkShown);
    Pixels both = CrossPixels(X(25), Y(0.25L));
    both.merge(CrossPixels(X(65), Y(0.65L)));
    EXPECT_EQ(Changed(before), both);
    EXPECT_EQ(Cell(902), "65.0 s");
    EXPECT_EQ(Cell(903), "0.650 V");
    EXPECT_EQ(Cell(904), "6");
    // 0.1 V in 10 s; samples 2 .. 6 average 0.45 V at 45 s.
    EXPECT_EQ(Cell(905), "10.000 mV/s   450.0 mV   45.00 s");

    // A second Ctrl-click before the first sample moves the second cross.
    Click(X(5), 300, Qt::ControlModifier);
    both = CrossPixels(X(25), Y(0.25L));
    both.merge(CrossPixels(X(5), Y(0.05L)));
    EXPECT_EQ(Changed(before), both);
    EXPECT_EQ(Cell(905), "10.000 mV/s   150.0 mV   15.00 s");

    // On the first sample itself: the cross and cells move, the result stays.
    Click(X(25), 300, Qt::ControlModifier);
    EXPECT_EQ(Cell(904), "2");
    EXPECT_EQ(Cell(905), "10.000 mV/s   150.0 mV   15.00 s");

    // A plain click takes the second cross away and empties the result.
    Click(X(85), 300);
    EXPECT_FALSE(marks.SecondMarkShown);
    EXPECT_EQ(Changed(before), CrossPixels(X(85), Y(0.85L)));
    EXPECT_EQ(Cell(905), "");
}

TEST_F(MouseToolsTest, SlopeAnalysisOptionTogglesAndCtrlClickWithoutItSelects)
{
    ASSERT_EQ(window.Configuration().Settings().SlopeAnalysis, 0);
    window.Dispatch(CM_SLOPE_ANALYSIS);
    EXPECT_EQ(window.Configuration().Settings().SlopeAnalysis, CM_SLOPE_ANALYSIS);
    EXPECT_TRUE(window.Menu().IsChecked(CM_SLOPE_ANALYSIS));
    window.Dispatch(CM_SLOPE_ANALYSIS);
    EXPECT_EQ(window.Configuration().Settings().SlopeAnalysis, 0);
    EXPECT_FALSE(window.Menu().IsChecked(CM_SLOPE_ANALYSIS));

    Click(X(25), 300);
    Click(X(65), 300, Qt::ControlModifier);
    EXPECT_EQ(marks.FirstSampleIndex, 6);
    EXPECT_FALSE(marks.SecondMarkShown);
    EXPECT_EQ(Cell(905), "");
}

TEST_F(MouseToolsTest, ZoomIntoTheBandAndBackByDoubleClickInThePlot)
{
    const MeasurementHeader method = window.Configuration().Config().Methods[0];
    // Columns 80 .. 180 are 1 .. 11 s; rows 80 .. 130 are 0.95 .. 0.7 V.
    window.OnRightButtonDown(QPoint(80, 80), Qt::NoModifier);
    EXPECT_TRUE(zoom.Dragging);
    const QColor inside = window.Client().Surface().pixelColor(100, 100);
    window.OnMouseMove(QPoint(180, 130), Qt::RightButton, Qt::NoModifier);
    EXPECT_EQ(Pixel(100, 100), inside.rgb() ^ 0x00ffffffu);
    window.OnRightButtonUp(QPoint(180, 130), Qt::NoModifier);
    EXPECT_FALSE(zoom.Dragging);
    EXPECT_TRUE(zoom.Zoomed);

    const MeasurementHeader& header = window.Document().Header();
    EXPECT_EQ(header.TimeMinText.Text(), "1.0");
    EXPECT_EQ(header.TimeMaxText.Text(), "11.0 s");
    EXPECT_EQ(header.PotentialMinText.Text(), "0.700");
    EXPECT_EQ(header.PotentialMaxText.Text(), "0.950 V");
    EXPECT_DOUBLE_EQ(double(window.Document().TimeAxis().Min.Value()), 1.0);
    EXPECT_EQ(window.Document().PotentialAxis().Max, R6(0.95L));
    // The repaint covered the band; the method keeps the texts of before.
    EXPECT_EQ(Pixel(100, 100), kBackground);
    EXPECT_EQ(window.Configuration().Config().Methods[0].TimeMaxText.Text(),
              method.TimeMaxText.Text());

    // A nested zoom keeps the texts of before the first.
    Drag(QPoint(570, 70), QPoint(1070, 470));
    EXPECT_EQ(header.TimeMinText.Text(), "6.00");
    EXPECT_EQ(header.TimeMaxText.Text(), "11.00 s");

    window.OnLeftButtonDoubleClick(QPoint(500, 300), Qt::NoModifier);
    EXPECT_FALSE(zoom.Zoomed);
    EXPECT_EQ(header.TimeMinText.Text(), "0");
    EXPECT_EQ(header.TimeMaxText.Text(), "100 s");
    EXPECT_EQ(header.PotentialMinText.Text(), "-1");
    EXPECT_EQ(header.PotentialMaxText.Text(), "1 V");
    EXPECT_DOUBLE_EQ(double(window.Document().TimeAxis().Max.Value()), 100.0);
    EXPECT_DOUBLE_EQ(double(window.Document().PotentialAxis().Min.Value()), -1.0);
}

TEST_F(MouseToolsTest, BandWithoutAreaOrMoveWithoutTheRightButtonZoomsNothing)
{
    const QImage before = Picture();
    window.OnRightButtonDown(QPoint(300, 200), Qt::NoModifier);
    window.OnMouseMove(QPoint(400, 300), Qt::NoButton, Qt::NoModifier);
    window.OnRightButtonUp(QPoint(400, 300), Qt::NoModifier);
    EXPECT_FALSE(zoom.Zoomed);
    EXPECT_EQ(window.Document().Header().TimeMaxText.Text(), "100 s");
    EXPECT_TRUE(Changed(before).empty());  // an empty band inverts nothing

    // A release without a press does nothing either.
    window.OnRightButtonUp(QPoint(400, 300), Qt::NoModifier);
    EXPECT_FALSE(zoom.Zoomed);
    // Nor does a double click in the plot while not zoomed, beyond a repaint.
    window.OnLeftButtonDoubleClick(QPoint(500, 300), Qt::NoModifier);
    EXPECT_EQ(window.Document().Header().TimeMaxText.Text(), "100 s");
}

TEST_F(MouseToolsTest, ZoomDuringARunKeepsTheRunsContext)
{
    window.Acquisition().RunState = RUN_MEASURING;
    window.BeginRunDrawing();
    const DeviceContext* runDC = window.View().RunDC();
    Drag(QPoint(570, 70), QPoint(1070, 470));
    EXPECT_EQ(window.View().RunDC(), runDC);
    EXPECT_EQ(window.Document().Header().TimeMinText.Text(), "50.0");
    // Left-button tools stay off while running.
    Click(X(75), 300);
    EXPECT_FALSE(marks.FirstMarkShown);
    window.EndRunDrawing();
    window.Acquisition().RunState = RUN_IDLE;
}

TEST_F(MouseToolsTest, DoubleClickBesideAnAxisOpensItsDialog)
{
    modules.answers.rangeFor = 7;
    window.Acquisition().ConverterRange = 2;
    SetUpHeader(window.Document(), [&](MeasurementHeader& header) { header.NameText.SetText("edited"); });

    window.OnLeftButtonDoubleClick(QPoint(30, 300), Qt::NoModifier);
    ASSERT_EQ(desktop.CallsOf(CallKind::Dialog).size(), 1u);
    EXPECT_EQ(desktop.CallsOf(CallKind::Dialog).back().dialogName, "POTENTIAL_AXIS");
    // The converter range stays; the method receives the header.
    EXPECT_EQ(window.Acquisition().ConverterRange, 2);
    EXPECT_EQ(window.Configuration().Config().Methods[0].NameText.Text(), "edited");

    window.OnLeftButtonDoubleClick(QPoint(500, 480), Qt::NoModifier);
    ASSERT_EQ(desktop.CallsOf(CallKind::Dialog).size(), 2u);
    EXPECT_EQ(desktop.CallsOf(CallKind::Dialog).back().dialogName, "TIME_AXIS");

    // Right of the plot, above it and in the corner below left: nothing.
    for (QPoint at : {QPoint(1080, 300), QPoint(500, 60), QPoint(30, 480)})
        window.OnLeftButtonDoubleClick(at, Qt::NoModifier);
    EXPECT_EQ(desktop.CallsOf(CallKind::Dialog).size(), 2u);
}

// The click that activates the window repaints the graph before it marks
// its sample, whether the press reaches the window before the activation
// (no window manager) or after it: the cross and the readout stay.
TEST_F(MouseToolsTest, TheClickThatActivatesTheWindowKeepsItsCrossAndReadout)
{
    QWidget other;
    other.show();
    for (bool pressFirst : {true, false}) {
        SCOPED_TRACE(pressFirst);
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        ASSERT_FALSE(window.isActiveWindow());
        // A dot that only a repaint removes.
        window.Client().Surface().setPixel(500, 300, qRgb(0, 0, 255));

        const QPoint at(X(46), 300);  // nearest to the sample at 45 s
        if (pressFirst) {
            // The button stays down until the activation has been handled.
            QTest::mousePress(&window.Client(), Qt::LeftButton, Qt::NoModifier, at);
            window.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
            QTest::mouseRelease(&window.Client(), Qt::LeftButton, Qt::NoModifier, at);
            EXPECT_EQ(Pixel(500, 300), kBackground);  // the activation repainted
        } else {
            window.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
            Click(at.x(), at.y());
        }
        QApplication::processEvents();

        EXPECT_TRUE(marks.FirstMarkShown);
        EXPECT_EQ(marks.FirstSampleIndex, 4);
        EXPECT_EQ(Cell(902), "45.0 s");
        EXPECT_EQ(Cell(903), "0.450 V");
        EXPECT_EQ(Cell(904), "4");
        // The picture of a repaint followed by the click.
        const QImage seen = Picture();
        window.RepaintGraph();
        window.OnLeftButtonDown(at, Qt::NoModifier);
        EXPECT_EQ(seen, Picture());
    }
}

TEST_F(MouseToolsTest, DoubleClickThroughTheWindowSystemReachesTheHandler)
{
    QTest::mouseDClick(&window.Client(), Qt::LeftButton, Qt::NoModifier, QPoint(500, 480));
    ASSERT_EQ(desktop.CallsOf(CallKind::Dialog).size(), 1u);
    EXPECT_EQ(desktop.CallsOf(CallKind::Dialog).back().dialogName, "TIME_AXIS");
}

}  // namespace
