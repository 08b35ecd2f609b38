// The graph on the window's surface: frame, zero lines, grid, labels, the
// curve with its edges and gaps, the size handler and the curve pen.

#include "testsupport/fake_modules.h"
#include "app/main_window.h"
#include "graph/graph_view.h"
#include "testsupport/scripted_desktop.h"
#include "platform/system_colours.h"
#include "testsupport/real6_literals.h"
#include "testsupport/document_edits.h"
#include "files/configuration.h"

#include <QApplication>
#include <QLabel>
#include <QPaintEvent>
#include <QRegion>
#include <QTest>
#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

// The size handler is the window's; a test may call it with the sizes it
// needs while the surface stays larger.
class GraphWindow : public MainWindow {
public:
    using MainWindow::MainWindow;
    using MainWindow::OnClientSize;
};

const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kMark = qRgb(0, 128, 0);
const QRgb kLine = qRgb(255, 0, 0);
const QRgb kBackground = qRgb(255, 255, 224);

class GraphWindowTest : public ::testing::Test {
protected:
    GraphWindowTest()
    {
        window.resize(900, 700);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        QApplication::processEvents();
        GraphSettings& graph = window.Configuration().Settings().GraphSettings;
        graph.MarkStyle = 0;
        graph.Partitions = 4;
        graph.MarkColor = Colour::Rgb(0, 128, 0);
        graph.LineColor = Colour::Rgb(255, 0, 0);
        graph.BackgroundColor = Colour::Rgb(255, 255, 224);
        window.CreateCurvePen();
        // Left 70, Top 70, Right 600, Bottom 470: 530 x 400 pixels. The
        // window was painted at its real size; start from a clean surface.
        window.OnClientSize(620, 495);
        window.Client().Surface().fill(GetSysColor(COLOR_WINDOW));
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

    QRgb Pixel(int x, int y) { return window.Client().Surface().pixel(x, y); }

    // Rows of a column, and columns of a row, inside the plot that carry `colour`.
    std::set<int> RowsIn(int x, QRgb colour)
    {
        std::set<int> rows;
        for (int y = 71; y < 469; ++y)
            if (Pixel(x, y) == colour)
                rows.insert(y);
        return rows;
    }
    std::set<int> ColumnsIn(int y, QRgb colour)
    {
        std::set<int> columns;
        for (int x = 71; x < 599; ++x)
            if (Pixel(x, y) == colour)
                columns.insert(x);
        return columns;
    }

    void Add(long double time, long double potential)
    {
        SetUpLoaded(window.Document(), {{R6(time), R6(potential)}});
    }

    FakeModules modules;
    ScriptedDesktop desktop;
    GraphWindow window{modules.Modules(), desktop};
};

TEST_F(GraphWindowTest, TheFrameIsBlackAroundThePlotBackgroundAndTheToolbarStrip)
{
    window.RepaintGraph();
    EXPECT_EQ(window.View().PlotRect(), (PlotRect{70, 70, 600, 470}));
    for (int x : {70, 300, 599}) {
        EXPECT_EQ(Pixel(x, 70), kBlack) << x;
        EXPECT_EQ(Pixel(x, 469), kBlack) << x;
        EXPECT_NE(Pixel(x, 470), kBlack) << x;
    }
    for (int y : {70, 100, 469}) {
        EXPECT_EQ(Pixel(70, y), kBlack) << y;
        EXPECT_EQ(Pixel(599, y), kBlack) << y;
        EXPECT_NE(Pixel(600, y), kBlack) << y;
    }
    EXPECT_EQ(Pixel(150, 100), kBackground);
    // The strip right of the buttons: framed, in the button face colour.
    EXPECT_EQ(Pixel(700, 22), kBlack);
    EXPECT_EQ(Pixel(700, 46), kBlack);
    EXPECT_EQ(Pixel(700, 30), GetSysColor(COLOR_BTNFACE).rgb());
    EXPECT_EQ(Pixel(700, 60), GetSysColor(COLOR_WINDOW).rgb());
}

TEST_F(GraphWindowTest, ThePartitionsOfMinus500To500mVGoOutFromTheSolidZeroLine)
{
    SetAxes("0", "100 s", "-500", "500 mV");
    window.RepaintGraph();
    EXPECT_EQ(ColumnsIn(270, kMark).size(), 528u);
    // Partition lines at 270 -+ 100; 270 -+ 200 would meet the frame.
    EXPECT_EQ(RowsIn(71, kMark), (std::set<int>{170, 270, 370}));
    // Time zero lies on the left edge: no vertical zero line, and the
    // partitions count from the edge: 132.5 rounds to 132, 397.5 to 398.
    EXPECT_EQ(ColumnsIn(71, kMark), (std::set<int>{202, 335, 468}));

    // Dotted partitions show the plot background in their gaps; the zero
    // line stays solid where no partition line crosses it.
    window.Configuration().Settings().GraphSettings.MarkStyle = 2;
    window.RepaintGraph();
    std::set<QRgb> dotted;
    for (int x = 71; x < 599; ++x)
        dotted.insert(Pixel(x, 170));
    EXPECT_EQ(dotted, (std::set<QRgb>{kMark, kBackground}));
    for (int x = 71; x < 599; ++x) {
        if (x != 202 && x != 335 && x != 468) {
            EXPECT_EQ(Pixel(x, 270), kMark) << x;
        }
    }
}

TEST_F(GraphWindowTest, WithZeroOutsideTheGridCountsFromTheTopEdge)
{
    SetAxes("1000", "1010 s", "100", "500 mV");
    window.RepaintGraph();
    EXPECT_EQ(RowsIn(71, kMark), (std::set<int>{170, 270, 370}));
    EXPECT_EQ(ColumnsIn(71, kMark), (std::set<int>{202, 335, 468}));
    EXPECT_EQ(RowsIn(200, kMark), (std::set<int>{170, 270, 370}));  // no zero line either way
}

TEST_F(GraphWindowTest, MarkStyleNoneKeepsBothZeroLines)
{
    SetAxes("-50", "50 s", "-500", "500 mV");
    window.Configuration().Settings().GraphSettings.MarkStyle = 5;
    window.RepaintGraph();
    EXPECT_EQ(RowsIn(71, kMark), (std::set<int>{270}));
    EXPECT_EQ(ColumnsIn(71, kMark), (std::set<int>{335}));
    EXPECT_EQ(RowsIn(335, kMark).size(), 398u);
}

TEST_F(GraphWindowTest, ADamagedPartitionCountDrawsOnlyTheZeroLines)
{
    SetAxes("-50", "50 s", "-500", "500 mV");
    for (std::int16_t partitions : {std::int16_t(0), std::int16_t(-7), std::int16_t(1000)}) {
        window.Configuration().Settings().GraphSettings.Partitions = partitions;
        window.RepaintGraph();
        EXPECT_EQ(RowsIn(71, kMark), (std::set<int>{270})) << partitions;
        EXPECT_EQ(ColumnsIn(71, kMark), (std::set<int>{335})) << partitions;
    }
}

TEST_F(GraphWindowTest, ASampleOnTheLeftEdgeIsNotDrawnAndTheCurveStartsAtTheNext)
{
    // Default axes 0..100 s and -1..1 V: 0.25 V lies on row 220.
    Add(0, 0.25L);   // x = 70, the edge
    Add(10, 0.25L);  // x = 123
    Add(20, 0.25L);  // x = 176
    window.RepaintGraph();
    std::set<int> expected;
    for (int x = 123; x < 176; ++x)
        expected.insert(x);
    EXPECT_EQ(ColumnsIn(220, kLine), expected);
}

TEST_F(GraphWindowTest, AFarSampleIsCutAtThePlotEdge)
{
    Add(10, 0.0001L);
    Add(10.0001L, 1e6L);  // straight up, far above the plot
    window.RepaintGraph();
    EXPECT_EQ(Pixel(123, 71), kLine);
    EXPECT_EQ(Pixel(123, 70), kLine);   // the top frame row is inside the clip
    EXPECT_NE(Pixel(123, 69), kLine);
}

TEST_F(GraphWindowTest, ARepaintDuringARunLeavesAOneSegmentGap)
{
    window.BeginRunDrawing();  // as Run does: frame, pen up, the held context
    auto sample = [&](long double time) {
        Add(time, 0.25L);
        window.PlotRunSample(R6(time), R6(0.25L));
    };
    sample(10);  // x = 123
    sample(20);  // x = 176
    window.RepaintGraph();
    sample(30);  // x = 229: no segment from 176
    sample(40);  // x = 282
    window.EndRunDrawing();
    std::set<int> expected;
    for (int x = 123; x < 176; ++x)
        expected.insert(x);
    for (int x = 229; x < 282; ++x)
        expected.insert(x);
    EXPECT_EQ(ColumnsIn(220, kLine), expected);

    // A full repaint afterwards joins every stored sample.
    window.RepaintGraph();
    EXPECT_EQ(ColumnsIn(220, kLine).size(), std::size_t(282 - 123));
}

// The rectangles of the client area's paint events.
class PaintRecorder : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted |= static_cast<QPaintEvent*>(event)->region();
        return false;
    }
    QRegion painted;
};

