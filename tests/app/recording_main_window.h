#pragma once
// A main window that notes the command ids reaching Dispatch instead of
// running their handlers, and the handler the command table routes each to.

#include "app/command_table.h"
#include "app/main_window.h"

#include <string>
#include <vector>

// The name of a handler of the main window, as the routing tests expect it.
inline std::string HandlerName(CommandRoute::Handler handler)
{
    using W = MainWindow;
    const std::pair<CommandRoute::Handler, const char*> names[] = {
        {&W::FileNew, "FileNew"},
        {&W::FileOpen, "FileOpen"},
        {&W::FileSave, "FileSave"},
        {&W::FileSaveAs, "FileSaveAs"},
        {&W::ExportCsv, "ExportCsv"},
        {&W::PageSetup, "PageSetup"},
        {&W::PrintReport, "PrintReport"},
        {&W::WriteConfig, "WriteConfig"},
        {&W::ExitProgram, "ExitProgram"},
        {&W::Run, "Run"},
        {&W::Pause, "Pause"},
        {&W::Stop, "Stop"},
        {&W::StopCommand, "StopCommand"},
        {&W::MeasuringInfo, "MeasuringInfo"},
        {&W::EditDescription, "EditDescription"},
        {&W::EditTimeAxis, "EditTimeAxis"},
        {&W::EditPotentialAxis, "EditPotentialAxis"},
        {&W::EditDamping, "EditDamping"},
        {&W::EditPeriod, "EditPeriod"},
        {&W::ToggleStopAtMaxTime, "ToggleStopAtMaxTime"},
        {&W::ToggleSlopeAnalysis, "ToggleSlopeAnalysis"},
        {&W::ToggleFollowRun, "ToggleFollowRun"},
        {&W::EditStableStop, "EditStableStop"},
        {&W::ToggleAskBeforeStop, "ToggleAskBeforeStop"},
        {&W::InsertMethod, "InsertMethod"},
        {&W::DeleteMethod, "DeleteMethod"},
        {&W::CalibratePotential, "CalibratePotential"},
        {&W::SelectConverterInput, "SelectConverterInput"},
        {&W::EditGraphSettings, "EditGraphSettings"},
        {&W::ChooseInstrument, "ChooseInstrument"},
        {&W::HelpIndex, "HelpIndex"},
        {&W::ModuleInfo, "ModuleInfo"},
        {&W::About, "About"},
        {&W::ExportPdfReport, "ExportPdfReport"},
        {&W::ExportGraphPicture, "ExportGraphPicture"},
        {&W::PreviewReport, "PreviewReport"},
        {&W::CopyGraph, "CopyGraph"},
    };
    for (const auto& [candidate, name] : names)
        if (candidate == handler)
            return name;
    return "an unknown handler";
}

inline std::string HandlerName(CommandRoute::HandlerOf handler)
{
    if (handler == &MainWindow::SelectElectrodes)
        return "SelectElectrodes";
    if (handler == &MainWindow::SelectMethod)
        return "SelectMethod";
    return "an unknown handler";
}

// What the command table runs for `id`: "Stop", "SelectMethod(3)", or
// nothing when no route takes the id.
inline std::string RoutedHandler(int id)
{
    const CommandRoute* route = FindCommand(id);
    if (!route)
        return {};
    if (route->handler)
        return HandlerName(route->handler);
    if (route->handlerOf)
        return HandlerName(route->handlerOf) + "(" + std::to_string(route->Argument(id)) + ")";
    return "no handler";
}

class RecordingMainWindow : public MainWindow {
public:
    using MainWindow::MainWindow;

    // The handler of each command dispatched, in order.
    std::vector<std::string> reached;

    void Dispatch(int id) override { reached.push_back(RoutedHandler(id)); }
};
