// Start-up with configuration and calibration files full of random bytes:
// the program must come up, draw its graph and take a run's first samples.

#include "app/command_ids.h"
#include "testsupport/fake_modules.h"
#include "app/main_window.h"
#include "testsupport/scratch_directory.h"
#include "testsupport/scripted_desktop.h"
#include "files/configuration.h"
#include "acquisition/acquisition_state.h"

#include <gtest/gtest.h>

#include <random>

namespace {

std::vector<std::uint8_t> RandomBytes(std::mt19937& random, std::size_t size)
{
    std::vector<std::uint8_t> bytes(size);
    for (auto& b : bytes)
        b = std::uint8_t(random());
    return bytes;
}

TEST(DamagedFilesAtStart, RandomRecordsNeverStopTheProgram)
{
    std::mt19937 random(7771);
    int runs = 0;
    for (int round = 0; round < 25; ++round) {
        SCOPED_TRACE(round);
        ScratchDirectory scratch;
        scratch.Write("verdanix.ini", RandomBytes(random, 7771));
        scratch.Write("klos.cal", RandomBytes(random, 384));
        FakeModules modules;
        modules.SetClockStep(1.0L);
        ScriptedDesktop desktop;
        MainWindow window(modules.Modules(), desktop);
        window.resize(800, 600);
        window.show();
        window.RepaintGraph();
        const ConfigRecord& config = window.Configuration().Config();
        EXPECT_LE(config.LastMethod, 9);
        EXPECT_LE(config.CurrentMethod, config.LastMethod);
        const std::int16_t partitions = window.Configuration().Settings().GraphSettings.Partitions;
        EXPECT_TRUE(partitions >= 2 && partitions <= 255);
        // A run on these settings samples and draws.
        window.Dispatch(CM_RUN);
        if (window.Acquisition().RunState == RUN_MEASURING) {
            ++runs;
            for (int tick = 0; tick < 3; ++tick)
                window.OnTimerTick();
            EXPECT_GE(window.Document().Series().Count(), 1u);
        }
        window.Dispatch(CM_STOP);
        // Nothing left unsaved for the next run to ask about.
        window.Document().Clear();
    }
    EXPECT_EQ(runs, 25);
}

}  // namespace
