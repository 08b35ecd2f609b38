// Quorvane: records the potential of an electrode against time.

#include "app/main_window.h"
#include "app/start_options.h"
#include "platform/qt_desktop.h"
#include "app/instrument_setting.h"
#include "instrument/module_set_for_url.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::vector<std::string> ArgumentsAfterName(int argc, char* argv[])
{
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i]);
    return arguments;
}

// The first file named is opened once the window is up, as Open would; the
// window holds one document, so any further names are only reported.
void OpenStartFile(MainWindow& window, const std::vector<std::string>& files)
{
    if (files.empty())
        return;
    for (std::size_t i = 1; i < files.size(); ++i)
        std::fprintf(stderr, "quorvane: one file is opened at a time; %s is not opened\n", files[i].c_str());
    QTimer::singleShot(0, &window, [&window, file = files.front()] { window.OpenGivenFile(file); });
}

}  // namespace

int main(int argc, char* argv[])
{
    // Read before Qt starts: --help, --version and a refused line need no display.
    const StartOptions early = ParseStartOptions(ArgumentsAfterName(argc, argv));
    switch (early.action) {
    case StartOptions::Action::Help:
        std::fputs(StartUsage().c_str(), stdout);
        return 0;
    case StartOptions::Action::Version:
        std::puts("quorvane " QUORVANE_VERSION);
        return 0;
    case StartOptions::Action::Refuse:
        std::fprintf(stderr, "quorvane: %s\n\n%s", early.refusal.c_str(), StartUsage().c_str());
        return 2;
    case StartOptions::Action::Start:
        break;
    }

    QApplication application(argc, argv);
    // The module name under which the program knows itself.
    QApplication::setApplicationName(QStringLiteral("VERDANIX"));
    QApplication::setApplicationDisplayName(QString());

    // An instrument that cannot be reached is not a start-up error: Run and
    // the module test say it is not ready.
    const std::unique_ptr<OwnedModuleSet> modules = ModuleSetForUrl(InstrumentUrlForStart(early.instrument));
    QtDesktop desktop;
    MainWindow window(modules->Modules(), desktop);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        window.resize(DefaultWindowSize(screen->availableGeometry().size()));
    window.show();
    // Qt has taken its own options out of argv: what is left names the files.
    const std::vector<std::string> files = ParseStartOptions(ArgumentsAfterName(argc, argv)).files;
    OpenStartFile(window, files);
    return QApplication::exec();
}