TEST_F(GraphWindowTest, ALiveSampleIsPaintedInTheRectangleOfItsSegmentOnly)
{
    // A long series stored: the live segment's paint does not depend on it.
    std::vector<SamplePoint> stored;
    for (int i = 1; i < 4000; ++i)
        stored.push_back({R6(i / 40.0L), R6(-0.5L)});
    SetUpLoaded(window.Document(), stored);
    window.RepaintGraph();
    window.BeginRunDrawing();
    PaintRecorder recorder;
    window.Client().installEventFilter(&recorder);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !recorder.painted.isEmpty(); }, 2000));
    EXPECT_EQ(recorder.painted.boundingRect(), window.Client().rect());  // the frame: all of it

    recorder.painted = QRegion();
    window.PlotRunSample(R6(10), R6(0.25L));  // x = 123, y = 270 - 50 = 220: a move
    window.PlotRunSample(R6(20), R6(0.5L));   // x = 176, y = 170
    ASSERT_TRUE(QTest::qWaitFor([&] { return !recorder.painted.isEmpty(); }, 2000));
    const QRect segment(QPoint(123, 170), QPoint(176, 220));
    EXPECT_TRUE(recorder.painted.boundingRect().contains(segment));
    EXPECT_TRUE(segment.adjusted(-2, -2, 2, 2).contains(recorder.painted.boundingRect()));
    window.Client().removeEventFilter(&recorder);
    window.EndRunDrawing();
    const std::set<int> rows = RowsIn(150, kLine);
    ASSERT_FALSE(rows.empty());
    EXPECT_GE(*rows.begin(), 190);
    EXPECT_LE(*rows.rbegin(), 200);
}

