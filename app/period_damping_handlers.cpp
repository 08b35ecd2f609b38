// The Range menu's Damping and Measurement period commands.

#include "app/main_window.h"
#include "acquisition/value_dialogs.h"
#include "acquisition/run_controller.h"

void MainWindow::EditPeriod()
{
    // A run keeps its interval and window until it starts or resumes again.
    document_.EditHeader([this](MeasurementHeader& header) {
        PeriodDialog dialog(this, Dialogs(), header.Period);
        if (Dialogs().RunDialog(dialog) == QDialog::Accepted)
            header.Period = dialog.Period();
    });
}

void MainWindow::EditDamping()
{
    document_.EditHeader([this](MeasurementHeader& header) {
        DampingDialog dialog(this, Dialogs(), header.Damping);
        if (Dialogs().RunDialog(dialog) == QDialog::Accepted)
            header.Damping = dialog.Damping();
        // The window applies at once, in every run state, even after Cancel.
        run_->TakeDampingWindow();
    });
}
