// The Range menu's X axis and Y axis commands, the same dialogs opened from
// the graph, and the Setup menu's Graph setup.
//
// Each axis dialog runs within a header edit of the document, so after OK and
// after Cancel alike the header goes into the selected method and the graph is
// drawn anew.

#include "graph/axis_dialogs.h"
#include "graph/graph_setup_dialog.h"
#include "app/main_window.h"
#include "files/configuration.h"

bool MainWindow::RunTimeAxisDialog(const HeaderEditTargets& targets)
{
    MeasurementHeader& header = targets.Header;
    TimeAxisDialog dialog(this, Dialogs(), AxisTextsOf(header.TimeMinText, header.TimeMaxText),
                          targets.TimeAxis);
    if (Dialogs().RunDialog(dialog) != QDialog::Accepted)
        return false;
    StoreAxisTexts(dialog.Texts(), header.TimeMinText, header.TimeMaxText);
    targets.TimeAxis = dialog.Range();
    return true;
}

bool MainWindow::RunPotentialAxisDialog(const HeaderEditTargets& targets)
{
    MeasurementHeader& header = targets.Header;
    PotentialAxisDialog dialog(this, Dialogs(),
                               AxisTextsOf(header.PotentialMinText, header.PotentialMaxText),
                               targets.PotentialAxis);
    if (Dialogs().RunDialog(dialog) != QDialog::Accepted)
        return false;
    StoreAxisTexts(dialog.Texts(), header.PotentialMinText, header.PotentialMaxText);
    targets.PotentialAxis = dialog.Range();
    return true;
}

void MainWindow::EditTimeAxis()
{
    document_.EditHeaderAndAxes([this](const HeaderEditTargets& targets) { RunTimeAxisDialog(targets); });
}

void MainWindow::EditPotentialAxis()
{
    document_.EditHeaderAndAxes([this](const HeaderEditTargets& targets) {
        RunPotentialAxisDialog(targets);
        // Also after Cancel: the range then follows the axis unchanged.
        ChooseConverterRange();
    });
}

void MainWindow::EditPotentialAxisFromGraph()
{
    document_.EditHeaderAndAxes(
        [this](const HeaderEditTargets& targets) { RunPotentialAxisDialog(targets); });
}

void MainWindow::EditGraphSettings()
{
    GraphSettings& settings = configuration_->Settings().GraphSettings;
    GraphSetupDialog dialog(this, Dialogs(), settings);
    if (Dialogs().RunDialog(dialog) == QDialog::Accepted)
        settings = dialog.Settings();
    CreateCurvePen();
    RepaintGraph();
}
