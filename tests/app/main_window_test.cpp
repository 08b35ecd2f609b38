// The main window at start-up, its messages, the save prompt, the Help menu
// and the shut-down path.

#include "app/command_ids.h"
#include "platform/command_menu.h"
#include "testsupport/fake_modules.h"
#include "app/main_controls.h"
#include "app/main_window.h"
#include "graph/mouse_tools.h"
#include "testsupport/scripted_desktop.h"
#include "graph/slope_fit.h"
#include "testsupport/scratch_directory.h"
#include "files/configuration.h"
#include "acquisition/acquisition_state.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using CallKind = ScriptedDesktop::CallKind;

// The file a save prompt's Yes writes to when the operator picks one in the
// save dialog; without an answer the dialog is cancelled.
void AnswerTheSaveDialog(ScriptedDesktop& desktop, const ScratchDirectory& scratch, bool picksFile)
{
    desktop.fileAnswers.clear();
    if (picksFile)
        desktop.fileAnswers.push_back(
            FileDialogChoice{QString::fromStdString((scratch / "kept.qrv").string()), 1});
}

// Checks that the save dialog was shown `saves` times and that the directory
// holds the one-sample data file exactly when a save went through, and the
// measurement's journal when `journalLeft`; returns whether a save went through.
bool ExpectSaves(const ScratchDirectory& scratch, int saves, bool picksFile, const ScriptedDesktop& desktop,
                 bool journalLeft)
{
    EXPECT_EQ(desktop.CallsOf(CallKind::SaveFile).size(), std::size_t(saves));
    const bool written = saves == 1 && picksFile;
    std::vector<std::string> expected;
    if (written)
        expected.push_back("kept.qrv");
    if (journalLeft)
        expected.push_back(JournalFileName(::getpid()).string());
    EXPECT_EQ(scratch.Entries(), expected);
    // 742 bytes and 14 for the sample.
    if (written) {
        EXPECT_EQ(std::filesystem::file_size(scratch / "kept.qrv"), 742u + 14u);
    }
    return written;
}

class MainWindowTest : public ::testing::Test {
protected:
    FakeModules modules;
    ScriptedDesktop desktop;
};

// The five black frames of the status strip, in creation order.
std::vector<QRect> StatusFrames(MainWindow& window)
{
    std::vector<QRect> frames;
    for (QFrame* frame : window.Client().findChildren<QFrame*>(QString(), Qt::FindDirectChildrenOnly))
        if (!qobject_cast<QLabel*>(frame) && frame->frameShape() == QFrame::Box)
            frames.push_back(frame->geometry());
    return frames;
}

// Texts of one popup, separators as "-".
std::vector<std::string> PopupTexts(QMenu* popup)
{
    std::vector<std::string> texts;
    for (QAction* action : popup->actions())
        texts.push_back(action->isSeparator() ? "-" : action->text().toStdString() + " #" +
                                                          action->data().toString().toStdString());
    return texts;
}

