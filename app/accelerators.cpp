/*
 * Holds the table that maps key combinations to command ids; S and Escape both lead to the stop
 * command.
 */
#include "app/accelerators.h"

#include "app/command_ids.h"

const std::vector<AcceleratorResource>& MainAccelerators()
{
    // Built once, on the first call, and then shared, so the returned reference stays valid
    // between calls.
    static const std::vector<AcceleratorResource> table = {
        {Qt::Key_R, CM_RUN},
        {Qt::Key_P, CM_PAUSE},
        {Qt::Key_S, CM_STOP},
        {Qt::Key_M, CM_MEASURING_INFO},
        {Qt::Key_D, CM_DESCRIPTION},
        {Qt::Key_Escape, CM_STOP},
        {Qt::Key_X, CM_X_AXIS},
        {Qt::Key_Y, CM_Y_AXIS},
        {Qt::Key_F1, CM_HELP_INDEX},
        {Qt::Key_F2, CM_OPEN},
        {Qt::Key_F3, CM_SAVE},
        {Qt::Key_F5, CM_PRINT},
        {Qt::CTRL | Qt::Key_C, CM_COPY_GRAPH},
    };
    return table;
}
