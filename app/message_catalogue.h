#pragma once
// The program's messages, shown by code in a box captioned "Quorvane".

#include "platform/desktop.h"

#include <optional>

struct CatalogueMessage {
    const char* text;
    MessageButtons buttons;
    MessageIcon icon;
};

// Codes 1 to 8; nothing for any other code.
std::optional<CatalogueMessage> CatalogueEntry(int code);

enum MessageCode : int {
    MSG_SYSTEM_NOT_READY = 1,
    MSG_MODULES_IN_USE = 2,
    MSG_DATA_NOT_SAVED = 3,
    MSG_FULL_DISK = 4,
    MSG_INVALID_TIME = 5,
    MSG_INVALID_POTENTIAL = 6,
    MSG_INVALID_DAMPING = 7,
    MSG_INVALID_PERIOD = 8,
};
