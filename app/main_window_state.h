#pragma once
// The state groups of the main window, owned by MainWindow for the life of
// the program; the acquisition's state is the run controller's
// (acquisition/acquisition_state.h), the document and the configuration are
// classes of their own (files/document.h, files/configuration.h).

#include <cstdint>

struct FileDialogState {
    std::uint32_t OpenFilterIndex = 1;
    std::uint32_t SaveFilterIndex = 1;
};
