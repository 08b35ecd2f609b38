// The Setup menu's Potential calibration command.

#include "app/main_window.h"

#include "calibration/calibration_dialog.h"

#include <filesystem>
#include <system_error>

void MainWindow::CalibratePotential()
{
    // In Monitoring the claim belongs to the monitoring and stays after the
    // dialog; from Idle this command makes its own and gives it up.
    const RunController::CalibrationClaim claim = run_.BeginCalibration();
    if (claim == RunController::CalibrationClaim::Refused)
        return;

    // klos.cal is written where it was read at start-up. Should the start-up
    // directory no longer be enterable, the current directory stays as it
    // is; the file still goes to the start-up directory by its full path,
    // and a failure to write it there is reported when it is saved.
    const std::filesystem::path directory = configuration_.StartDirectory();
    if (!directory.empty()) {
        std::error_code error;
        std::filesystem::current_path(directory, error);
    }
    {
        CalibrationDialog dialog(this, Dialogs(), Modules(), Acquisition().Calibration,
                                 directory / Acquisition().CalibrationFileName);
        Dialogs().RunDialog(dialog);
    }
    run_.EndCalibration(claim);
    RepaintGraph();
}
