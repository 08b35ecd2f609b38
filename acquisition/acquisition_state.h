#pragma once
// The state of the acquisition: the run state and its times, the converter
// range and the latest potential, and the calibration in use.

#include "calibration/calibration_record.h"
#include "core/real6.h"

#include <cstdint>
#include <string>

// Run states of the acquisition.
enum RunStateValue : std::uint8_t {
    RUN_IDLE = 0,
    RUN_MEASURING = 1,
    RUN_MONITORING = 2,  // paused before any sample was taken
    RUN_PAUSED = 3,
};

struct AcquisitionState {
    std::uint8_t RunState = RUN_IDLE;
    Real6 TimeOrigin;
    Real6 SampleTime;
    Real6 PauseTime;
    std::int32_t AveragingWindow = 0;
    std::uint8_t ConverterRange = 0;
    Real6 CurrentPotential;
    // The corrections in use, from klos.cal or the defaults.
    CalibrationRecord Calibration = DefaultCalibration();
    // The calibration file's name as found at start-up (its letter case
    // kept), or "klos.cal" when there was none; it is written under this name.
    std::string CalibrationFileName = "klos.cal";
};
