// The Range menu's Damping and Measurement period commands.

#include "app/main_window.h"
#include "acquisition/value_dialogs.h"

void MainWindow::UpdateSelectedMethod()
{
    ConfigRecord& config = Configuration().Config;
    config.Methods[config.CurrentMethod] = Document().Header;
}

void MainWindow::EditPeriod()
{
    MeasurementHeader& header = Document().Header;
    PeriodDialog dialog(this, Dialogs(), header.Period);
    if (Dialogs().RunDialog(dialog) == QDialog::Accepted)
        header.Period = dialog.Period();
    // A run keeps its interval and window until it starts or resumes again.
    UpdateSelectedMethod();
    RepaintGraph();
}

void MainWindow::EditDamping()
{
    MeasurementHeader& header = Document().Header;
    DampingDialog dialog(this, Dialogs(), header.Damping);
    if (Dialogs().RunDialog(dialog) == QDialog::Accepted)
        header.Damping = dialog.Damping();
    // The window applies at once, in every run state, even after Cancel.
    run_.TakeDampingWindow();
    UpdateSelectedMethod();
    RepaintGraph();
}