TEST_F(MainWindowTest, MenuHoldsTheExactTextsAndIdsAtFirstStart)
{
    MainWindow window(modules.Modules(), desktop);
    const QList<QAction*> popups = window.menuBar()->actions();
    std::vector<std::string> titles;
    for (QAction* popup : popups)
        titles.push_back(popup->text().toStdString());
    EXPECT_EQ(titles, (std::vector<std::string>{"&File", "&Work", "&Range", "&Options", "&Methods",
                                                 "&Setup", "&Help"}));
    const std::vector<std::vector<std::string>> expected = {
        {"&New #101", "&Open              F2 #102", "&Save              F3 #103",
         "Sa&ve as... #104", "&Export CSV... #1011", "-", "Page set&up #105", "&Print               F5 #106",
         "Export P&DF report... #1021", "Export &graph picture... #1022", "Print previe&w... #1023", "-",
         "&Config write #107", "-", "E&xit #108"},
        {"&Run              R #201", "&Pause          P #202", "&Stop             S #203", "-",
         "Measuring &info #204", "&Description #205"},
        {"&X axis             X #301", "&Y axis             Y #302", "-", "&Damping #303",
         "&Measurement period #304"},
        {"&2 electrodes #401", "&3 electrodes #402", "&4 electrodes #403", "-",
         "Stop if &max time #404", "&Follow the run #1031", "Stop when sta&ble... #1032",
         "&Ask before stopping a long run #1033", "-", "&Slope analysis #405"},
        {"&Insert method #501", "&Delete method #502", "-", "&0 - Standard #519"},
        {"&Potential calibration #601", "&VIRO module #602", "&Graph setup #603", "&Instrument... #1001"},
        {"&Help index       F1 #701", "&Module info #702", "&About... #703"},
    };
    ASSERT_EQ(popups.size(), qsizetype(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(PopupTexts(popups[qsizetype(i)]->menu()), expected[i]) << titles[i];

    // One method, checked; two electrodes checked; the options off but the
    // question before a long run is stopped.
    EXPECT_TRUE(window.Menu().IsChecked(519));
    EXPECT_TRUE(window.Menu().IsChecked(401));
    EXPECT_FALSE(window.Menu().IsChecked(402));
    EXPECT_FALSE(window.Menu().IsChecked(404));
    EXPECT_FALSE(window.Menu().IsChecked(405));
    EXPECT_FALSE(window.Menu().IsChecked(1031));
    EXPECT_FALSE(window.Menu().IsChecked(1032));
    EXPECT_TRUE(window.Menu().IsChecked(1033));
    EXPECT_EQ(window.windowTitle(), "Quorvane");
}

TEST_F(MainWindowTest, ControlsHaveTheirTextsAndGeometry)
{
    MainWindow window(modules.Modules(), desktop);
    struct Expected {
        int id;
        const char* text;
        QRect geometry;
    };
    const Expected buttons[] = {
        {201, "&Run", {0, 22, 71, 25}},     {202, "&Pause", {70, 22, 71, 25}},
        {203, "&Stop", {140, 22, 71, 25}},  {204, "&Meas", {210, 22, 71, 25}},
        {205, "&Descr", {280, 22, 71, 25}}, {102, "Open", {350, 22, 71, 25}},
        {103, "Save", {420, 22, 71, 25}},   {106, "Print", {490, 22, 81, 25}},
    };
    for (const Expected& e : buttons) {
        SCOPED_TRACE(e.id);
        QPushButton* button = window.Button(e.id);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), e.text);
        EXPECT_EQ(button->geometry(), e.geometry);
        EXPECT_FALSE(button->isDefault());
        EXPECT_FALSE(button->autoDefault());
        // Alt+letter stays with the menu bar.
        EXPECT_TRUE(button->shortcut().isEmpty());
    }
    // The resource's geometry; a cell may be wider (and the strip right of
    // it moved) where the font needs it.
    const Expected cells[] = {
        {901, "", {10, 3, 75, 18}},  {902, "", {100, 3, 65, 18}}, {903, "", {180, 3, 65, 18}},
        {904, "", {260, 3, 45, 18}}, {905, "", {320, 1, 310, 18}},
    };
    const QRect frameGeometry[] = {{-1, -1, 92, 24}, {90, -1, 81, 24}, {170, -1, 81, 24},
                                   {250, -1, 61, 24}, {310, -1, 900, 24}};
    const std::vector<QRect> frames = StatusFrames(window);
    ASSERT_EQ(frames.size(), 5u);
    int moved = 0;
    for (std::size_t k = 0; k < 5; ++k) {
        const Expected& e = cells[k];
        SCOPED_TRACE(e.id);
        QLabel* cell = window.StatusCell(e.id);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->text(), e.text);
        const int grown = cell->width() - e.geometry.width();
        EXPECT_GE(grown, 0);
        EXPECT_EQ(cell->geometry(), e.geometry.adjusted(moved, 0, moved + grown, 0));
        EXPECT_EQ(frames[k], frameGeometry[k].adjusted(moved, 0, moved + grown, 0));
        moved += grown;
    }
}

