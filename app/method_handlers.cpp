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
#include "files/configuration.h"

namespace {

int MethodItem(int index)
{
    return CM_LAST_METHOD_ITEM - index;
}

}  // namespace

void MainWindow::UpdateSelectedMethod()
{
    configuration_->UpdateSelectedMethod(document_.Header());
}

void MainWindow::ApplyMethod()
{
    const ConfigRecord& config = configuration_->Config();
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
    document_.ReplaceHeader(configuration_->SelectedMethod());
}

void MainWindow::SelectMethod(int index)
{
    if (configuration_->SelectMethod(index))
        ApplyMethod();
}

void MainWindow::InsertMethod()
{
    if (!configuration_->CanInsertMethod())
        return;
    MethodInsertDialog dialog(this, Dialogs());
    if (Dialogs().RunDialog(dialog) != QDialog::Accepted)
        return;
    configuration_->InsertMethod(document_.Header(), MethodName(dialog.Name()));
    // The new top item, above the former one.
    const int lastMethod = configuration_->LastMethod();
    Menu().InsertItemBefore(MethodItem(lastMethod - 1), MethodItem(lastMethod), QStringLiteral(" "));
    ApplyMethod();
}

void MainWindow::DeleteMethod()
{
    if (!configuration_->CanDeleteMethod())
        return;
    MethodDeleteDialog dialog(this);
    if (Dialogs().RunDialog(dialog) != QDialog::Accepted)
        return;
    const std::optional<std::int32_t> number = ParseMethodNumber(dialog.NumberText());
    const std::optional<int> index = number ? configuration_->MethodShowing(*number) : std::nullopt;
    if (!index)
        return;
    // The top item goes; the texts are all written again.
    Menu().DeleteItem(MethodItem(configuration_->LastMethod()));
    configuration_->DeleteMethod(*index);
    ApplyMethod();
}
