#pragma once
// The export choosers' remembered directories and picture filter, forgotten
// so that each test starts as at a first start.

#include "platform/program_settings.h"

inline void ForgetExportChoices()
{
    const std::unique_ptr<QSettings> settings = OpenProgramSettings();
    settings->remove(QStringLiteral("PdfReport"));
    settings->remove(QStringLiteral("GraphPicture"));
}
