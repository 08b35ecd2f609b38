// The Setup menu's Potential calibration command.

#include "app/main_window.h"

#include "calibration/calibration_dialog.h"
#include "calibration/calibration_file.h"
#include "files/configuration.h"
#include "acquisition/run_controller.h"

#include <filesystem>

void MainWindow::CalibratePotential()
{
    // In Monitoring the claim belongs to the monitoring and stays after the
    // dialog; from Idle this command makes its own and gives it up.
    const RunController::CalibrationClaim claim = run_->BeginCalibration();
    if (claim == RunController::CalibrationClaim::Refused)
        return;

    {
        const std::filesystem::path file = EnterCalibrationDirectory(
            configuration_->StartDirectory(), Acquisition().CalibrationFileName);
        CalibrationDialog dialog(this, Dialogs(), Modules(), Acquisition().Calibration, file);
        Dialogs().RunDialog(dialog);
    }
    run_->EndCalibration(claim);
    RepaintGraph();
}
