// F1 in the program's own dialogs shows the help at the dialog's section:
// every dialog through the scripted desktop, one through the real help
// window, and the help window scrolled to a section.

#include "app/command_ids.h"
#include "platform/dialog_help.h"
#include "testsupport/fake_modules.h"
#include "platform/help_window.h"
#include "app/main_window.h"
#include "modal_script.h"
#include "platform/qt_desktop.h"
#include "testsupport/scratch_directory.h"
#include "testsupport/scripted_desktop.h"
#include "files/configuration.h"

#include <QFile>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <gtest/gtest.h>

namespace {

using CallKind = ScriptedDesktop::CallKind;

// One row ties a command to the object name of the dialog it opens and to the help file and anchor
// expected for that dialog.
struct DialogCase {
    int command;
    const char* dialog;
    const char* helpFile;
    const char* anchor;
};

// Both table-driven tests walk these rows, so a dialog without a row is not covered by either.
// Several dialogs share one section. The empty anchor of the calibration dialog means its help
// file is asked for without a section.
const DialogCase kDialogs[] = {
    {CM_X_AXIS, "TIME_AXIS", "VERDANIX.HLP", "axis-ranges-and-graph-setup"},
    {CM_Y_AXIS, "POTENTIAL_AXIS", "VERDANIX.HLP", "axis-ranges-and-graph-setup"},
    {CM_GRAPH_SETUP, "GRAPH_SETUP", "VERDANIX.HLP", "axis-ranges-and-graph-setup"},
    {CM_PERIOD, "PERIOD", "VERDANIX.HLP", "measurement-period-and-damping"},
    {CM_DAMPING, "DAMPING", "VERDANIX.HLP", "measurement-period-and-damping"},
    {CM_STOP_WHEN_STABLE, "STOP_WHEN_STABLE", "VERDANIX.HLP", "stop-when-stable"},
    {CM_DESCRIPTION, "DESCRIPTION_0", "VERDANIX.HLP", "description-and-measuring-parameters"},
    {CM_MEASURING_INFO, "PARAMETERS", "VERDANIX.HLP", "description-and-measuring-parameters"},
    {CM_INSERT_METHOD, "METHOD_INSERT", "VERDANIX.HLP", "methods"},
    {CM_DELETE_METHOD, "METHOD_DELETE", "VERDANIX.HLP", "methods"},
    {CM_PAGE_SETUP, "PAGE_SETUP", "VERDANIX.HLP", "page-setup-and-printing"},
    {CM_VIRO_MODULE, "VIRO_INPUT", "VERDANIX.HLP", "viro-module"},
    {CM_MODULE_INFO, "DEVICE_TEST_0", "VERDANIX.HLP", "module-info"},
    {CM_ABOUT, "ABOUT", "VERDANIX.HLP", "help-menu"},
    {CM_CALIBRATION, "CALIBR_POTENTIAL", "KLOSCAL.HLP", ""},
};

// Gives an empty string when the page cannot be opened; the caller checks for that first, so a
// missing page is not taken for a missing anchor.
QString PageText(const QString& helpFile)
{
    QFile page(HelpWindow::IndexPageFor(helpFile).toString().mid(3));  // "qrc:/..." -> ":/..."
    if (!page.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(page.readAll());
}

// Where an operator presses F1: in the dialog's first entry field, or on
// the dialog itself when it has none.
QWidget& KeyTarget(QDialog& dialog)
{
    if (auto* edit = dialog.findChild<QLineEdit*>())
        return *edit;
    return dialog;
}

// The text of the line at the top of the browser's view.
QString TopLine(QTextBrowser& browser)
{
    // Takes the whole text block under a point just inside the upper left corner, so a heading
    // broken over two lines still comes back complete.
    return browser.cursorForPosition(QPoint(4, 4)).block().text();
}

TEST(DialogHelp, EveryDialogsSectionIsAnAnchorOfItsHelpPage)
{
    for (const DialogCase& c : kDialogs) {
        SCOPED_TRACE(c.dialog);
        const std::optional<HelpSection> section = DialogHelpSection(c.dialog);
        // Must be fatal, because the optional is dereferenced right after.
        ASSERT_TRUE(section.has_value());
        EXPECT_EQ(section->helpFile, c.helpFile);
        EXPECT_EQ(section->anchor, c.anchor);
        const QString page = PageText(section->helpFile);
        ASSERT_FALSE(page.isEmpty());
        if (!section->anchor.isEmpty()) {
            // The closing quote belongs to the search: without it an anchor would also match a
            // longer name that merely begins with it.
            EXPECT_TRUE(page.contains("<a name=\"" + section->anchor + "\""));
        }
    }
    // An unknown dialog name gives no section at all, which differs from a known dialog whose
    // anchor is empty.
    EXPECT_FALSE(DialogHelpSection("NO_SUCH_DIALOG").has_value());
}

TEST(DialogHelp, F1InEveryDialogAsksForItsSection)
{
    for (const DialogCase& c : kDialogs) {
        SCOPED_TRACE(c.dialog);
        ScratchDirectory scratch;
        FakeModules modules;
        ScriptedDesktop desktop;
        MainWindow window(modules.Modules(), desktop);
        // Delete method needs two.
        window.Configuration().InsertMethod(window.Document().Header(), MethodName("second"));
        // Kept only to compare addresses with the owner of the help call; it is not dereferenced
        // after Dispatch, when the dialog may be gone.
        QDialog* pressedIn = nullptr;
        desktop.dialogSteps.push_back([&pressedIn](QDialog& dialog) {
            pressedIn = &dialog;
            QTest::keyClick(&KeyTarget(dialog), Qt::Key_F1);
            // Another key, or F1 with Shift, asks for nothing.
            QTest::keyClick(&KeyTarget(dialog), Qt::Key_F2);
            QTest::keyClick(&KeyTarget(dialog), Qt::Key_F1, Qt::ShiftModifier);
        });
        window.Dispatch(c.command);
        // An empty queue shows that the command did open a dialog and the step ran. Otherwise the
        // checks below would judge a key that was never pressed.
        ASSERT_TRUE(desktop.dialogSteps.empty());
        EXPECT_EQ(desktop.CallsOf(CallKind::Dialog).at(0).dialogName, c.dialog);
        const auto help = desktop.CallsOf(CallKind::Help);
        // Three keys were sent but just one help call may come of them, the one for plain F1.
        ASSERT_EQ(help.size(), 1u);
        EXPECT_EQ(help[0].owner, pressedIn);
        EXPECT_EQ(help[0].text, c.helpFile);
        EXPECT_EQ(help[0].section, c.anchor);
    }
}

// These tests need real windows on screen, since scroll positions and keyboard focus depend on
// layout and exposure. The main window is therefore shown before each test body runs.
class RealHelp : public ::testing::Test {
protected:
    RealHelp()
    {
        window.show();
        // EXPECT is used because a fatal assertion returns from its function with a value, which a
        // constructor does not allow.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    ScratchDirectory scratch;
    FakeModules modules;
    QtDesktop desktop;
    MainWindow window{modules.Modules(), desktop};
};

TEST_F(RealHelp, TheHelpWindowScrollsToTheSectionAskedFor)
{
    desktop.WinHelp(&window, "VERDANIX.HLP", "methods");
    // The help window is found as a child of the owner handed to WinHelp.
    auto* help = window.findChild<HelpWindow*>();
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
    auto* browser = help->findChild<QTextBrowser*>();
    EXPECT_EQ(browser->source().fragment(), "methods");
    // The section must lie below the top of the page, or this could not tell scrolling from
    // standing still.
    EXPECT_GT(browser->verticalScrollBar()->value(), 0);
    EXPECT_EQ(TopLine(*browser), "Methods");

    // The same window, already shown, moves to another section, then to
    // the index.
    desktop.WinHelp(&window, "VERDANIX.HLP", "keys");
    // A count of one proves that the second request reused the window, so the browser pointer
    // taken above still refers to the view being checked.
    EXPECT_EQ(window.findChildren<HelpWindow*>().size(), 1);
    EXPECT_EQ(TopLine(*browser), "Keys");
    desktop.WinHelp(&window, "VERDANIX.HLP");
    EXPECT_EQ(browser->verticalScrollBar()->value(), 0);
    help->close();
}

TEST_F(RealHelp, F1InARunningDialogShowsItsSectionInAHelpWindowOverTheDialog)
{
    ModalScript script;
    script.ThenNamed("PAGE_SETUP", [](QDialog& dialog) {
        // Sends the key where a real key press would go. If nothing has the focus, or it lies in
        // another window, the dialog's usual key target is taken instead.
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus && focus->window() == &dialog ? focus : &KeyTarget(dialog), Qt::Key_F1);
        // Owned by the dialog, so that the dialog's modality leaves it usable.
        auto* help = dialog.findChild<HelpWindow*>();
        ASSERT_NE(help, nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(help));
        auto* browser = help->findChild<QTextBrowser*>();
        EXPECT_EQ(browser->source().fragment(), "page-setup-and-printing");
        EXPECT_EQ(TopLine(*browser), "Page setup and printing");
        // Ends the dialog's modal loop; until then the Dispatch below does not return.
        dialog.reject();
    });
    window.Dispatch(CM_PAGE_SETUP);
    // Confirms that the step ran, since without it none of the checks inside would have been made.
    EXPECT_TRUE(script.Finished());
}

}  // namespace
