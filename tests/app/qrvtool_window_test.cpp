// qrvtool's text export is byte for byte what Save as with the text filter
// writes for the same file freshly opened in the window.

#include "app/command_ids.h"
#include "app/main_window.h"
#include "files/data_file.h"
#include "testsupport/fake_modules.h"
#include "testsupport/program_run.h"
#include "testsupport/real6_literals.h"
#include "testsupport/scratch_directory.h"
#include "testsupport/scripted_desktop.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Compares two routes from a data file to text: the window's Open followed by Save as, and one run
// of the command line tool. The first loop writes a data file for each case and exports it through
// a window of its own; the tool then exports all the files together, and the last loop compares
// the results byte by byte. Both routes read the same input and write to separate directories, so
// neither can overwrite the other's output.
struct ExportCase {
    const char* name;
    const char* timeMin;
    const char* timeMax;
    const char* potentialMin;
    const char* potentialMax;
    std::size_t samples;
};

TEST(QrvtoolExport, IsWhatTheWindowsSaveAsTextWritesForTheFileFreshlyOpened)
{
    // The rows vary the axis limits: mixed units, a unit on one limit or on both, texts that are
    // not numbers, and a series with no samples.
    const ExportCase cases[] = {
        {"defaults", "0", "100 s", "-1", "1 V", 40},
        {"millivolts", "-500", "500 mV", "10", "20 min", 25},
        {"minutes", "0", "20 min", "-500", "500 mV", 25},
        {"milliseconds", "5 ms", "2000 ms", "-2 uV", "0.5 kV", 30},
        {"unparsable", "zero", "ten s", "-1", "1 V", 10},
        {"empty", "0", "100 s", "-1", "1 V", 0},
        {"large", "0", "1000000 s", "-100", "100 kV", 50},
    };
    ScratchDirectory scratch;
    fs::create_directories(scratch / "data");
    fs::create_directories(scratch / "window");
    fs::create_directories(scratch / "tool");
    std::vector<std::string> names;
    for (const ExportCase& c : cases) {
        MeasurementHeader header = DefaultHeader();
        header.DateText.SetText("24.12.2026");
        // Two bytes outside ASCII check that both routes treat them alike. The blank after \x80
        // also ends the escape, which would otherwise take in the hex digits c, a and f.
        header.NameText.SetText(std::string("\x80 caf\xE9 ") + c.name);
        header.NoteLines[2].SetText("third note");
        header.Damping = 35;
        header.Period = R6(0.05L);
        header.TimeMinText.SetText(c.timeMin);
        header.TimeMaxText.SetText(c.timeMax);
        header.PotentialMinText.SetText(c.potentialMin);
        header.PotentialMaxText.SetText(c.potentialMax);
        SampleSeries series;
        // Times advance by 0.37, or by 7400 in the large case, whose 50 samples then end at
        // 362600, within its limit of 1000000.
        for (std::size_t i = 0; i < c.samples; ++i)
            series.Append({R6(0.37L * i * (c.name == std::string("large") ? 20000 : 1)),
                           R6(-0.9L + 0.0431L * i)});
        const std::string file = std::string(c.name) + ".qrv";
        scratch.Write("data/" + file, EncodeDataFile(series, header));
        names.push_back("data/" + file);

        // A fresh window, as at the start of the program.
        fs::current_path(scratch.Path());
        FakeModules modules;
        ScriptedDesktop desktop;
        MainWindow window{modules.Modules(), desktop};
        // Filter places count from 1: the data filter here, and 2, the text filter, for Save as
        // below.
        desktop.fileAnswers.push_back(
            FileDialogChoice{QString::fromStdString((scratch / ("data/" + file)).string()), 1});
        window.Dispatch(CM_OPEN);
        // Stops if the file did not open, since Save as would then export some other document.
        ASSERT_EQ(window.windowTitle().toStdString(), "Quorvane - [" + file + "]");
        desktop.fileAnswers.push_back(FileDialogChoice{
            QString::fromStdString((scratch / ("window/" + std::string(c.name) + ".txt")).string()), 2});
        window.Dispatch(CM_SAVE_AS);
    }
    fs::current_path(scratch.Path());
    std::vector<std::string> arguments{"export", "-o", "tool"};
    arguments.insert(arguments.end(), names.begin(), names.end());
    // All names go into a single run, so state carried from one file to the next would show as a
    // difference.
    const ProgramRun run = RunProgram(QRVTOOL_PATH, arguments, scratch.Path());
    ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    for (const ExportCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::uint8_t> window = scratch.Read("window/" + std::string(c.name) + ".txt");
        // Guards against two empty or missing outputs comparing equal, also for the case without
        // samples.
        ASSERT_GT(window.size(), 100u);
        EXPECT_EQ(scratch.Read("tool/" + std::string(c.name) + ".txt"), window);
    }
}

}  // namespace
