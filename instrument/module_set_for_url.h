#pragma once
// The module set the program records from, made from an instrument URL:
// "sim" gives the simulated modules, tcp://, serial: and usbtmc: a SCPI
// multimeter on that link. A URL that is not understood (only a settings
// file edited by hand holds one) gives an instrument that is never ready and
// says why, never the simulated modules in its place.

#include "devices/modules.h"

#include <memory>
#include <string>

class OwnedModuleSet {
public:
    virtual ~OwnedModuleSet() = default;
    virtual ModuleSet Modules() = 0;
};

std::unique_ptr<OwnedModuleSet> ModuleSetForUrl(const std::string& url);
