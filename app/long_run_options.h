#pragma once
// The options of long runs: following the run with the time axis, the stop
// when stable and the question before a long run is stopped. They live in
// the program's own settings store (platform/program_settings.h), never in
// verdanix.ini, and are written there as soon as they change.

#include "acquisition/stability_detector.h"

struct LongRunOptions {
    bool FollowRun = false;
    StableStopSettings StableStop;
    bool AskBeforeStop = true;
};

LongRunOptions LoadLongRunOptions();
void SaveLongRunOptions(const LongRunOptions& options);
