/*
 * Holds the configuration in memory between start-up and Config write: the record with its
 * methods, and a working copy of the settings. Read fills both; Write puts the working settings
 * and the current header back into the record before saving it.
 */
#include "files/configuration.h"

#include "files/config_file.h"

std::string Configuration::Read(const std::filesystem::path& directory)
{
    ConfigFileRead read = ReadConfigFile(directory);
    // Keeping the name as found, in its own letter case, makes Write replace that file instead of
    // creating a second one.
    configFileName_ = read.File ? read.File->filename().string() : std::string(kConfigFileName);
    config_ = read.Config;
    settings_ = config_.SavedSettings;
    return ConfigReadMessage(read);
}

void Configuration::UpdateSelectedMethod(const MeasurementHeader& header)
{
    config_.Methods[config_.CurrentMethod] = header;
}

bool Configuration::SelectMethod(int index)
{
    if (index < 0 || index > config_.LastMethod)
        return false;
    config_.CurrentMethod = static_cast<std::uint8_t>(index);
    return true;
}

void Configuration::InsertMethod(const MeasurementHeader& header, const MethodName& name)
{
    ++config_.LastMethod;
    // Runs from the top down so that each method is copied before its slot is overwritten.
    for (int k = config_.LastMethod; k >= 1; --k) {
        config_.Methods[k] = config_.Methods[k - 1];
        config_.MethodNames[k] = config_.MethodNames[k - 1];
    }
    config_.Methods[0] = header;
    config_.MethodNames[0] = name;
    config_.CurrentMethod = 0;
}

std::optional<int> Configuration::MethodShowing(std::int32_t number) const
{
    if (number < 0 || number > config_.LastMethod)
        return std::nullopt;
    // The numbering runs backwards: with LastMethod 4, number 0 is method 4 and number 4 is method
    // 0.
    return config_.LastMethod - number;
}

void Configuration::DeleteMethod(int index)
{
    for (int j = index; j < config_.LastMethod; ++j) {
        config_.Methods[j] = config_.Methods[j + 1];
        config_.MethodNames[j] = config_.MethodNames[j + 1];
    }
    --config_.LastMethod;
    if (config_.CurrentMethod > config_.LastMethod)
        --config_.CurrentMethod;
}

std::filesystem::path Configuration::FilePath() const
{
    return ConfigFilePath(startDirectory_, configFileName_);
}

SafeWriteResult Configuration::Write(const MeasurementHeader& header)
{
    // The record in memory keeps these changes even if the write fails.
    config_.Methods[config_.CurrentMethod] = header;
    config_.SavedSettings = settings_;
    return WriteConfigFile(FilePath(), config_);
}
