/*
 * Keeps the instrument URL in the program settings and picks the one to use at a start.
 */
#include "app/instrument_setting.h"

#include "platform/program_settings.h"

namespace {

const QString kUrlKey = QStringLiteral("instrument/url");

}  // namespace

std::string StoredInstrumentUrl()
{
    return OpenProgramSettings()->value(kUrlKey, QStringLiteral("sim")).toString().toStdString();
}

void StoreInstrumentUrl(const std::string& url)
{
    const auto settings = OpenProgramSettings();
    settings->setValue(kUrlKey, QString::fromStdString(url));
    // Writes the value out now instead of leaving it to Qt's later flush.
    settings->sync();
}

std::string InstrumentUrlForStart(const std::optional<std::string>& commandLine)
{
    // Tests presence, not content: an empty URL given there still wins.
    return commandLine ? *commandLine : StoredInstrumentUrl();
}
