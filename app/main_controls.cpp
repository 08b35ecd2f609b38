#include "app/main_controls.h"

#include "app/command_ids.h"

#include <algorithm>
#include <cstddef>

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

const std::vector<const char*>& LongestStatusTexts(int id)
{
    // Values up to ten times the ends of an axis typed with at most four
    // integer digits need at most seven characters with sign and point
    // (the decimals follow the axis: "-8.8888" .. "-8888.8"), then a space
    // and the unit; the widest units are "min" and "mV". The time of a
    // run's last sample, 16000 periods of 100 s, on an axis in seconds with
    // one decimal is "1600000.0 s".
    static const std::vector<const char*> state = {"Measuring",  "   Pause",   "  Loading",
                                                   "   Saving",  "  Writting", "  Printing"};
    static const std::vector<const char*> time = {"-8888.8 min", "-8.8888 min", "1600000.0 s"};
    static const std::vector<const char*> potential = {"-8888.8 mV", "-8.8888 mV", "-8888.8 uV",
                                                       "-8888.8 kV"};
    // The sample count, or the corrected potential of a sample.
    static const std::vector<const char*> count = {"16000", "-8888.8 mV", "-8.8888 mV",
                                                   "-8888.8 uV", "-8888.8 kV"};
    // The slope result cut at its 40 characters, with the mean of a 20 V
    // reading (the converter's largest range).
    static const std::vector<const char*> info = {"-88888.888 mV/s   -20000.0 mV   1600000."};
    static const std::vector<const char*> none;
    switch (id) {
    case ID_STATUS_STATE: return state;
    case ID_STATUS_TIME: return time;
    case ID_STATUS_POTENTIAL: return potential;
    case ID_STATUS_COUNT: return count;
    case ID_STATUS_INFO: return info;
    default: return none;
    }
}

std::vector<ControlResource> FitMainControls(const std::function<int(std::string_view)>& textWidth)
{
    using K = ControlResource::Kind;
    std::vector<ControlResource> controls = MainControls();
    // The k-th frame surrounds the k-th cell.
    std::vector<ControlResource*> frames, cells;
    for (ControlResource& control : controls) {
        if (control.kind == K::Frame)
            frames.push_back(&control);
        else if (control.kind == K::StatusCell)
            cells.push_back(&control);
    }
    int shift = 0;
    for (std::size_t k = 0; k < cells.size(); ++k) {
        ControlResource& cell = *cells[k];
        int needed = 0;
        for (const char* text : LongestStatusTexts(cell.id))
            needed = std::max(needed, textWidth(text) + kStatusTextMargin);
        const int extra = std::max(0, needed - cell.width);
        cell.x += shift;
        cell.width += extra;
        if (k < frames.size()) {
            frames[k]->x += shift;
            frames[k]->width += extra;
        }
        shift += extra;
    }
    return controls;
}
