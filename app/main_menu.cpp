/*
 * Holds the main menu as a constant table and builds the live menu bar from it. The table gives
 * popups and items in display order; the loader walks it once, turning each row into a separator
 * or an item that carries its command id. Check marks and the method items are not part of the
 * table: the window sets them later through those same ids, so the menu must be loaded first.
 */
#include "app/main_menu.h"

#include "app/command_ids.h"
#include "platform/command_menu.h"

#include <QString>

// The spaces inside an item text set its accelerator hint apart; they are
// part of the text.
const std::vector<MenuPopupResource>& MainMenuResource()
{
    // Built on the first call and kept until the program ends, so the returned reference and the
    // text pointers stay valid. Within each popup the letters after & differ; a new item needs a
    // free one, or its Alt key becomes ambiguous. A key named in a text is only shown: the
    // shortcuts themselves come from the accelerator table, and the two have to be changed
    // together.
    static const std::vector<MenuPopupResource> menu = {
        {"&File",
         {{CM_NEW, "&New"},
          {CM_OPEN, "&Open              F2"},
          {CM_SAVE, "&Save              F3"},
          {CM_SAVE_AS, "Sa&ve as..."},
          {CM_EXPORT_CSV, "&Export CSV..."},
          {0, ""},
          {CM_PAGE_SETUP, "Page set&up"},
          {CM_PRINT, "&Print               F5"},
          {CM_EXPORT_PDF, "Export P&DF report..."},
          {CM_EXPORT_GRAPH_PICTURE, "Export &graph picture..."},
          {CM_PRINT_PREVIEW, "Print previe&w..."},
          {0, ""},
          {CM_CONFIG_WRITE, "&Config write"},
          {0, ""},
          {CM_EXIT, "E&xit"}}},
        {"&Work",
         {{CM_RUN, "&Run              R"},
          {CM_PAUSE, "&Pause          P"},
          {CM_STOP, "&Stop             S"},
          {0, ""},
          {CM_MEASURING_INFO, "Measuring &info"},
          {CM_DESCRIPTION, "&Description"}}},
        {"&Range",
         {{CM_X_AXIS, "&X axis             X"},
          {CM_Y_AXIS, "&Y axis             Y"},
          {0, ""},
          {CM_DAMPING, "&Damping"},
          {CM_PERIOD, "&Measurement period"}}},
        {"&Options",
         {{CM_ELECTRODES_2, "&2 electrodes"},
          {CM_ELECTRODES_3, "&3 electrodes"},
          {CM_ELECTRODES_4, "&4 electrodes"},
          {0, ""},
          {CM_STOP_AT_MAX_TIME, "Stop if &max time"},
          {CM_FOLLOW_RUN, "&Follow the run"},
          {CM_STOP_WHEN_STABLE, "Stop when sta&ble..."},
          {CM_ASK_BEFORE_STOP, "&Ask before stopping a long run"},
          {0, ""},
          {CM_SLOPE_ANALYSIS, "&Slope analysis"}}},
        // The placeholder 519 is replaced by the method items at set-up.
        {"&Methods",
         {{CM_INSERT_METHOD, "&Insert method"},
          {CM_DELETE_METHOD, "&Delete method"},
          {0, ""},
          {CM_LAST_METHOD_ITEM, "Item"}}},
        {"&Setup",
         {{CM_CALIBRATION, "&Potential calibration"},
          {CM_VIRO_MODULE, "&VIRO module"},
          {CM_GRAPH_SETUP, "&Graph setup"},
          {CM_INSTRUMENT, "&Instrument..."}}},
        {"&Help",
         {{CM_HELP_INDEX, "&Help index       F1"},
          {CM_MODULE_INFO, "&Module info"},
          {CM_ABOUT, "&About..."}}},
    };
    return menu;
}

// Popups are added in table order, which is their order from left to right on the bar.
void LoadMainMenu(CommandMenu& menu)
{
    for (const MenuPopupResource& popup : MainMenuResource()) {
        QMenu* target = menu.AddPopup(QString::fromLatin1(popup.text));
        for (const MenuItemResource& item : popup.items) {
            // Id 0 marks a separator, so no command may use it. The File popup's 15 rows, for
            // example, give 12 items and 3 separators.
            if (item.id == 0)
                menu.AddSeparator(target);
            else
                menu.AddItem(target, item.id, QString::fromLatin1(item.text));
        }
    }
}
