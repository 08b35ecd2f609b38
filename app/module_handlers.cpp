// Claiming and setting up the measurement modules (forwarded to the run
// controller), the converter input dialog, the module test and the
// calibration record at start-up.

#include "app/main_window.h"

#include "acquisition/device_test_dialog.h"
#include "app/program_title.h"
#include "acquisition/viro_input_dialog.h"
#include "files/configuration.h"
#include "acquisition/run_controller.h"

bool MainWindow::OpenModules()
{
    return run_->OpenModules();
}

void MainWindow::CloseModules()
{
    run_->CloseModules();
}

void MainWindow::ChooseConverterRange()
{
    run_->ChooseConverterRange();
}

void MainWindow::ConfigureModulesForRun()
{
    run_->ConfigureModulesForRun();
}

void MainWindow::SelectConverterInput()
{
    // A reference into the stored settings, so the assignment after OK changes the configuration
    // itself; any other result leaves the input as it was.
    std::uint8_t& input = Configuration().Settings().ConverterInput;
    // The viro module must be present by now, because its pointer is dereferenced here.
    ViroInputDialog dialog(this, *Modules().viro, input);
    if (Dialogs().RunDialog(dialog) == QDialog::Accepted)
        input = dialog.Input();
}

void MainWindow::ModuleInfo()
{
    {
        // The inner block ends the dialog's life before the graph is repainted.
        DeviceTestDialog dialog(this, Modules());
        Dialogs().RunDialog(dialog);
    }
    RepaintGraph();
}

void MainWindow::InitCalibration(const std::filesystem::path& directory)
{
    // An empty string means success. A problem is shown in a box and the method then returns
    // normally, so the caller is not told of it.
    const std::string problem = run_->LoadCalibration(directory);
    if (!problem.empty())
        Dialogs().MessageBox(this, QString::fromStdString(problem), kProgramTitle, MessageButtons::Ok,
                             MessageIcon::Exclamation);
}