// Every status text that the formatting code gives for values the cells
// show fits its cell in the cell's font, with the cell inside its frame.
TEST_F(MainWindowTest, StatusCellsHoldTheirLongestTexts)
{
    MainWindow window(modules.Modules(), desktop);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    struct Reading {
        int cell;
        const char* axisMin;
        const char* axisMax;
        long double value;  // seconds or volts
    };
    const Reading readings[] = {
        // A run's last sample at 16000 periods of 100 s on the default axis.
        {902, "0", "100 s", 1600000},
        {902, "0", "999.9 min", -9999.9L * 60},
        {902, "0", "0.5 min", -9.9999L * 60},
        {902, "0", "9999 ms", 99.999L},
        // A reading of a range wider than the axis, as a 1 V range on +-500 mV.
        {903, "-500", "500 mV", -1.0L},
        {903, "-999", "999 mV", -9.9999L},
        {903, "-0.5", "0.5 V", -9.9999L},
        {903, "-500", "500 uV", -0.0099999L},
        {903, "-5", "5 kV", -88.888L},
        // A corrected sample's potential, which lies inside the axis.
        {904, "-500", "500 mV", -0.2946L},
        {904, "-999", "999 mV", -0.9999L},
        {904, "-1000.00", "1000.00 mV", -1.0L},
    };
    std::vector<std::pair<int, std::string>> texts;
    for (const Reading& r : readings) {
        AxisRange axis;
        const AxisTexts axisTexts = AxisTexts::From(r.axisMin, r.axisMax);
        ASSERT_TRUE(r.cell == 902 ? ParseTimeRange(axisTexts, axis) : ParsePotentialRange(axisTexts, axis))
            << r.axisMax;
        texts.emplace_back(r.cell, AxisValueText(r.value, axis));
    }
    for (const char* state : {"Measuring", "   Pause", "  Loading", "   Saving", "  Writting", "  Printing"})
        texts.emplace_back(901, state);
    texts.emplace_back(904, "16000");
    texts.emplace_back(905, FormatSlopeResult(SlopeFit{-88.888L, -20.0L, 1600000}));

    const std::vector<QRect> frames = StatusFrames(window);
    ASSERT_EQ(frames.size(), 5u);
    for (const auto& [id, text] : texts) {
        SCOPED_TRACE(text);
        QLabel* cell = window.StatusCell(id);
        const QFontMetrics metrics(cell->font());
        const QString shown = QString::fromLatin1(text);
        EXPECT_GE(cell->width(), metrics.horizontalAdvance(shown) + kStatusTextMargin);
        EXPECT_GE(cell->width(), metrics.boundingRect(shown).width() + kStatusTextMargin);
        // Inside the frame's lines.
        const QRect frame = frames[std::size_t(id - 901)];
        EXPECT_GT(cell->x(), frame.left());
        EXPECT_LT(cell->geometry().right(), frame.right());
        // And on the screen: the text leaves the cell's last column clear.
        window.SetCellText(id, text);
        if (id == 905)
            cell->setText(shown);  // the slope result is not cut to 20
        const QImage picture = cell->grab().toImage();
        const int last = picture.width() - 1;
        const QRgb background = picture.pixel(last, 0);
        for (int y = 0; y < picture.height(); ++y)
            EXPECT_EQ(picture.pixel(last, y), background) << y;
        cell->clear();
    }
}

TEST_F(MainWindowTest, StatusCellTextsAreCutToTwentyCharacters)
{
    MainWindow window(modules.Modules(), desktop);
    window.SetCellText(905, "123456789012345678901234");
    EXPECT_EQ(window.StatusCell(905)->text(), "12345678901234567890");
}

TEST_F(MainWindowTest, MessageCatalogue)
{
    struct Expected {
        int code;
        const char* text;
        MessageButtons buttons;
        MessageIcon icon;
    };
    const Expected messages[] = {
        {1, "System not ready", MessageButtons::Ok, MessageIcon::Exclamation},
        {2, "Modules are used by other program", MessageButtons::Ok, MessageIcon::Hand},
        {3, "Data not saved. Save the file?", MessageButtons::YesNoCancel, MessageIcon::Exclamation},
        {4, "Cannot write. Full disk.", MessageButtons::Ok, MessageIcon::Exclamation},
        {5, "Invalid value of time", MessageButtons::Ok, MessageIcon::Exclamation},
        {6, "Invalid value of potential", MessageButtons::Ok, MessageIcon::Exclamation},
        {7, "Invalid value of damping", MessageButtons::Ok, MessageIcon::Exclamation},
        {8, "Invalid value of period", MessageButtons::Ok, MessageIcon::Exclamation},
    };
    MainWindow window(modules.Modules(), desktop);
    for (const Expected& e : messages) {
        SCOPED_TRACE(e.code);
        desktop.calls.clear();
        desktop.messageAnswers = {MessageAnswer::No};
        EXPECT_EQ(window.ShowMessage(e.code), MessageAnswer::No);
        ASSERT_EQ(desktop.calls.size(), 1u);
        const ScriptedDesktop::Call& call = desktop.calls[0];
        EXPECT_EQ(call.kind, CallKind::MessageBox);
        EXPECT_EQ(call.owner, &window);
        EXPECT_EQ(call.text, e.text);
        EXPECT_EQ(call.caption, "Quorvane");
        EXPECT_EQ(call.buttons, e.buttons);
        EXPECT_EQ(call.icon, e.icon);
    }
    desktop.calls.clear();
    for (int code : {-1, 0, 9, 100})
        EXPECT_EQ(window.ShowMessage(code), std::nullopt);
    EXPECT_TRUE(desktop.calls.empty());
}

