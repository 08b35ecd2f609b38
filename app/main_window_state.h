#pragma once
// The state groups of the main window, owned by MainWindow for the life of
// the program; the acquisition's state is the run controller's
// (acquisition/acquisition_state.h).

#include "acquisition/acquisition_state.h"
#include "units/axis_range.h"
#include "core/config_record.h"
#include "core/measurement_header.h"
#include "core/sample_series.h"
#include "units/header_axes.h"
#include "core/settings_block.h"

#include <cstdint>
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
