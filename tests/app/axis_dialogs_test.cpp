// The X axis, Y axis and Graph setup commands with their dialogs, and the
// potential axis opened from the graph.

#include "graph/axis_dialogs.h"
#include "testsupport/fake_modules.h"
#include "graph/graph_preview.h"
#include "graph/graph_setup_dialog.h"
#include "graph/graph_view.h"
#include "app/main_window.h"
#include "testsupport/scripted_desktop.h"
#include "testsupport/real6_literals.h"
#include "testsupport/document_edits.h"
#include "files/configuration.h"
#include "acquisition/acquisition_state.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

using CallKind = ScriptedDesktop::CallKind;

// Dialog items carry their control id as object name. The result is null when the dialog has no
// edit of that id, and the callers use it unchecked.
QLineEdit* Edit(QDialog& dialog, const char* id)
{
    return dialog.findChild<QLineEdit*>(id);
}

// Looks for the common button base class, so the same helper reaches push buttons and radio
// buttons.
void Press(QDialog& dialog, const char* id)
{
    dialog.findChild<QAbstractButton*>(id)->click();
}

// Runs the commands on a real main window. The constructor leaves two marks, a filled status cell
// and an edited header name, and the tests look at what a command made of them. Script() queues
// the operator's part and has to be called before Dispatch, because the step runs while the
// command has its dialog open.
class AxisCommands : public ::testing::Test {
protected:
    AxisCommands()
    {
        // Marks of a repaint: it empties the status cells 902 to 905.
        window.SetCellText(902, "before");
        // The name is changed in the document; finding it in Method() later shows that the command
        // carried the header over to the current method.
        SetUpHeader(window.Document(), [](MeasurementHeader& header) { header.NameText.SetText("edited"); });
    }

    bool Repainted() const { return window.StatusCell(902)->text().isEmpty(); }
    // Looks the current method up at each call, so a call after a command sees what that command
    // stored.
    const MeasurementHeader& Method()
    {
        const ConfigRecord& config = window.Configuration().Config();
        return config.Methods[config.CurrentMethod];
    }
    // Types the pairs in turn, pressing OK after each, then presses `finish`
    // unless the dialog has closed. Remembers what the edits showed at first.
    void Script(std::vector<std::pair<QString, QString>> pairs, const char* finish)
    {
        // The step runs after Script() has returned, so it holds its own copies of the pairs. Of
        // `finish` only the pointer is copied, which is enough for the string literals the tests
        // pass.
        desktop.dialogSteps.push_back([this, pairs, finish](QDialog& dialog) {
            shown = {Edit(dialog, "101")->text(), Edit(dialog, "102")->text()};
            for (const auto& [min, max] : pairs) {
                Edit(dialog, "101")->setText(min);
                Edit(dialog, "102")->setText(max);
                Press(dialog, "1");
                // An accepted dialog is finished: the remaining pairs and `finish` are skipped,
                // and `left` keeps the texts of the last refused pair.
                if (dialog.result() == QDialog::Accepted)
                    return;
                left = {Edit(dialog, "101")->text(), Edit(dialog, "102")->text()};
            }
            // Reached only when OK has refused every pair.
            Press(dialog, finish);
        });
    }
    std::vector<std::string> ConverterCalls() const
    {
        std::vector<std::string> found;
        // The fake notes each call as text with its arguments; rfind from position 0 matches only
        // at the start of that text.
        for (const std::string& call : modules.Calls())
            if (call.rfind("ViroRangeFor", 0) == 0)
                found.push_back(call);
        return found;
    }

    FakeModules modules;
    ScriptedDesktop desktop;
    // Built from the modules and the desktop, so it is declared after them; it is then also
    // destroyed before them.
    MainWindow window{modules.Modules(), desktop};
    std::pair<QString, QString> shown;
    // The edits after the last refusal; both strings stay empty when the first pair is accepted.
    std::pair<QString, QString> left;
};

