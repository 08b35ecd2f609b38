// A repaint that puts back the kept frame and the kept pixels of the curve
// shows what drawing everything anew shows, after each change they are kept
// for: a load of another file of the same length, a Shift-edit of a sample,
// a zoom, a colour change and a resize.

#include "app/command_ids.h"
#include "app/main_window.h"
#include "files/configuration.h"
#include "files/data_file.h"
#include "graph/graph_view.h"
#include "testsupport/fake_modules.h"
#include "testsupport/real6_literals.h"
#include "testsupport/scratch_directory.h"
#include "testsupport/scripted_desktop.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

namespace {

class CacheWindow : public MainWindow {
public:
    using MainWindow::MainWindow;
    using MainWindow::OnLeftButtonDown;
    using MainWindow::OnMouseMove;
    using MainWindow::OnRightButtonDown;
    using MainWindow::OnRightButtonUp;
};

class GraphCache : public ::testing::Test {
protected:
    GraphCache()
    {
        window.resize(1000, 700);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        QApplication::processEvents();
    }

    // A data file of 3000 samples over 0 .. 100 s; `phase` tells the curves apart.
    void WriteFile(const std::string& name, long double phase)
    {
        SampleSeries series;
        for (int i = 0; i < 3000; ++i) {
            const long double t = 100.0L * (i + 1) / 3001;
            series.Append({R6(t), R6(0.7L * std::sin(t / 9.0L + phase) + 0.03L * std::sin(t * 17.0L))});
        }
        scratch.Write(name, EncodeDataFile(series, DefaultHeader()));
    }

    void Open(const std::string& name)
    {
        desktop.fileAnswers.push_back(
            FileDialogChoice{QString::fromStdString((scratch.Path() / name).string()), 1});
        window.Dispatch(CM_OPEN);
        ASSERT_EQ(window.Document().FileName(), name);
    }

    // The pictures of two repaints with the caches (the first after a
    // change draws the frame, the next puts it back) against one drawn anew
    // with every sample, each after the same state.
    void ExpectAsDrawnAnew(const char* after)
    {
        window.RepaintGraph();
        const QImage first = window.Client().Surface().copy();
        window.RepaintGraph();
        const QImage cached = window.Client().Surface().copy();
        window.View().SetCaching(false);
        window.RepaintGraph();
        const QImage drawn = window.Client().Surface().copy();
        window.View().SetCaching(true);
        for (const auto& [picture, which] : {std::pair{&first, "first"}, std::pair{&cached, "next"}}) {
            ASSERT_EQ(picture->size(), drawn.size()) << after;
            int differing = 0;
            for (int y = 0; y < drawn.height(); ++y)
                for (int x = 0; x < drawn.width(); ++x)
                    differing += picture->pixel(x, y) != drawn.pixel(x, y);
            EXPECT_EQ(differing, 0) << after << ", the " << which << " repaint";
        }
        // And the cache is in use again for the next step.
        window.RepaintGraph();
    }

    // The curve's red pixels in the plot.
    int Red()
    {
        const QImage& picture = window.Client().Surface();
        const PlotRect& plot = window.View().PlotRect();
        int red = 0;
        for (int y = plot.Top + 1; y < plot.Bottom; ++y)
            for (int x = plot.Left + 1; x < plot.Right; ++x)
                red += picture.pixel(x, y) == qRgb(255, 0, 0);
        return red;
    }

    ScratchDirectory scratch;
    FakeModules modules;
    ScriptedDesktop desktop;
    CacheWindow window{modules.Modules(), desktop};
};

TEST_F(GraphCache, RepaintsFromTheCachesShowWhatDrawingAnewShows)
{
    WriteFile("first.qrv", 0.0L);
    WriteFile("second.qrv", 2.0L);
    Open("first.qrv");
    ExpectAsDrawnAnew("the first load");
    const QImage first = window.Client().Surface().copy();

    Open("second.qrv");  // the same length, another curve
    ExpectAsDrawnAnew("a load of another file of the same length");
    EXPECT_NE(window.Client().Surface(), first);

    // A plain click chooses the sample under x = 500, Shift and a click
    // gives it the potential of row 120.
    window.OnLeftButtonDown(QPoint(500, 300), Qt::NoModifier);
    const std::size_t chosen = std::size_t(window.View().Marks().FirstSampleIndex);
    const Real6 before = window.Document().Series().At(chosen).Potential;
    window.OnLeftButtonDown(QPoint(500, 120), Qt::ShiftModifier);
    ASSERT_NE(window.Document().Series().At(chosen).Potential, before);
    ExpectAsDrawnAnew("a Shift-edit of a sample");

    // The right button's rubber band zooms into the middle.
    window.OnRightButtonDown(QPoint(300, 150), Qt::NoModifier);
    window.OnMouseMove(QPoint(700, 500), Qt::RightButton, Qt::NoModifier);
    window.OnRightButtonUp(QPoint(700, 500), Qt::NoModifier);
    ASSERT_TRUE(window.View().Zoom().Zoomed);
    ExpectAsDrawnAnew("a zoom");

    GraphSettings& graph = window.Configuration().Settings().GraphSettings;
    graph.LineColor = Colour::Rgb(255, 0, 0);
    graph.BackgroundColor = Colour::Rgb(255, 255, 224);
    graph.MarkColor = Colour::Rgb(0, 128, 0);
    window.CreateCurvePen();
    ExpectAsDrawnAnew("a colour change");
    EXPECT_EQ(window.Client().Surface().pixel(80, 460), qRgb(255, 255, 224));

    window.resize(1200, 800);
    QApplication::processEvents();
    ASSERT_GT(window.View().PlotRect().Right, 900);
    ExpectAsDrawnAnew("a resize");
    EXPECT_GT(Red(), 500);
}

}  // namespace