TEST_F(GraphWindowTest, AfterAResizeDuringARunTheLiveSegmentsStayInTheOldPlot)
{
    window.BeginRunDrawing();
    // Larger: Right 800, Bottom 570; the paint that follows rescales.
    window.OnClientSize(820, 595);
    window.RepaintGraph();
    Add(70, 0.25L);  // x = 70 + 511 = 581, y = 570 - 312 = 258
    Add(90, 0.25L);  // x = 727, inside the new plot only
    window.PlotRunSample(R6(70), R6(0.25L));
    window.PlotRunSample(R6(90), R6(0.25L));
    window.EndRunDrawing();
    for (int x = 581; x < 600; ++x)
        EXPECT_EQ(Pixel(x, 258), kLine) << x;
    for (int x = 600; x < 727; ++x)
        EXPECT_NE(Pixel(x, 258), kLine) << x;
    // The next repaint shows the whole segment.
    window.RepaintGraph();
    EXPECT_EQ(Pixel(700, 258), kLine);
}

TEST_F(GraphWindowTest, AMirroredPotentialAxisPutsItsMinimumAtTheTop)
{
    SetAxes("0", "100 s", "1", "-1 V");
    Add(10, 0.5L);
    Add(20, 0.5L);
    window.RepaintGraph();
    EXPECT_LT(window.View().YScale().Value(), 0);
    EXPECT_EQ(ColumnsIn(370, kLine).size(), std::size_t(176 - 123));
    EXPECT_TRUE(ColumnsIn(170, kLine).empty());
    EXPECT_EQ(ColumnsIn(270, kMark).size(), 528u);  // zero stays in the middle
}

