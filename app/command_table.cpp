/*
 * Maps command ids to member functions of the main window. The table is built once and holds rows
 * of inclusive id ranges; FindCommand searches it for the row covering an id, and Run then calls
 * that row's handler on the window. The caller passes the same id to both steps, because a range
 * row works out its argument from it.
 */
#include "app/command_table.h"

#include "app/command_ids.h"
#include "app/main_window.h"

const std::vector<CommandRoute>& CommandTable()
{
    using W = MainWindow;
    // Built on the first call and kept until the program ends, so the row pointers FindCommand
    // hands out stay valid. Rows with three values leave handlerOf null and the argument numbers
    // at 0.
    static const std::vector<CommandRoute> table = {
        {CM_NEW, CM_NEW, &W::FileNew},
        {CM_OPEN, CM_OPEN, &W::FileOpen},
        {CM_SAVE, CM_SAVE, &W::FileSave},
        {CM_SAVE_AS, CM_SAVE_AS, &W::FileSaveAs},
        {CM_EXPORT_CSV, CM_EXPORT_CSV, &W::ExportCsv},
        {CM_PAGE_SETUP, CM_PAGE_SETUP, &W::PageSetup},
        {CM_PRINT, CM_PRINT, &W::PrintReport},
        {CM_CONFIG_WRITE, CM_CONFIG_WRITE, &W::WriteConfig},
        {CM_EXIT, CM_EXIT, &W::ExitProgram},
        {CM_RUN, CM_RUN, &W::Run},
        {CM_PAUSE, CM_PAUSE, &W::Pause},
        // The operator's Stop asks first when a long run would end.
        {CM_STOP, CM_STOP, &W::StopCommand},
        {CM_MEASURING_INFO, CM_MEASURING_INFO, &W::MeasuringInfo},
        {CM_DESCRIPTION, CM_DESCRIPTION, &W::EditDescription},
        {CM_X_AXIS, CM_X_AXIS, &W::EditTimeAxis},
        {CM_Y_AXIS, CM_Y_AXIS, &W::EditPotentialAxis},
        {CM_DAMPING, CM_DAMPING, &W::EditDamping},
        {CM_PERIOD, CM_PERIOD, &W::EditPeriod},
        // Items 401..403 stand for 2, 3 and 4 electrodes.
        {CM_ELECTRODES_2, CM_ELECTRODES_4, nullptr, &W::SelectElectrodes, -399, 1},
        {CM_STOP_AT_MAX_TIME, CM_STOP_AT_MAX_TIME, &W::ToggleStopAtMaxTime},
        {CM_SLOPE_ANALYSIS, CM_SLOPE_ANALYSIS, &W::ToggleSlopeAnalysis},
        {CM_FOLLOW_RUN, CM_FOLLOW_RUN, &W::ToggleFollowRun},
        {CM_STOP_WHEN_STABLE, CM_STOP_WHEN_STABLE, &W::EditStableStop},
        {CM_ASK_BEFORE_STOP, CM_ASK_BEFORE_STOP, &W::ToggleAskBeforeStop},
        {CM_INSERT_METHOD, CM_INSERT_METHOD, &W::InsertMethod},
        {CM_DELETE_METHOD, CM_DELETE_METHOD, &W::DeleteMethod},
        // Method items count down: item 519 is method 0, item 510 method 9.
        {CM_FIRST_METHOD_ITEM, CM_LAST_METHOD_ITEM, nullptr, &W::SelectMethod, CM_LAST_METHOD_ITEM, -1},
        {CM_CALIBRATION, CM_CALIBRATION, &W::CalibratePotential},
        {CM_VIRO_MODULE, CM_VIRO_MODULE, &W::SelectConverterInput},
        {CM_GRAPH_SETUP, CM_GRAPH_SETUP, &W::EditGraphSettings},
        {CM_INSTRUMENT, CM_INSTRUMENT, &W::ChooseInstrument},
        {CM_HELP_INDEX, CM_HELP_INDEX, &W::HelpIndex},
        {CM_MODULE_INFO, CM_MODULE_INFO, &W::ModuleInfo},
        {CM_ABOUT, CM_ABOUT, &W::About},
        {CM_EXPORT_PDF, CM_EXPORT_PDF, &W::ExportPdfReport},
        {CM_EXPORT_GRAPH_PICTURE, CM_EXPORT_GRAPH_PICTURE, &W::ExportGraphPicture},
        {CM_PRINT_PREVIEW, CM_PRINT_PREVIEW, &W::PreviewReport},
        {CM_COPY_GRAPH, CM_COPY_GRAPH, &W::CopyGraph},
    };
    return table;
}

// The id is not checked against first and last here. For the electrode row, id 402 gives -399 + 1
// * 402 = 3; for the method row, id 517 gives 519 - 517 = 2.
void CommandRoute::Run(MainWindow& window, int id) const
{
    // A plain handler wins if both pointers are set, and a row with neither does nothing.
    if (handler)
        (window.*handler)();
    else if (handlerOf)
        (window.*handlerOf)(Argument(id));
}

// The first covering row wins, so a new row whose range overlaps an earlier one is hidden for the
// shared ids.
const CommandRoute* FindCommand(int id)
{
    for (const CommandRoute& route : CommandTable())
        if (id >= route.first && id <= route.last)
            return &route;
    return nullptr;
}
