/*
 * Builds the popups of a menu bar and finds their items by command id through the map actions_.
 * Every item is made by CreateAction, which gives it its popup as parent, enters it in the map and
 * connects its click to the dispatcher. The parent is also how later operations find the popup an
 * item belongs to. The map holds plain pointers owned by the popups, so items must be removed
 * through DeleteItem, which keeps both in step.
 */
#include "platform/command_menu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

CommandMenu::CommandMenu(QMenuBar* bar, Dispatcher dispatch, QObject* parent)
    : QObject(parent), bar_(bar), dispatch_(std::move(dispatch))
{
}

QMenu* CommandMenu::AddPopup(const QString& text)
{
    return bar_->addMenu(text);
}

QAction* CommandMenu::CreateAction(QMenu* popup, int id, const QString& text)
{
    auto* action = new QAction(text, popup);
    action->setData(id);
    // The item's own accelerator hint is part of its text; keys are handled
    // by the window's accelerator table, not by the menu.
    action->setShortcutContext(Qt::WidgetShortcut);
    connect(action, &QAction::triggered, this, [this, action, id](bool) {
        // Qt flips a checkable item on a click; the program decides its mark.
        if (action->isCheckable())
            action->setChecked(!action->isChecked());
        // Calling an empty std::function would throw, so a menu without a dispatcher ignores
        // clicks.
        if (dispatch_)
            dispatch_(id);
    });
    // An id stands for one item; entering it again replaces the pointer to the earlier one.
    actions_[id] = action;
    return action;
}

QAction* CommandMenu::AddItem(QMenu* popup, int id, const QString& text)
{
    QAction* action = CreateAction(popup, id, text);
    // Adding an action to a menu does not transfer ownership; the parent set in CreateAction does
    // that.
    popup->addAction(action);
    return action;
}

void CommandMenu::AddSeparator(QMenu* popup)
{
    popup->addSeparator();
}

bool CommandMenu::InsertItemBefore(int beforeId, int id, const QString& text)
{
    QAction* before = Action(beforeId);
    if (!before)
        return false;
    auto* popup = qobject_cast<QMenu*>(before->parent());
    if (!popup)
        return false;
    // Inserting an id that exists moves the item: the old one goes, with its mark and greyed
    // state, and a fresh one takes the new place.
    if (HasItem(id))
        DeleteItem(id);
    QAction* action = CreateAction(popup, id, text);
    popup->insertAction(before, action);
    return true;
}

bool CommandMenu::DeleteItem(int id)
{
    auto it = actions_.find(id);
    if (it == actions_.end())
        return false;
    QAction* action = it->second;
    // Out of the map before it is deleted, so no lookup can return a dead pointer.
    actions_.erase(it);
    if (auto* popup = qobject_cast<QMenu*>(action->parent()))
        popup->removeAction(action);
    delete action;
    return true;
}

bool CommandMenu::ModifyItem(int id, const QString& text)
{
    QAction* action = Action(id);
    if (!action)
        return false;
    action->setText(text);
    return true;
}

bool CommandMenu::CheckItem(int id, bool checked)
{
    QAction* action = Action(id);
    if (!action)
        return false;
    // A mark when checked and nothing when not: a checkable item unchecked
    // would show an empty box beside the items that were never checked.
    action->setCheckable(checked);
    action->setChecked(checked);
    return true;
}

bool CommandMenu::EnableItem(int id, bool enabled)
{
    QAction* action = Action(id);
    if (!action)
        return false;
    action->setEnabled(enabled);
    return true;
}

bool CommandMenu::HasItem(int id) const
{
    return actions_.count(id) != 0;
}

bool CommandMenu::IsChecked(int id) const
{
    QAction* action = Action(id);
    // CheckItem makes unmarked items uncheckable, so both properties must hold; an unknown id
    // counts as unchecked.
    return action && action->isCheckable() && action->isChecked();
}

bool CommandMenu::IsEnabled(int id) const
{
    QAction* action = Action(id);
    return action && action->isEnabled();
}

QString CommandMenu::ItemText(int id) const
{
    QAction* action = Action(id);
    return action ? action->text() : QString();
}

QAction* CommandMenu::Action(int id) const
{
    // Uses find, not operator[], which would add a null entry for an unknown id and make HasItem
    // true for it.
    auto it = actions_.find(id);
    return it == actions_.end() ? nullptr : it->second;
}

QMenu* CommandMenu::PopupOf(int id) const
{
    QAction* action = Action(id);
    return action ? qobject_cast<QMenu*>(action->parent()) : nullptr;
}
