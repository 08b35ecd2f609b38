// Quorvane: records the potential of an electrode against time.

#include "app/main_window.h"
#include "platform/qt_desktop.h"
#include "devices/simulated_modules.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    // The module name under which the program knows itself.
    QApplication::setApplicationName(QStringLiteral("VERDANIX"));
    QApplication::setApplicationDisplayName(QString());

    SimulatedModuleSet modules;
    QtDesktop desktop;
    MainWindow window(modules.Modules(), desktop);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        window.resize(DefaultWindowSize(screen->availableGeometry().size()));
    window.show();
    return QApplication::exec();
}
