#include "main_controls.h"

#include "command_ids.h"

const std::vector<ControlResource>& MainControls()
{
    using K = ControlResource::Kind;
    static const std::vector<ControlResource> controls = {
        {K::Frame, -1, "", -1, -1, 92, 24},
        {K::Frame, -1, "", 90, -1, 81, 24},
        {K::Frame, -1, "", 170, -1, 81, 24},
        {K::Frame, -1, "", 250, -1, 61, 24},
        {K::Frame, -1, "", 310, -1, 900, 24},
        {K::StatusCell, ID_STATUS_STATE, "", 10, 3, 75, 18},
        {K::StatusCell, ID_STATUS_TIME, "", 100, 3, 65, 18},
        {K::StatusCell, ID_STATUS_POTENTIAL, "", 180, 3, 65, 18},
        {K::StatusCell, ID_STATUS_COUNT, "", 260, 3, 45, 18},
        {K::StatusCell, ID_STATUS_INFO, "", 320, 1, 310, 18},
        {K::Button, CM_RUN, "&Run", 0, 22, 71, 25},
        {K::Button, CM_PAUSE, "&Pause", 70, 22, 71, 25},
        {K::Button, CM_STOP, "&Stop", 140, 22, 71, 25},
        {K::Button, CM_MEASURING_INFO, "&Meas", 210, 22, 71, 25},
        {K::Button, CM_DESCRIPTION, "&Descr", 280, 22, 71, 25},
        {K::Button, CM_OPEN, "Open", 350, 22, 71, 25},
        {K::Button, CM_SAVE, "Save", 420, 22, 71, 25},
        {K::Button, CM_PRINT, "Print", 490, 22, 81, 25},
    };
    return controls;
}
