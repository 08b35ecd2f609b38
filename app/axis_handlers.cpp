// The Range menu's X axis and Y axis commands, the same dialogs opened from
// the graph, and the Setup menu's Graph setup.
//
// Each ends the same way after OK and after Cancel: the header goes into the
// selected method and the graph is drawn anew.

#include "graph/axis_dialogs.h"
#include "graph/graph_setup_dialog.h"
#include "app/main_window.h"

namespace {

AxisTexts TextsOf(const AxisText& minText, const AxisText& maxText)
{
    return AxisTexts::From(minText.Text(), maxText.Text());
}

void StoreTexts(const AxisTexts& texts, AxisText& minText, AxisText& maxText)
{
    minText.SetText(texts.MinString());
    maxText.SetText(texts.MaxString());
}

}  // namespace

bool MainWindow::RunTimeAxisDialog()
{
    MeasurementHeader& header = Document().Header;
    TimeAxisDialog dialog(this, Dialogs(), TextsOf(header.TimeMinText, header.TimeMaxText),
                          Graph().TimeAxis);
    if (Dialogs().RunDialog(dialog) != QDialog::Accepted)
        return false;
    StoreTexts(dialog.Texts(), header.TimeMinText, header.TimeMaxText);
    Graph().TimeAxis = dialog.Range();
    return true;
}

bool MainWindow::RunPotentialAxisDialog()
{
    MeasurementHeader& header = Document().Header;
    PotentialAxisDialog dialog(this, Dialogs(),
                               TextsOf(header.PotentialMinText, header.PotentialMaxText),
                               Graph().PotentialAxis);
    if (Dialogs().RunDialog(dialog) != QDialog::Accepted)
        return false;
    StoreTexts(dialog.Texts(), header.PotentialMinText, header.PotentialMaxText);
    Graph().PotentialAxis = dialog.Range();
    return true;
}

void MainWindow::EditTimeAxis()
{
    RunTimeAxisDialog();
    UpdateSelectedMethod();
    RepaintGraph();
}

void MainWindow::EditPotentialAxis()
{
    RunPotentialAxisDialog();
    // Also after Cancel: the range then follows the axis unchanged.
    ChooseConverterRange();
    UpdateSelectedMethod();
    RepaintGraph();
}

void MainWindow::EditPotentialAxisFromGraph()
{
    RunPotentialAxisDialog();
    UpdateSelectedMethod();
    RepaintGraph();
}

void MainWindow::EditGraphSettings()
{
    GraphSettings& settings = Configuration().Settings.GraphSettings;
    GraphSetupDialog dialog(this, Dialogs(), settings);
    if (Dialogs().RunDialog(dialog) == QDialog::Accepted)
        settings = dialog.Settings();
    CreateCurvePen();
    RepaintGraph();
}
