/*
 * Looks up a message's text, buttons and icon by its position in a fixed table, and yields nothing
 * for a code outside it.
 */
#include "app/message_catalogue.h"

std::optional<CatalogueMessage> CatalogueEntry(int code)
{
    using B = MessageButtons;
    using I = MessageIcon;
    // Row order carries the meaning: row n answers code n + 1 and must stay in step with
    // MessageCode.
    static const CatalogueMessage table[] = {
        {"System not ready", B::Ok, I::Exclamation},
        {"Modules are used by other program", B::Ok, I::Hand},
        {"Data not saved. Save the file?", B::YesNoCancel, I::Exclamation},
        {"Cannot write. Full disk.", B::Ok, I::Exclamation},
        {"Invalid value of time", B::Ok, I::Exclamation},
        {"Invalid value of potential", B::Ok, I::Exclamation},
        {"Invalid value of damping", B::Ok, I::Exclamation},
        {"Invalid value of period", B::Ok, I::Exclamation},
    };
    if (code < 1 || code > 8)
        return std::nullopt;
    // Codes start at 1, so MSG_FULL_DISK (4) reads table[3].
    return table[code - 1];
}
