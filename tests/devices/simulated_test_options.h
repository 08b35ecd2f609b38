#pragma once
// Options of a simulated module set whose claims stay in a test's own directory.

#include "testsupport/scratch_directory.h"
#include "devices/simulated_instrument.h"

inline SimulatedModuleOptions OptionsIn(const ScratchDirectory& dir, std::uint32_t seed = 1)
{
    SimulatedModuleOptions options;
    options.claimDirectory = dir.Path();
    options.seed = seed;
    return options;
}