TEST_F(MainWindowTest, QuerySaveDataAnswers)
{
    struct Case {
        bool modified;
        std::optional<MessageAnswer> answer;  // nothing: no question expected
        bool saveSucceeds;
        bool result;
        int saves;
    };
    const Case cases[] = {
        {false, std::nullopt, true, true, 0},
        {true, MessageAnswer::Yes, true, true, 1},
        // Yes, but the save dialog was cancelled or the write failed.
        {true, MessageAnswer::Yes, false, false, 1},
        {true, MessageAnswer::No, true, true, 0},
        {true, MessageAnswer::Cancel, true, false, 0},
    };
    for (const Case& c : cases) {
        ScratchDirectory scratch;
        MainWindow window(modules.Modules(), desktop);
        desktop.calls.clear();
        AnswerTheSaveDialog(desktop, scratch, c.saveSucceeds);
        if (c.modified)
            window.Document().AppendSample(SamplePoint{});
        if (c.answer)
            desktop.messageAnswers = {*c.answer};
        EXPECT_EQ(window.QuerySaveData(), c.result);
        // Yes runs Save, which asks for a name for the untitled document.
        // The measurement's journal goes with a save, not with the answer alone.
        const bool written = ExpectSaves(scratch, c.saves, c.saveSucceeds, desktop,
                                         c.modified && !(c.saves == 1 && c.saveSucceeds));
        EXPECT_EQ(window.Document().MustOfferSave(), c.modified && !written);
        const auto boxes = desktop.CallsOf(CallKind::MessageBox);
        ASSERT_EQ(boxes.size(), c.answer ? 1u : 0u);
        if (c.answer) {
            EXPECT_EQ(boxes[0].text, "Data not saved. Save the file?");
        }
    }
}

TEST_F(MainWindowTest, ElectrodeItemsFollowWhatTheModuleSupports)
{
    struct Case {
        std::map<std::uint8_t, bool> modes;
        std::vector<int> present;
        int checked;  // 0: none
    };
    const Case cases[] = {
        {{{2, true}, {3, true}, {4, true}}, {401, 402, 403}, 401},
        {{{2, true}}, {401}, 401},
        // The stored two electrodes have no item left to check.
        {{{3, true}, {4, true}}, {402, 403}, 0},
        {{}, {}, 0},
    };
    for (const Case& c : cases) {
        FakeModules fake;
        fake.answers.electrodeModes = c.modes;
        MainWindow window(fake.Modules(), desktop);
        std::vector<int> present;
        int checked = 0;
        for (int id : {401, 402, 403}) {
            if (window.Menu().HasItem(id))
                present.push_back(id);
            if (window.Menu().IsChecked(id))
                checked = id;
        }
        EXPECT_EQ(present, c.present);
        EXPECT_EQ(checked, c.checked);
        EXPECT_EQ(fake.Calls(), (std::vector<std::string>{"KlosHasElectrodeMode(2)",
                                                          "KlosHasElectrodeMode(3)",
                                                          "KlosHasElectrodeMode(4)"}));
    }
}

TEST_F(MainWindowTest, ElectrodeCommandsMoveTheCheckMarkAndTheSetting)
{
    MainWindow window(modules.Modules(), desktop);
    modules.ClearCalls();
    window.Dispatch(403);
    EXPECT_EQ(window.Configuration().Settings().Electrodes, 4);
    EXPECT_TRUE(window.Menu().IsChecked(403));
    EXPECT_FALSE(window.Menu().IsChecked(401));
    window.Menu().Action(402)->trigger();
    EXPECT_EQ(window.Configuration().Settings().Electrodes, 3);
    EXPECT_TRUE(window.Menu().IsChecked(402));
    EXPECT_FALSE(window.Menu().IsChecked(403));
    // Clicking the checked item keeps it checked.
    window.Menu().Action(402)->trigger();
    EXPECT_TRUE(window.Menu().IsChecked(402));
    EXPECT_TRUE(modules.Calls().empty());
    EXPECT_TRUE(desktop.calls.empty());
}

TEST_F(MainWindowTest, StopAtMaxTimeToggles)
{
    MainWindow window(modules.Modules(), desktop);
    window.Menu().Action(404)->trigger();
    EXPECT_TRUE(window.Configuration().Settings().StopAtMaxTime);
    EXPECT_TRUE(window.Menu().IsChecked(404));
    window.Menu().Action(404)->trigger();
    EXPECT_FALSE(window.Configuration().Settings().StopAtMaxTime);
    EXPECT_FALSE(window.Menu().IsChecked(404));
}

