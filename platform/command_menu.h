#pragma once
// The window menu addressed by command id, as the program's menu operations
// expect: insert before an item, delete, change the text, check and grey.
// Triggering an item calls the dispatcher with its command id; check marks
// change only through CheckItem, never by the click itself.

#include <QObject>
#include <QString>

#include <functional>
#include <map>

class QAction;
class QMenu;
class QMenuBar;

class CommandMenu : public QObject {
    Q_OBJECT
public:
    using Dispatcher = std::function<void(int id)>;

    CommandMenu(QMenuBar* bar, Dispatcher dispatch, QObject* parent = nullptr);

    // Building: popups in order, then their items and separators.
    QMenu* AddPopup(const QString& text);
    QAction* AddItem(QMenu* popup, int id, const QString& text);
    void AddSeparator(QMenu* popup);

    // The item operations. Each returns false when no item has that id.
    bool InsertItemBefore(int beforeId, int id, const QString& text);
    bool DeleteItem(int id);
    bool ModifyItem(int id, const QString& text);
    bool CheckItem(int id, bool checked);
    bool EnableItem(int id, bool enabled);

    bool HasItem(int id) const;
    bool IsChecked(int id) const;
    bool IsEnabled(int id) const;
    QString ItemText(int id) const;
    QAction* Action(int id) const;
    QMenu* PopupOf(int id) const;

private:
    QAction* CreateAction(QMenu* popup, int id, const QString& text);

    QMenuBar* bar_;
    Dispatcher dispatch_;
    std::map<int, QAction*> actions_;
};
