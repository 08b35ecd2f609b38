// Claiming and setting up the measurement modules, the converter input
// dialog, the module test and the calibration record at start-up.

#include "app/main_window.h"

#include "calibration/calibration_file.h"
#include "acquisition/converter_range_demand.h"
#include "acquisition/device_test_dialog.h"
#include "app/message_catalogue.h"
#include "app/program_title.h"
#include "acquisition/viro_input_dialog.h"

#include <filesystem>
#include <system_error>

namespace {

const std::string kClaimName = kProgramTitle.toStdString();

}  // namespace

bool MainWindow::OpenModules()
{
    if (Acquisition().RunState != RUN_IDLE)
        return true;
    ViroModule& viro = *Modules().viro;
    KlosModule& klos = *Modules().klos;
    if (!viro.ViroIsReady() || !klos.KlosIsReady()) {
        ShowMessage(MSG_SYSTEM_NOT_READY);
        return false;
    }
    // Any holder refuses, this program's own title too: a claim left behind
    // by an earlier run cannot be told from one of a running copy.
    if (!viro.ViroOwner().empty() || !klos.KlosOwner().empty()) {
        ShowMessage(MSG_MODULES_IN_USE);
        return false;
    }
    viro.ViroClaim(kClaimName);
    klos.KlosClaim(kClaimName);
    return true;
}

void MainWindow::CloseModules()
{
    Modules().klos->KlosReset();
    Modules().viro->ViroClaim("");
    Modules().klos->KlosClaim("");
}

void MainWindow::ChooseConverterRange()
{
    const std::uint8_t input = Configuration().Settings.ConverterInput;
    Acquisition().ConverterRange =
        Modules().viro->ViroRangeFor(input, ConverterRangeDemand(Graph().PotentialAxis.MaxAbs));
}

void MainWindow::ConfigureModulesForRun()
{
    ViroModule& viro = *Modules().viro;
    KlosModule& klos = *Modules().klos;
    BexanModule& bexan = *Modules().bexan;
    viro.ViroPrepare();
    ChooseConverterRange();
    viro.ViroSelect(Configuration().Settings.ConverterInput, Acquisition().ConverterRange);
    klos.KlosSetScale(*Real6::FromValue(1.0E-6L));
    const Real6 settle = *Real6::FromValue(5.0L);
    klos.KlosRunStepA();
    bexan.BexanDelay(settle);
    klos.KlosRunStepB();
    bexan.BexanDelay(settle);
    klos.KlosRunStepC();
}

void MainWindow::SelectConverterInput()
{
    std::uint8_t& input = Configuration().Settings.ConverterInput;
    ViroInputDialog dialog(this, *Modules().viro, input);
    if (Dialogs().RunDialog(dialog) == QDialog::Accepted)
        input = dialog.Input();
}

void MainWindow::ModuleInfo()
{
    {
        DeviceTestDialog dialog(this, Modules());
        Dialogs().RunDialog(dialog);
    }
    RepaintGraph();
}

void MainWindow::InitCalibration()
{
    std::error_code error;
    const std::filesystem::path directory = std::filesystem::current_path(error);
    const CalibrationFileRead read = ReadCalibrationFile(error ? "." : directory);
    Acquisition().Calibration = read.Record;
    Acquisition().CalibrationFileName = read.FileName;
    if (!read.Problem.empty())
        Dialogs().MessageBox(this, QString::fromStdString(read.Problem), kProgramTitle,
                             MessageButtons::Ok, MessageIcon::Exclamation);
}