TEST_F(AxisCommands, XAxisStoresTheTextsAsTypedWithTheirRangeInTheMethodToo)
{
    Script({{"0", "2 min"}}, "1");
    window.Dispatch(301);
    // Has to stop the test on failure, since the lines below index the first call.
    ASSERT_EQ(desktop.CallsOf(CallKind::Dialog).size(), 1u);
    EXPECT_EQ(desktop.CallsOf(CallKind::Dialog)[0].dialogName, "TIME_AXIS");
    EXPECT_EQ(desktop.CallsOf(CallKind::Dialog)[0].text, "Time axis");
    EXPECT_EQ(desktop.CallsOf(CallKind::Dialog)[0].owner, &window);
    // The axis before the command runs from 0 to 100 s.
    EXPECT_EQ(shown, std::make_pair(QString("0"), QString("100 s")));
    EXPECT_TRUE(desktop.CallsOf(CallKind::MessageBox).empty());

    const MeasurementHeader& header = window.Document().Header();
    EXPECT_EQ(header.TimeMinText.Text(), "0");
    EXPECT_EQ(header.TimeMaxText.Text(), "2 min");
    const AxisRange& axis = window.Document().TimeAxis();
    EXPECT_EQ(axis.Min, R6(0));
    // The range is held in seconds, 2 x 60 = 120, while the unit name and factor keep the minutes
    // that were typed. The minimum "0" needs no unit of its own.
    EXPECT_EQ(axis.Max, R6(120));
    EXPECT_EQ(axis.UnitName, "min");
    EXPECT_EQ(axis.UnitFactor, R6(60));
    EXPECT_EQ(Method().TimeMaxText.Text(), "2 min");
    EXPECT_EQ(Method().NameText.Text(), "edited");
    EXPECT_TRUE(Repainted());
    // The converter range depends on the potential axis alone, so the time axis must not ask for
    // one.
    EXPECT_TRUE(ConverterCalls().empty());
}

TEST_F(AxisCommands, XAxisRefusesAMaximumWithoutUnitAndCancelKeepsEverything)
{
    // A copy, so that the comparison after the command is made with the old range.
    const AxisRange before = window.Document().TimeAxis();
    // No unit on the maximum, then equal ends; then Cancel.
    Script({{"0", "10"}, {"5", "5 s"}}, "2");
    window.Dispatch(301);

    const auto boxes = desktop.CallsOf(CallKind::MessageBox);
    // One box for each refused pair. 5 and "5 s" count as equal because a minimum without a unit
    // is read in the unit of the maximum.
    ASSERT_EQ(boxes.size(), 2u);
    for (const auto& box : boxes) {
        EXPECT_EQ(box.text, "Invalid value of time");
        EXPECT_EQ(box.caption, "Time axis");
        EXPECT_EQ(box.icon, MessageIcon::Exclamation);
        EXPECT_EQ(box.buttons, MessageButtons::Ok);
        EXPECT_NE(box.owner, &window);  // owned by the dialog
    }
    // The dialog stayed open with the texts as typed.
    EXPECT_EQ(left, std::make_pair(QString("5"), QString("5 s")));

    const MeasurementHeader& header = window.Document().Header();
    // The refused texts stay in the edits; the header still has the ones from before the command.
    EXPECT_EQ(header.TimeMinText.Text(), "0");
    EXPECT_EQ(header.TimeMaxText.Text(), "100 s");
    EXPECT_EQ(window.Document().TimeAxis(), before);
    // After Cancel too the method is brought up to date and the graph drawn.
    EXPECT_EQ(Method().NameText.Text(), "edited");
    EXPECT_TRUE(Repainted());
}

TEST_F(AxisCommands, AxisTextsAreWindows1252AndAnUnstorableCharacterIsRefusedByName)
{
    // An en dash for the sign.
    SetUpHeader(window.Document(), [](MeasurementHeader& header) { header.TimeMinText.SetText("\x96" "5"); });
    // Windows-1252 has no ř, so the first pair is refused. The second is accepted and closes the
    // dialog, which leaves the Cancel given here unused.
    Script({{"0", "5 ř"}, {"0", "5 s"}}, "2");
    window.Dispatch(301);

    // Byte 0x96 is the en dash in Windows-1252; read as Latin-1 it would be a control character.
    EXPECT_EQ(shown.first, "–5");
    const auto boxes = desktop.CallsOf(CallKind::MessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.startsWith("Invalid character \"ř\"")) << boxes[0].text.toStdString();
    EXPECT_EQ(boxes[0].caption, "Time axis");
    // The refused text stays as typed, with the character neither dropped nor replaced.
    EXPECT_EQ(left, std::make_pair(QString("0"), QString("5 ř")));
    EXPECT_EQ(window.Document().Header().TimeMaxText.Text(), "5 s");
}