TEST_F(GraphWindowTest, ASmallWindowKeepsThePlotAtItsLimits)
{
    window.OnClientSize(60, 50);
    EXPECT_EQ(window.View().PlotRect(), (PlotRect{70, 70, 100, 80}));
    window.RepaintGraph();
    EXPECT_EQ(Pixel(70, 70), kBlack);
    EXPECT_EQ(Pixel(99, 79), kBlack);
    EXPECT_EQ(Pixel(80, 72), kBackground);
    EXPECT_NE(Pixel(100, 75), kBlack);
    EXPECT_NE(Pixel(85, 80), kBlack);
}

TEST_F(GraphWindowTest, AChangeOfSizeRepaintsTheWholeGraphAtTheNewPlace)
{
    Add(10, 0.25L);
    Add(20, 0.25L);
    window.resize(700, 600);
    QApplication::processEvents();
    const QSize client = window.Client().size();
    const PlotRect expected = PlotRectForClient(client.width(), client.height());
    ASSERT_EQ(window.View().PlotRect(), expected);
    EXPECT_EQ(Pixel(expected.Right - 1, 100), kBlack);
    EXPECT_EQ(Pixel(expected.Right - 1, expected.Bottom - 1), kBlack);
    // The old frame at x = 599 is gone.
    EXPECT_NE(Pixel(599, 100), kBlack);
    const PixelMapping mapping = window.GraphMapping();
    EXPECT_EQ(Pixel(mapping.X(15), mapping.Y(0.25L)), kLine);
}

TEST_F(GraphWindowTest, ARepaintEmptiesTheReadingCellsAndForgetsTheMarks)
{
    // Both crosses, by a plain click's tool and the slope tool.
    Add(20, 0.25L);
    Add(60, -0.25L);
    window.RepaintGraph();
    window.SelectSample(window.GraphMapping().X(20));
    window.AnalyseSlope(0, 1);
    const GraphMarks& marks = window.View().Marks();
    ASSERT_TRUE(marks.FirstMarkShown);
    ASSERT_TRUE(marks.SecondMarkShown);
    ASSERT_NE(marks.SecondMarkX, -1);
    for (int id = 902; id <= 905; ++id)
        window.SetCellText(id, "1.000 V");
    window.SetCellText(901, "Measuring");
    window.RepaintGraph();
    for (int id = 902; id <= 905; ++id)
        EXPECT_EQ(window.StatusCell(id)->text(), "") << id;
    EXPECT_EQ(window.StatusCell(901)->text(), "Measuring");
    EXPECT_EQ(marks.FirstMarkX, -1);
    EXPECT_EQ(marks.FirstMarkY, -1);
    EXPECT_EQ(marks.SecondMarkX, -1);
    EXPECT_EQ(marks.SecondMarkY, -1);
    EXPECT_FALSE(marks.FirstMarkShown);
    EXPECT_FALSE(marks.SecondMarkShown);
}

TEST_F(GraphWindowTest, AShorterLabelCoversALongerOne)
{
    // The potential maximum's box is (0, 60) .. (68, 80), right-aligned.
    SetAxes("0", "100 s", "-1", "1 V");
    window.RepaintGraph();
    const QImage alone = window.Client().Surface().copy(0, 60, 68, 20);
    SetAxes("0", "100 s", "-1", "123456789 V");
    window.RepaintGraph();
    SetAxes("0", "100 s", "-1", "1 V");
    window.RepaintGraph();
    EXPECT_EQ(window.Client().Surface().copy(0, 60, 68, 20), alone);
}

TEST_F(GraphWindowTest, TheCurvePenLivesFromPreparationToShutDown)
{
    FakeModules otherModules;
    ScriptedDesktop otherDesktop;
    MainWindow fresh(otherModules.Modules(), otherDesktop);
    ASSERT_TRUE(fresh.View().CurvePen().has_value());
    EXPECT_EQ(fresh.View().CurvePen()->colour, QColor(255, 0, 0));  // the default line colour
    EXPECT_EQ(fresh.View().CurvePen()->style, PS_SOLID);
    EXPECT_TRUE(fresh.CloseMainWindow());
    EXPECT_FALSE(fresh.View().CurvePen().has_value());
}

TEST_F(GraphWindowTest, AnActivationByAClickRepaints)
{
    window.SetCellText(902, "0.250 s");
    window.OnActivate(false);
    EXPECT_EQ(window.StatusCell(902)->text(), "0.250 s");
    window.OnActivate(true);
    EXPECT_EQ(window.StatusCell(902)->text(), "");
}

}  // namespace
