#pragma once
// One timer tick of the window at a clock reading. Each read of the clock
// during the tick's averaging moves it on by 1 ms (so the default 2 ms window
// converts 3 times); afterwards the clock stands still again.

#include "app/main_window.h"
#include "testsupport/fake_modules.h"

#include <cstdint>

inline void TickAtClock(FakeModules& modules, MainWindow& window, std::int32_t clock)
{
    modules.SetClock(clock);
    modules.SetClockStep(1.0L);
    window.OnTimerTick();
    modules.SetClockStep(0.0L);
}
