// Runs the GUI tests inside one QApplication on the offscreen platform (text
// drawing needs the fonts of a GUI application).
//
// Each test binary runs in a directory of its own, made for this process and
// removed at its end: CTest runs many test processes at once, and a main
// window leaves files where it starts (the run's journal, the configuration),
// which another process starting a window in a shared directory would find.
// The program's own settings are kept in that directory too, so no test reads
// or writes the settings of the user running the tests.

#include <QApplication>
#include <QSettings>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

int main(int argc, char** argv)
{
    namespace fs = std::filesystem;
    qputenv("QT_QPA_PLATFORM", "offscreen");

    std::error_code ec;
    const fs::path started = fs::current_path(ec);
    std::string pattern = (fs::temp_directory_path(ec) / "quorvane-tests-XXXXXX").string();
    const bool own = mkdtemp(pattern.data()) != nullptr;
    if (own)
        fs::current_path(pattern, ec);

    int result = 0;
    {
        QApplication application(argc, argv);
        if (own)
            QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                               QString::fromLocal8Bit(pattern.c_str()));
        ::testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    if (own) {
        fs::current_path(started, ec);
        fs::remove_all(pattern, ec);
    }
    return result;
}
