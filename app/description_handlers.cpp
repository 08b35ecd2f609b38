// The Work menu's Description and Measuring info commands.

#include "description/description_dialog.h"
#include "app/main_window.h"
#include "description/measuring_parameters.h"
#include "app/message_catalogue.h"
#include "description/parameters_dialog.h"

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
    MeasurementHeader& header = Document().Header;
    DescriptionDialog dialog(this, Dialogs(), header.CopyDescription());
    if (Dialogs().RunDialog(dialog) == QDialog::Accepted)
        header.SetDescription(dialog.Lines());
    // The method slot and the graph follow even after Cancel.
    UpdateSelectedMethod();
    RepaintGraph();
}

void MainWindow::MeasuringInfo()
{
    MeasurementHeader& header = Document().Header;
    const ParametersBuffer buffer = FillParametersBuffer(header, Graph().PotentialAxis, *Modules().viro,
                                                         Configuration().Settings.ConverterInput);
    ParametersDialog dialog(this, Dialogs(), buffer);
    if (Dialogs().RunDialog(dialog) != QDialog::Accepted)
        return;
    // Each refusal is shown as it happens; ticks continue under the boxes.
    const MeasuringParameterTargets targets{header, Graph().TimeAxis, Graph().PotentialAxis,
                                            Acquisition().AveragingWindow};
    const bool newPeriod = ApplyParametersBuffer(
        dialog.Buffer(), targets, [this](ParameterField field) { ShowMessage(RefusalMessage(field)); });
    if (newPeriod)
        run_.ContinueAtNewPeriod();
    UpdateSelectedMethod();
    RepaintGraph();
}
