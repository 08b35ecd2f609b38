#include "app/command_table.h"

#include "app/command_ids.h"
#include "app/main_window.h"

const std::vector<CommandRoute>& CommandTable()
{
    using W = MainWindow;
    static const std::vector<CommandRoute> table = {
        {CM_NEW, CM_NEW, [](W& w, int) { w.FileNew(); }},
        {CM_OPEN, CM_OPEN, [](W& w, int) { w.FileOpen(); }},
        {CM_SAVE, CM_SAVE, [](W& w, int) { w.FileSave(); }},
        {CM_SAVE_AS, CM_SAVE_AS, [](W& w, int) { w.FileSaveAs(); }},
        {CM_PAGE_SETUP, CM_PAGE_SETUP, [](W& w, int) { w.PageSetup(); }},
        {CM_PRINT, CM_PRINT, [](W& w, int) { w.PrintReport(); }},
        {CM_CONFIG_WRITE, CM_CONFIG_WRITE, [](W& w, int) { w.WriteConfig(); }},
        {CM_EXIT, CM_EXIT, [](W& w, int) { w.ExitProgram(); }},
        {CM_RUN, CM_RUN, [](W& w, int) { w.Run(); }},
        {CM_PAUSE, CM_PAUSE, [](W& w, int) { w.Pause(); }},
        {CM_STOP, CM_STOP, [](W& w, int) { w.Stop(); }},
        {CM_MEASURING_INFO, CM_MEASURING_INFO, [](W& w, int) { w.MeasuringInfo(); }},
        {CM_DESCRIPTION, CM_DESCRIPTION, [](W& w, int) { w.EditDescription(); }},
        {CM_X_AXIS, CM_X_AXIS, [](W& w, int) { w.EditTimeAxis(); }},
        {CM_Y_AXIS, CM_Y_AXIS, [](W& w, int) { w.EditPotentialAxis(); }},
        {CM_DAMPING, CM_DAMPING, [](W& w, int) { w.EditDamping(); }},
        {CM_PERIOD, CM_PERIOD, [](W& w, int) { w.EditPeriod(); }},
        // Items 401..403 stand for 2, 3 and 4 electrodes.
        {CM_ELECTRODES_2, CM_ELECTRODES_4, [](W& w, int id) { w.SelectElectrodes(id - 399); }},
        {CM_STOP_AT_MAX_TIME, CM_STOP_AT_MAX_TIME, [](W& w, int) { w.ToggleStopAtMaxTime(); }},
        {CM_SLOPE_ANALYSIS, CM_SLOPE_ANALYSIS, [](W& w, int) { w.ToggleSlopeAnalysis(); }},
        {CM_INSERT_METHOD, CM_INSERT_METHOD, [](W& w, int) { w.InsertMethod(); }},
        {CM_DELETE_METHOD, CM_DELETE_METHOD, [](W& w, int) { w.DeleteMethod(); }},
        // Method items count down: item 519 is method 0, item 510 method 9.
        {CM_FIRST_METHOD_ITEM, CM_LAST_METHOD_ITEM,
         [](W& w, int id) { w.SelectMethod(CM_LAST_METHOD_ITEM - id); }},
        {CM_CALIBRATION, CM_CALIBRATION, [](W& w, int) { w.CalibratePotential(); }},
        {CM_VIRO_MODULE, CM_VIRO_MODULE, [](W& w, int) { w.SelectConverterInput(); }},
        {CM_GRAPH_SETUP, CM_GRAPH_SETUP, [](W& w, int) { w.EditGraphSettings(); }},
        {CM_HELP_INDEX, CM_HELP_INDEX, [](W& w, int) { w.HelpIndex(); }},
        {CM_MODULE_INFO, CM_MODULE_INFO, [](W& w, int) { w.ModuleInfo(); }},
        {CM_ABOUT, CM_ABOUT, [](W& w, int) { w.About(); }},
    };
    return table;
}

const CommandRoute* FindCommand(int id)
{
    for (const CommandRoute& route : CommandTable())
        if (id >= route.first && id <= route.last)
            return &route;
    return nullptr;
}