TEST_F(MainWindowTest, HelpIndexAsksForTheIndexOfTheHelpFile)
{
    MainWindow window(modules.Modules(), desktop);
    window.Dispatch(701);
    const auto help = desktop.CallsOf(CallKind::Help);
    ASSERT_EQ(help.size(), 1u);
    EXPECT_EQ(help[0].text, "VERDANIX.HLP");
    EXPECT_EQ(help[0].owner, &window);
}

TEST_F(MainWindowTest, AboutShowsTheProgramAndVersion)
{
    MainWindow window(modules.Modules(), desktop);
    QStringList texts;
    desktop.dialogSteps.push_back([&](QDialog& dialog) {
        for (QLabel* label : dialog.findChildren<QLabel*>())
            if (!label->text().isEmpty())
                texts << label->text();
        EXPECT_FALSE(dialog.findChild<QLabel*>("ICON_1")->pixmap().isNull());
        EXPECT_FALSE(dialog.findChild<QLabel*>("ICON_2")->pixmap().isNull());
        auto* ok = dialog.findChild<QPushButton*>("1");
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(ok->text(), "&OK");
        ok->click();
    });
    window.Dispatch(703);
    const auto dialogs = desktop.CallsOf(CallKind::Dialog);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].dialogName, "ABOUT");
    EXPECT_EQ(dialogs[0].text, "Quorvane");
    EXPECT_EQ(dialogs[0].owner, &window);
    ASSERT_GE(texts.size(), 3);
    EXPECT_EQ(texts.mid(0, 3),
              (QStringList{"Measurement system and", "program \"Quorvane\"", "v. 2.0"}));
}

TEST_F(MainWindowTest, ClosingAsksAboutUnsavedData)
{
    struct Case {
        MessageAnswer answer;
        bool saveSucceeds;
        bool closes;
        int saves;
    };
    for (const Case& c : {Case{MessageAnswer::Cancel, true, false, 0},
                          Case{MessageAnswer::No, true, true, 0},
                          Case{MessageAnswer::Yes, true, true, 1},
                          Case{MessageAnswer::Yes, false, false, 1}}) {
        ScratchDirectory scratch;
        // A window kept running keeps its claim: each case has modules of its own.
        FakeModules modules;
        MainWindow window(modules.Modules(), desktop);
        window.show();
        // A run is going on; closing stops it as Stop does.
        window.Dispatch(CM_RUN);
        ASSERT_EQ(window.Acquisition().RunState, RUN_MEASURING);
        window.Document().AppendSample(SamplePoint{});
        desktop.calls.clear();
        modules.ClearCalls();
        AnswerTheSaveDialog(desktop, scratch, c.saveSucceeds);
        desktop.messageAnswers = {c.answer};
        window.Dispatch(108);
        EXPECT_EQ(window.isVisible(), !c.closes);
        // Closing removes the journal; a program kept running keeps it.
        ExpectSaves(scratch, c.saves, c.saveSucceeds, desktop, !c.closes);
        // Stop gave the claim up and ended the run; a program kept running
        // keeps measuring.
        const std::vector<std::string> released = {"KlosReset()", "ViroClaim()", "KlosClaim()"};
        EXPECT_EQ(modules.Calls(), c.closes ? released : std::vector<std::string>());
        EXPECT_EQ(window.Acquisition().RunState, c.closes ? RUN_IDLE : RUN_MEASURING);
        EXPECT_EQ(window.WindowTimer().isActive(), !c.closes);
        // A closed program has released its series; one kept running has not.
        EXPECT_EQ(window.Document().Series().Count(), c.closes ? 0u : 1u);
    }
}

TEST_F(MainWindowTest, ClosingWithSavedDataAsksNothing)
{
    MainWindow window(modules.Modules(), desktop);
    window.show();
    window.WindowTimer().start(1000);
    EXPECT_TRUE(window.close());
    EXPECT_TRUE(desktop.calls.empty());
    EXPECT_FALSE(window.WindowTimer().isActive());
}

TEST(DefaultWindowSize, FitsTheScreenAndShowsTheControls)
{
    EXPECT_EQ(DefaultWindowSize({1920, 1080}), QSize(1000, 720));
    EXPECT_EQ(DefaultWindowSize({1024, 768}), QSize(921, 691));
    // Never narrower than the button row and the status cells...
    EXPECT_EQ(DefaultWindowSize({700, 480}), QSize(660, 432));
    // ...unless the screen itself is smaller.
    EXPECT_EQ(DefaultWindowSize({640, 400}), QSize(640, 400));
}

}  // namespace
