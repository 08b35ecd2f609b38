/*
 * Opens the user-scope INI settings store and hands its ownership to the caller.
 */
#include "platform/program_settings.h"

std::unique_ptr<QSettings> OpenProgramSettings()
{
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                       QStringLiteral("Quorvane"), QStringLiteral("quorvane"));
}
