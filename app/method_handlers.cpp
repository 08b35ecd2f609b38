// The Methods menu: the method items, choosing, inserting and deleting.
//
// Method i is the item with id 519 - i. The items stand in ascending order of
// id, so the oldest method is on top; each shows its position from the top
// as its number.

#include "app/command_ids.h"
#include "platform/command_menu.h"
#include "app/main_window.h"
#include "files/method_dialogs.h"
#include "platform/text_conversion.h"

namespace {

int MethodItem(int index)
{
    return CM_LAST_METHOD_ITEM - index;
}

}  // namespace

void MainWindow::ApplyMethod()
{
    ConfigRecord& config = Configuration().Config;
    const int lastMethod = config.LastMethod;
    for (int i = 0; i <= lastMethod; ++i) {
        const QString text = QStringLiteral("&%1 - %2")
                                 .arg(lastMethod - i)
                                 .arg(StoredTextToQString(config.MethodNames[i].Text()));
        Menu().ModifyItem(MethodItem(i), text);
        Menu().CheckItem(MethodItem(i), false);
    }
    Menu().CheckItem(MethodItem(config.CurrentMethod), true);
    // The document parses the axes and has the graph drawn anew.
    document_.ReplaceHeader(config.Methods[config.CurrentMethod]);
}

void MainWindow::SelectMethod(int index)
{
    ConfigRecord& config = Configuration().Config;
    if (index < 0 || index > config.LastMethod)
        return;
    config.CurrentMethod = static_cast<std::uint8_t>(index);
    ApplyMethod();
}

void MainWindow::InsertMethod()
{
    ConfigRecord& config = Configuration().Config;
    if (config.LastMethod >= kMethodCount - 1)
        return;
    MethodInsertDialog dialog(this, Dialogs());
    if (Dialogs().RunDialog(dialog) != QDialog::Accepted)
        return;
    ++config.LastMethod;
    for (int k = config.LastMethod; k >= 1; --k) {
        config.Methods[k] = config.Methods[k - 1];
        config.MethodNames[k] = config.MethodNames[k - 1];
    }
    config.Methods[0] = document_.Header();
    config.MethodNames[0] = MethodName(dialog.Name());
    Menu().InsertItemBefore(MethodItem(config.LastMethod - 1), MethodItem(config.LastMethod),
                            QStringLiteral(" "));
    config.CurrentMethod = 0;
    ApplyMethod();
}

void MainWindow::DeleteMethod()
{
    ConfigRecord& config = Configuration().Config;
    if (config.LastMethod == 0)
        return;
    MethodDeleteDialog dialog(this);
    if (Dialogs().RunDialog(dialog) != QDialog::Accepted)
        return;
    const std::optional<std::int32_t> number = ParseMethodNumber(dialog.NumberText());
    if (!number || *number < 0 || *number > config.LastMethod)
        return;
    const int k = config.LastMethod - *number;
    Menu().DeleteItem(MethodItem(config.LastMethod));
    for (int j = k; j < config.LastMethod; ++j) {
        config.Methods[j] = config.Methods[j + 1];
        config.MethodNames[j] = config.MethodNames[j + 1];
    }
    --config.LastMethod;
    if (config.CurrentMethod > config.LastMethod)
        --config.CurrentMethod;
    ApplyMethod();
}