TEST_F(AxisCommands, YAxisChoosesTheConverterRangeForTheAxisWithAFifthToSpare)
{
    // What the fake answers to ViroRangeFor; the command has to take this number over into
    // ConverterRange.
    modules.answers.rangeFor = 6;
    window.Configuration().Settings().ConverterInput = 3;
    Script({{"-500 mV", "2 V"}}, "1");
    window.Dispatch(302);
    EXPECT_EQ(desktop.CallsOf(CallKind::Dialog)[0].dialogName, "POTENTIAL_AXIS");
    EXPECT_EQ(desktop.CallsOf(CallKind::Dialog)[0].text, "Potential axis");
    EXPECT_EQ(shown, std::make_pair(QString("-1"), QString("1 V")));
    const AxisRange& axis = window.Document().PotentialAxis();
    // Compared with a tolerance, since scaling millivolts to volts can leave a rounding error.
    EXPECT_NEAR(axis.Min.Value(), -0.5L, 1e-9L);
    EXPECT_EQ(axis.Max, R6(2));
    EXPECT_EQ(axis.MaxAbs, R6(2));
    // The larger magnitude of the two ends counts: 2 V x 1.2 = 2.4 V, on the input 3 set above.
    EXPECT_EQ(ConverterCalls(), std::vector<std::string>{"ViroRangeFor(3,2.4)"});
    EXPECT_EQ(window.Acquisition().ConverterRange, 6);
    EXPECT_EQ(window.Document().Header().PotentialMinText.Text(), "-500 mV");
    EXPECT_EQ(Method().PotentialMaxText.Text(), "2 V");
    EXPECT_TRUE(Repainted());
}

TEST_F(AxisCommands, YAxisCancelledStillChoosesTheRangeUpdatesTheMethodAndRepaints)
{
    modules.answers.rangeFor = 5;
    window.Configuration().Settings().ConverterInput = 1;
    const AxisRange before = window.Document().PotentialAxis();
    // The first pair fails on the lower-case unit and the second on the decimal comma, so Cancel
    // is what closes the dialog.
    Script({{"0", "1 v"}, {"0,5", "1 V"}}, "2");
    window.Dispatch(302);
    const auto boxes = desktop.CallsOf(CallKind::MessageBox);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "Invalid value of potential");
    EXPECT_EQ(boxes[0].caption, "Potential axis");
    // Neither the range nor, in the next line, the text has taken anything from the refused pairs.
    EXPECT_EQ(window.Document().PotentialAxis(), before);
    EXPECT_EQ(window.Document().Header().PotentialMaxText.Text(), "1 V");
    // The default axis -1 .. 1 V asks for 1.2 V.
    EXPECT_EQ(ConverterCalls(), std::vector<std::string>{"ViroRangeFor(1,1.2)"});
    EXPECT_EQ(window.Acquisition().ConverterRange, 5);
    EXPECT_EQ(Method().NameText.Text(), "edited");
    EXPECT_TRUE(Repainted());
}

TEST_F(AxisCommands, YAxisTakesKilovoltsAndAReversedRange)
{
    Script({{"1 kV", "500 mV"}}, "1");
    window.Dispatch(302);
    const AxisRange& axis = window.Document().PotentialAxis();
    // The minimum may be the larger end: 1 kV is stored as 1000 V and the ends are not swapped.
    EXPECT_EQ(axis.Min, R6(1000));
    EXPECT_NEAR(axis.Max.Value(), 0.5L, 1e-9L);
    // The axis takes its unit from the maximum, although the minimum was typed in kV.
    EXPECT_EQ(axis.UnitName, "mV");
}

TEST_F(AxisCommands, PotentialAxisFromTheGraphLeavesTheConverterRangeAlone)
{
    // A value of its own, so that a range chosen by mistake would show. Command 302 edits the same
    // axis but does choose the range.
    window.Acquisition().ConverterRange = 2;
    Script({{"0", "200 mV"}}, "1");
    window.EditPotentialAxisFromGraph();
    EXPECT_NEAR(window.Document().PotentialAxis().Max.Value(), 0.2L, 1e-9L);
    EXPECT_TRUE(ConverterCalls().empty());
    EXPECT_EQ(window.Acquisition().ConverterRange, 2);
    EXPECT_EQ(Method().PotentialMaxText.Text(), "200 mV");
    EXPECT_TRUE(Repainted());
}

