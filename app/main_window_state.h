#pragma once
// The state groups of the main window, owned by MainWindow for the life of
// the program; the acquisition's state is the run controller's
// (acquisition/acquisition_state.h), the document and the configuration are
// classes of their own (files/document.h, files/configuration.h).

#include "acquisition/acquisition_state.h"
#include "units/axis_range.h"
#include "core/config_record.h"
#include "core/measurement_header.h"
#include "core/sample_series.h"
#include "core/settings_block.h"

#include <cstdint>
#include <string>

struct FileDialogState {
    std::uint32_t OpenFilterIndex = 1;
    std::uint32_t SaveFilterIndex = 1;
};
