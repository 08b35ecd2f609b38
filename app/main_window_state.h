#pragma once
// The state groups of the main window. All program state lives in these,
// owned by MainWindow for the life of the program.

#include "axis_range.h"
#include "config_record.h"
#include "measurement_header.h"
#include "sample_series.h"
#include "header_axes.h"
#include "settings_block.h"

#include <cstdint>
#include <string>

// Run states of the acquisition.
enum RunStateValue : std::uint8_t {
    RUN_IDLE = 0,
    RUN_MEASURING = 1,
    RUN_MONITORING = 2,  // paused before any sample was taken
    RUN_PAUSED = 3,
};

struct DocumentState {
    SampleSeries Series{kSeriesCapacity};
    MeasurementHeader Header = DefaultHeader();
    bool Modified = false;   // measured data not yet saved
    bool Untitled = true;    // no file name yet: Save must ask for one
    std::string FileName;    // without directory
};

struct ConfigurationState {
    ConfigRecord Config = DefaultConfig();
    SettingsBlock Settings = DefaultSettings();  // the live copy
    std::string StartDirectory;                  // current at start-up
};

struct FileDialogState {
    std::uint32_t OpenFilterIndex = 1;
    std::uint32_t SaveFilterIndex = 1;
};

struct AcquisitionState {
    std::uint8_t RunState = RUN_IDLE;
    Real6 TimeOrigin;
    Real6 SampleTime;
    Real6 PauseTime;
    std::int32_t AveragingWindow = 0;
    std::uint8_t ConverterRange = 0;
    Real6 CurrentPotential;
};

struct GraphState {
    // Always the parse of the four axis texts of the working header.
    AxisRange TimeAxis = DefaultTimeAxis();
    AxisRange PotentialAxis = DefaultPotentialAxis();
};
