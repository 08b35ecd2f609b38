// The menu helper and the help viewer of the platform layer.

#include "platform/command_menu.h"
#include "platform/help_window.h"

#include <QAction>
#include <QFile>
#include <QRegularExpression>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

namespace {

// Drives the menu helper on a real menu bar, and the help viewer's name lookup together with the
// page bundled for it. The menu test is one sequence in which later checks depend on the items and
// marks left by earlier steps. Items are addressed by command id throughout, and each triggered
// action lands in a list that shows what was dispatched and in what order.
TEST(CommandMenu, ItemOperationsWorkByCommandId)
{
    QMenuBar bar;
    std::vector<int> dispatched;
    CommandMenu menu(&bar, [&](int id) { dispatched.push_back(id); });
    QMenu* popup = menu.AddPopup("&Methods");
    menu.AddItem(popup, 501, "&Insert method");
    menu.AddSeparator(popup);
    menu.AddItem(popup, 519, "Item");

    // The second insertion names the item just inserted, so 518 goes before 519 and then 517
    // before 518, giving 517, 518, 519.
    EXPECT_TRUE(menu.InsertItemBefore(519, 518, " "));
    EXPECT_TRUE(menu.InsertItemBefore(518, 517, " "));
    std::vector<int> order;
    for (QAction* action : popup->actions())
        if (!action->isSeparator())
            order.push_back(action->data().toInt());
    EXPECT_EQ(order, (std::vector<int>{501, 517, 518, 519}));

    EXPECT_TRUE(menu.ModifyItem(518, "&1 - A"));
    EXPECT_EQ(menu.ItemText(518), "&1 - A");

    EXPECT_TRUE(menu.CheckItem(519, true));
    // A click does not move the mark by itself.
    menu.Action(519)->trigger();
    EXPECT_TRUE(menu.IsChecked(519));
    // 518 was never given a mark, so the trigger must reach the dispatcher without adding one.
    menu.Action(518)->trigger();
    EXPECT_FALSE(menu.IsChecked(518));
    EXPECT_EQ(dispatched, (std::vector<int>{519, 518}));
    // An unchecked item looks like one never checked: no empty box beside it.
    EXPECT_TRUE(menu.CheckItem(518, false));
    EXPECT_TRUE(menu.CheckItem(519, false));
    EXPECT_FALSE(menu.IsChecked(519));
    EXPECT_FALSE(menu.Action(518)->isCheckable());
    EXPECT_FALSE(menu.Action(519)->isCheckable());

    EXPECT_TRUE(menu.EnableItem(501, false));
    EXPECT_FALSE(menu.IsEnabled(501));

    EXPECT_TRUE(menu.DeleteItem(517));
    EXPECT_FALSE(menu.HasItem(517));
    // 501, the separator, 518 and 519 remain.
    EXPECT_EQ(popup->actions().size(), 4);
    // All five calls run, left to right, before the first result is checked; an unknown id must
    // give false.
    for (bool done : {menu.DeleteItem(517), menu.ModifyItem(517, "x"), menu.CheckItem(517, true),
                      menu.EnableItem(517, true), menu.InsertItemBefore(517, 516, "x")})
        EXPECT_FALSE(done);
}

TEST(HelpWindow, HelpFilesMapToTheirBundledIndexPages)
{
    EXPECT_EQ(HelpWindow::IndexPageFor("VERDANIX.HLP"), QUrl("qrc:/help/verdanix/index.html"));
    EXPECT_EQ(HelpWindow::IndexPageFor("verdanix.hlp"), QUrl("qrc:/help/verdanix/index.html"));
    EXPECT_TRUE(HelpWindow::IndexPageFor("NOSUCH.HLP").isEmpty());
    EXPECT_TRUE(HelpWindow::IndexPageFor("").isEmpty());
}

TEST(HelpWindow, TheIndexLinksToEverySectionItNames)
{
    QFile page(":/help/verdanix/index.html");
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(page.readAll());
    const QRegularExpression link("href=\"#([^\"]+)\"");
    int links = 0;
    // The step expression counts the matches; without that count a page with no links would pass
    // unnoticed.
    for (auto match = link.globalMatch(html); match.hasNext(); ++links) {
        const QString anchor = match.next().captured(1);
        EXPECT_TRUE(html.contains("<a name=\"" + anchor + "\"")) << anchor.toStdString();
    }
    EXPECT_GT(links, 0);
}

}  // namespace
