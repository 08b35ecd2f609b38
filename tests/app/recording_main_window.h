#pragma once
// A main window whose command handlers only note that they were reached.

#include "app/main_window.h"

#include <string>
#include <vector>

class RecordingMainWindow : public MainWindow {
public:
    using MainWindow::MainWindow;

    std::vector<std::string> reached;

#define RECORD(name) \
    void name() override { reached.push_back(#name); }
    RECORD(FileNew)
    RECORD(FileOpen)
    RECORD(FileSave)
    RECORD(FileSaveAs)
    RECORD(PageSetup)
    RECORD(PrintReport)
    RECORD(WriteConfig)
    RECORD(ExitProgram)
    RECORD(Run)
    RECORD(Pause)
    RECORD(Stop)
    RECORD(MeasuringInfo)
    RECORD(EditDescription)
    RECORD(EditTimeAxis)
    RECORD(EditPotentialAxis)
    RECORD(EditDamping)
    RECORD(EditPeriod)
    RECORD(ToggleStopAtMaxTime)
    RECORD(ToggleSlopeAnalysis)
    RECORD(InsertMethod)
    RECORD(DeleteMethod)
    RECORD(CalibratePotential)
    RECORD(SelectConverterInput)
    RECORD(EditGraphSettings)
    RECORD(HelpIndex)
    RECORD(ModuleInfo)
    RECORD(About)
#undef RECORD
    void SelectElectrodes(int electrodes) override
    {
        reached.push_back("SelectElectrodes(" + std::to_string(electrodes) + ")");
    }
    void SelectMethod(int index) override
    {
        reached.push_back("SelectMethod(" + std::to_string(index) + ")");
    }
};
