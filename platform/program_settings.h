// The settings of the program's own features (the instrument, the options of
// long runs, the export choices). They live in Qt's settings store, never in
// verdanix.ini, whose fixed layout other programs read.
#pragma once

#include <QSettings>

#include <memory>

// The store is an INI file under the user's configuration directory
// ("Quorvane/quorvane.ini"). Tests point the user scope elsewhere with
// QSettings::setPath before the first call.
std::unique_ptr<QSettings> OpenProgramSettings();
