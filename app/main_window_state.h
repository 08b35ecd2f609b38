#pragma once
// The state groups of the main window, owned by MainWindow for the life of
// the program; the acquisition's state is the run controller's
// (acquisition/acquisition_state.h).

#include "acquisition/acquisition_state.h"
#include "units/axis_range.h"
#include "core/config_record.h"
#include "platform/device_context.h"
#include "core/measurement_header.h"
#include "graph/pixel_mapping.h"
#include "core/sample_series.h"
#include "units/header_axes.h"
#include "core/settings_block.h"
#include "graph/zoom.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

struct ConfigurationState {
    ConfigRecord Config = DefaultConfig();
    SettingsBlock Settings = DefaultSettings();  // the live copy
    // The directory current at start-up, as a full path: Config write goes
    // there. Unlike the stored string[64] fields it is never cut short, so a
    // deep start-up directory still gets its own file.
    std::string StartDirectory;
    // The configuration file's name as found at start-up (its letter case
    // kept), or "verdanix.ini" when there was none.
    std::string ConfigFileName = "verdanix.ini";
};

struct FileDialogState {
    std::uint32_t OpenFilterIndex = 1;
    std::uint32_t SaveFilterIndex = 1;
};

struct GraphState {
    // The crosses of the mouse tools; -1, -1 when there is none.
    int FirstMarkX = -1;
    int FirstMarkY = -1;
    int SecondMarkX = -1;
    int SecondMarkY = -1;
    bool FirstMarkShown = false;
    bool SecondMarkShown = false;
    // The samples chosen by the last plain click and by the slope tool.
    std::int16_t FirstSampleIndex = 0;
    std::int16_t SecondSampleIndex = 0;
    // The rubber band and the texts of before the first zoom; they survive
    // paints.
    ZoomState Zoom;
};