TEST_F(AxisCommands, LongTextsAreCutToTwentyCharacters)
{
    // Uncut, the maximum would be a valid 12 s and no box would appear.
    Script({{"0", "000000000000000000012 s"}}, "2");
    window.Dispatch(301);
    // The edit holds 20 characters: "00000000000000000001" has no unit.
    ASSERT_EQ(desktop.CallsOf(CallKind::MessageBox).size(), 1u);
    EXPECT_EQ(window.Document().Header().TimeMaxText.Text(), "100 s");
}

// --- Graph setup -----------------------------------------------------------

class GraphSetupCommand : public AxisCommands {
protected:
    // Gives each test a known graph setup and a curve pen whose colour differs from the configured
    // one.
    GraphSetupCommand()
    {
        GraphSettings& graph = Settings();
        graph.MarkStyle = 2;
        graph.Partitions = 10;
        graph.LineColor = Colour::Rgb(255, 0, 0);
        graph.MarkColor = Colour::Rgb(128, 128, 128);
        graph.BackgroundColor = Colour::Rgb(255, 255, 255);
        graph.CustomColors.fill(kWhite);
        // Taken while the line colour is red, the colour that is put back below, so it equals the
        // settings each test starts with.
        before = graph;
        // A pen that the command must replace by one in the line colour.
        graph.LineColor = Colour::Rgb(0, 255, 0);
        // The pen takes the line colour in force at this moment, so it is green although the
        // setting goes back to red. A command that forgot to make a new pen would leave the green
        // one behind.
        window.CreateCurvePen();
        graph.LineColor = Colour::Rgb(255, 0, 0);
    }
    // The settings in use, not a copy: a test can change them before Dispatch and read the outcome
    // afterwards.
    GraphSettings& Settings() { return window.Configuration().Settings().GraphSettings; }
    // The cast to a reference throws if the command opened some other dialog.
    static GraphSetupDialog& Setup(QDialog& dialog) { return dynamic_cast<GraphSetupDialog&>(dialog); }
    static bool Checked(QDialog& dialog, const char* id)
    {
        return dialog.findChild<QRadioButton*>(id)->isChecked();
    }
    // Queues the operator's part. It has to come before Dispatch, which opens the dialog the step
    // works on.
    void Step(std::function<void(QDialog&)> step) { desktop.dialogSteps.push_back(std::move(step)); }

    GraphSettings before;
};

TEST_F(GraphSetupCommand, ShowsTheSettingsAndKeepsAValidPartitionCountAfterRefusals)
{
    Step([this](QDialog& dialog) {
        EXPECT_EQ(Edit(dialog, "101")->text(), "10");
        // Button 104 stands for mark style 2, the style set in the constructor.
        EXPECT_TRUE(Checked(dialog, "104"));
        // 1 and 256 lie just outside the accepted counts, and 255 below is the highest. A fraction
        // or a trailing blank is refused too.
        for (const char* text : {"1", "256", "", "12.5", "10 "}) {
            Edit(dialog, "101")->setText(text);
            Press(dialog, "1");
            ASSERT_NE(dialog.result(), QDialog::Accepted) << text;
        }
        Edit(dialog, "101")->setText("255");
        Press(dialog, "1");
    });
    window.Dispatch(603);
    ASSERT_EQ(desktop.CallsOf(CallKind::Dialog).size(), 1u);
    EXPECT_EQ(desktop.CallsOf(CallKind::Dialog)[0].dialogName, "GRAPH_SETUP");
    EXPECT_EQ(desktop.CallsOf(CallKind::Dialog)[0].text, "Graph setup");
    const auto boxes = desktop.CallsOf(CallKind::MessageBox);
    // One box for each of the five refused texts; the accepted 255 adds none.
    ASSERT_EQ(boxes.size(), 5u);
    for (const auto& box : boxes) {
        EXPECT_EQ(box.text, "Invalid value of parts");
        EXPECT_EQ(box.caption, "Graph setup");
        EXPECT_EQ(box.icon, MessageIcon::Exclamation);
        EXPECT_NE(box.owner, &window);
    }
    EXPECT_EQ(Settings().Partitions, 255);
    EXPECT_EQ(Settings().MarkStyle, 2);
    // Red again, not the green pen the constructor left.
    EXPECT_EQ(window.View().CurvePen(), CreatePen(PS_SOLID, 1, QColor(255, 0, 0)));
    EXPECT_TRUE(Repainted());
}

