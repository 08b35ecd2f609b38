// The Options menu: the electrode items (those the module supports, the
// stored count checked) and the two switches.

#include "app/main_window.h"

#include "app/command_ids.h"
#include "platform/command_menu.h"
#include "files/configuration.h"
#include "devices/modules.h"

namespace {

// Only 2, 3 and 4 have an item (401..403); a damaged configuration file may
// hold another count, which must not check or uncheck a neighbouring item.
bool IsElectrodeCount(int electrodes)
{
    return electrodes >= 2 && electrodes <= 4;
}

}  // namespace

void MainWindow::PrepareElectrodeItems()
{
    if (KlosModule* klos = Modules().klos) {
        for (std::uint8_t n = 2; n <= 4; ++n)
            if (!klos->KlosHasElectrodeMode(n))
                menu_->DeleteItem(399 + n);
    }
    if (IsElectrodeCount(configuration_->Settings().Electrodes))
        menu_->CheckItem(399 + configuration_->Settings().Electrodes, true);
}

void MainWindow::SelectElectrodes(int electrodes)
{
    SettingsBlock& settings = configuration_->Settings();
    if (IsElectrodeCount(settings.Electrodes))
        menu_->CheckItem(399 + settings.Electrodes, false);
    menu_->CheckItem(399 + electrodes, true);
    settings.Electrodes = static_cast<std::uint8_t>(electrodes);
}

void MainWindow::ToggleStopAtMaxTime()
{
    SettingsBlock& settings = Configuration().Settings();
    settings.StopAtMaxTime = !settings.StopAtMaxTime;
    Menu().CheckItem(CM_STOP_AT_MAX_TIME, settings.StopAtMaxTime);
}

void MainWindow::ToggleSlopeAnalysis()
{
    std::int16_t& option = configuration_->Settings().SlopeAnalysis;
    if (option == CM_SLOPE_ANALYSIS) {
        Menu().CheckItem(CM_SLOPE_ANALYSIS, false);
        option = 0;
    } else {
        Menu().CheckItem(CM_SLOPE_ANALYSIS, true);
        option = CM_SLOPE_ANALYSIS;
    }
}
