// Every dialog of the program is wide enough for its whole caption in the
// title bar, through the scripted desktop and through the real one.

#include "app/command_ids.h"
#include "platform/dialog_controls.h"
#include "testsupport/fake_modules.h"
#include "app/main_window.h"
#include "platform/qt_desktop.h"
#include "testsupport/scripted_desktop.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

TEST(DialogTitles, EveryDialogShowsItsWholeCaption)
{
    FakeModules modules;
    ScriptedDesktop desktop;
    MainWindow window(modules.Modules(), desktop);
    const int commands[] = {CM_PAGE_SETUP,     CM_MEASURING_INFO, CM_DESCRIPTION,   CM_X_AXIS,
                            CM_Y_AXIS,         CM_DAMPING,        CM_PERIOD,        CM_INSERT_METHOD,
                            CM_CALIBRATION,   CM_VIRO_MODULE,    CM_GRAPH_SETUP,   CM_MODULE_INFO,
                            CM_ABOUT,          CM_STOP_WHEN_STABLE};
    for (int command : commands) {
        SCOPED_TRACE(command);
        QString title;
        int width = 0;
        desktop.dialogSteps.push_back([&](QDialog& dialog) {
            dialog.show();
            QApplication::processEvents();
            title = dialog.windowTitle();
            width = dialog.width();
            dialog.reject();
        });
        window.Dispatch(command);
        desktop.dialogSteps.clear();
        ASSERT_FALSE(title.isEmpty());
        SCOPED_TRACE(title.toStdString());
        EXPECT_GE(width, TitleBarWidth(title));
    }
}

TEST(DialogTitles, TheTitleBarWidthFollowsTheCaption)
{
    const int shortTitle = TitleBarWidth("Damping");
    const int longTitle = TitleBarWidth("Measurement period");
    EXPECT_GT(longTitle, shortTitle);
    // Room for the icon and the buttons besides the text itself.
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    EXPECT_GE(longTitle, QFontMetrics(font).horizontalAdvance("Measurement period") + 80);
}

// A small dialog, and one of fixed size, run by the real desktop.
TEST(DialogTitles, TheRealDesktopWidensSmallDialogsToTheirCaption)
{
    for (bool fixedSize : {false, true}) {
        SCOPED_TRACE(fixedSize);
        QDialog dialog;
        dialog.setWindowTitle("Measurement period");
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(new QLabel("Period [s]:"));
        if (fixedSize)
            dialog.setFixedSize(dialog.sizeHint());
        QtDesktop desktop;
        int width = -1;
        QTimer::singleShot(0, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                width = modal->width();
                static_cast<QDialog*>(modal)->reject();
            }
        });
        // Never left open: whatever happened above, the dialog goes.
        QTimer::singleShot(3000, &dialog, &QDialog::reject);
        desktop.RunDialog(dialog);
        EXPECT_GE(width, TitleBarWidth("Measurement period"));
    }
}

}  // namespace