TEST_F(GraphSetupCommand, MarkTypeNoneIsKeptAndThePreviewShowsNoPartitionLines)
{
    Step([this](QDialog& dialog) {
        Press(dialog, "103");
        EXPECT_TRUE(Checked(dialog, "103"));
        EXPECT_FALSE(Checked(dialog, "104"));
        // Button 103 stands for style 5, which draws no marks.
        EXPECT_EQ(Setup(dialog).Settings().MarkStyle, 5);
        // Kept as a reference so that the check after the next press sees the picture as it was
        // drawn anew.
        const QImage& picture = Setup(dialog).Preview().Picture();
        EXPECT_EQ(picture.pixel(5, 5), qRgb(255, 255, 255));  // drawn at once
        // Grey is the mark colour, so a single grey pixel anywhere would mean that something was
        // drawn with it. Pixel (5, 23) below is grey as soon as style 0 is chosen.
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                ASSERT_NE(picture.pixel(x, y), qRgb(128, 128, 128));
        Press(dialog, "106");
        EXPECT_EQ(Setup(dialog).Settings().MarkStyle, 0);
        EXPECT_EQ(picture.pixel(5, 23), qRgb(128, 128, 128));
        // Back to none before OK, so that style 5 is the one to be stored.
        Press(dialog, "103");
        Press(dialog, "1");
    });
    window.Dispatch(603);
    EXPECT_EQ(Settings().MarkStyle, 5);
}

TEST_F(GraphSetupCommand, ColoursGoThroughTheChooserAndCancelDiscardsEveryChange)
{
    // Taken in the order of the presses 107, 108 and 109: a blue line, a cancelled chooser for the
    // marks, and a dark green background.
    desktop.colourAnswers = {QColor(0, 0, 255), std::nullopt, QColor(0, 64, 0)};
    Step([this](QDialog& dialog) {
        Press(dialog, "107");
        Press(dialog, "108");
        Press(dialog, "109");
        Press(dialog, "105");
        Edit(dialog, "101")->setText("4");
        // The dialog works on its own copy. The changes show here and in the preview, while the
        // settings in use stay as they were.
        const GraphSettings& copy = Setup(dialog).Settings();
        EXPECT_EQ(copy.LineColor, Colour::Rgb(0, 0, 255));
        EXPECT_EQ(copy.MarkColor, Colour::Rgb(128, 128, 128));  // chooser cancelled
        EXPECT_EQ(copy.BackgroundColor, Colour::Rgb(0, 64, 0));
        EXPECT_EQ(Setup(dialog).Preview().Picture().pixel(5, 5), qRgb(0, 64, 0));
        Press(dialog, "2");
    });
    window.Dispatch(603);
    const auto choosers = desktop.CallsOf(CallKind::ChooseColor);
    // The cancelled chooser counts as a call too.
    ASSERT_EQ(choosers.size(), 3u);
    // Each opens on the colour it changes, owned by the dialog.
    EXPECT_EQ(choosers[0].text, "#ff0000");
    EXPECT_EQ(choosers[1].text, "#808080");
    EXPECT_EQ(choosers[2].text, "#ffffff");
    EXPECT_NE(choosers[0].owner, &window);

    GraphSettings& now = Settings();
    EXPECT_EQ(now.MarkStyle, before.MarkStyle);
    EXPECT_EQ(now.Partitions, before.Partitions);
    EXPECT_EQ(now.LineColor, before.LineColor);
    EXPECT_EQ(now.BackgroundColor, before.BackgroundColor);
    // Custom colours are part of the dialog's copy and are dropped with it.
    EXPECT_EQ(now.CustomColors, before.CustomColors);
    // The pen is made anew and the graph drawn after Cancel as well.
    EXPECT_EQ(window.View().CurvePen(), CreatePen(PS_SOLID, 1, QColor(255, 0, 0)));
    EXPECT_TRUE(Repainted());
}

