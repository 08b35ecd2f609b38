// The Work menu's Description and Measuring info commands.

#include "description/description_dialog.h"
#include "app/main_window.h"
#include "description/measuring_parameters.h"
#include "app/message_catalogue.h"
#include "description/parameters_dialog.h"
#include "files/configuration.h"
#include "acquisition/run_controller.h"
#include "devices/modules.h"

namespace {

int RefusalMessage(ParameterField field)
{
    switch (field) {
    case ParameterField::Time:
        return MSG_INVALID_TIME;
    case ParameterField::Potential:
        return MSG_INVALID_POTENTIAL;
    case ParameterField::Damping:
        return MSG_INVALID_DAMPING;
    case ParameterField::Period:
        break;
    }
    return MSG_INVALID_PERIOD;
}

}  // namespace

void MainWindow::EditDescription()
{
    // The method slot and the graph follow even after Cancel.
    document_.EditHeader([this](MeasurementHeader& header) {
        DescriptionDialog dialog(this, Dialogs(), header.CopyDescription());
        if (Dialogs().RunDialog(dialog) == QDialog::Accepted)
            header.SetDescription(dialog.Lines());
    });
}

void MainWindow::MeasuringInfo()
{
    const ParametersBuffer buffer =
        FillParametersBuffer(document_.Header(), document_.PotentialAxis(), *Modules().viro,
                             configuration_->Settings().ConverterInput);
    ParametersDialog dialog(this, Dialogs(), buffer);
    // Cancel leaves the header, the method slot and the graph alone.
    if (Dialogs().RunDialog(dialog) != QDialog::Accepted)
        return;
    document_.EditHeaderAndAxes([this, &dialog](const HeaderEditTargets& edit) {
        // Each refusal is shown as it happens; ticks continue under the boxes.
        const MeasuringParameterTargets targets{edit.Header, edit.TimeAxis, edit.PotentialAxis,
                                                Acquisition().AveragingWindow};
        const bool newPeriod = ApplyParametersBuffer(
            dialog.Buffer(), targets, [this](ParameterField field) { ShowMessage(RefusalMessage(field)); });
        if (newPeriod)
            run_->ContinueAtNewPeriod();
    });
}