TEST_F(GraphSetupCommand, ChosenColoursAndCustomColoursAreKeptAfterOk)
{
    // A chooser in which the operator defines a custom colour.
    class CustomColourDesktop : public ScriptedDesktop {
    public:
        // The custom colours as the dialog handed them over.
        std::array<QColor, 16> offered;
        std::optional<QColor> ChooseColor(QWidget* owner, QColor initial,
                                          std::array<QColor, 16>& custom) override
        {
            // Copied before the next line changes the array, so that `offered` still shows what
            // the settings held.
            offered = custom;
            custom[3] = QColor(1, 2, 3);
            // The base class notes the call and takes the answer from colourAnswers.
            return ScriptedDesktop::ChooseColor(owner, initial, custom);
        }
    };
    CustomColourDesktop chooser;
    // The fixture's window is bound to the fixture's desktop, so this test needs a window of its
    // own for its chooser.
    MainWindow own(modules.Modules(), chooser);
    GraphSettings& settings = own.Configuration().Settings().GraphSettings;
    settings.CustomColors.fill(kWhite);
    // One entry unlike the others shows that each colour keeps its place on the way to the chooser
    // and back.
    settings.CustomColors[0] = Colour::Rgb(9, 9, 9);
    chooser.colourAnswers = {QColor(0, 128, 255)};
    chooser.dialogSteps.push_back([](QDialog& dialog) {
        Press(dialog, "107");
        Press(dialog, "1");
    });
    own.Dispatch(603);
    EXPECT_EQ(chooser.offered[0], QColor(9, 9, 9));
    EXPECT_EQ(chooser.offered[1], QColor(255, 255, 255));
    EXPECT_EQ(settings.LineColor, Colour::Rgb(0, 128, 255));
    // The entry the chooser changed reaches the settings only because OK was pressed.
    EXPECT_EQ(settings.CustomColors[3], Colour::Rgb(1, 2, 3));
    EXPECT_EQ(settings.CustomColors[0], Colour::Rgb(9, 9, 9));
    EXPECT_EQ(own.View().CurvePen(), CreatePen(PS_SOLID, 1, QColor(0, 128, 255)));
}

TEST_F(GraphSetupCommand, AStyleWithoutAButtonChecksNoneAndIsKept)
{
    // None of the four buttons stands for style 3. OK must not take the missing check for a choice
    // and store another style.
    Settings().MarkStyle = 3;
    Step([](QDialog& dialog) {
        for (const char* id : {"103", "104", "105", "106"})
            EXPECT_FALSE(Checked(dialog, id)) << id;
        Press(dialog, "1");
    });
    window.Dispatch(603);
    EXPECT_EQ(Settings().MarkStyle, 3);
}

TEST_F(GraphSetupCommand, ThePreviewIsDrawnOnceHalfASecondAfterSetUp)
{
    // A colour the preview does not show before its first drawing, so pixel (5, 5) tells whether
    // the drawing has taken place.
    Settings().BackgroundColor = Colour::Rgb(0, 0, 128);
    Step([](QDialog& dialog) {
        GraphSetupDialog& setup = Setup(dialog);
        const QTimer& timer = setup.PreviewTimer();
        EXPECT_TRUE(timer.isActive());
        EXPECT_TRUE(timer.isSingleShot());
        EXPECT_EQ(timer.interval(), 500);
        const QImage& picture = setup.Preview().Picture();
        EXPECT_NE(picture.pixel(5, 5), qRgb(0, 0, 128));
        // The wait lets the event loop run, but only for a tenth of the timer's 500 ms.
        QTest::qWait(50);
        EXPECT_NE(picture.pixel(5, 5), qRgb(0, 0, 128));
        // A single-shot timer turns inactive when it fires. The 2000 ms are an upper limit; the
        // wait ends as soon as the timer has fired.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !timer.isActive(); }, 2000));
        EXPECT_EQ(picture.pixel(5, 5), qRgb(0, 0, 128));
        EXPECT_EQ(picture.pixel(0, 0), qRgb(0, 0, 0));
    });
    window.Dispatch(603);
}

}  // namespace
