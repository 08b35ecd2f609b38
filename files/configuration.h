#pragma once
// The configuration: the record of the configuration file with the ten
// methods, the live settings, and where Config write puts the file.
//
// Method i (0 <= i <= LastMethod) is a complete header; 0 is the newest. The
// selected method follows the header edits that the window reports, and
// becomes the working header when it is chosen, inserted or deleted.

#include "core/config_record.h"
#include "core/measurement_header.h"
#include "core/settings_block.h"
#include "files/safe_file_write.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

class Configuration {
public:
    // Reads the configuration file found in `directory`, or takes the
    // defaults; the live settings become the saved ones. Returns what the
    // operator must be told about the file, empty when nothing.
    std::string Read(const std::filesystem::path& directory);

    // The record as it will be written (the selected method and the saved
    // settings are brought up to date only by Write).
    const ConfigRecord& Config() const { return config_; }
    // The live settings, changed in place by the settings commands.
    SettingsBlock& Settings() { return settings_; }
    const SettingsBlock& Settings() const { return settings_; }

    // The directory current at start-up, as a full path: Config write goes
    // there. Unlike the stored string[64] fields it is never cut short, so a
    // deep start-up directory still gets its own file.
    const std::string& StartDirectory() const { return startDirectory_; }
    void SetStartDirectory(std::string directory) { startDirectory_ = std::move(directory); }
    // The configuration file's name as found at start-up (its letter case
    // kept), or "verdanix.ini" when there was none.
    const std::string& ConfigFileName() const { return configFileName_; }

    // --- methods ---------------------------------------------------------------

    int LastMethod() const { return config_.LastMethod; }
    int CurrentMethod() const { return config_.CurrentMethod; }
    const MeasurementHeader& SelectedMethod() const { return config_.Methods[config_.CurrentMethod]; }
    // The selected method takes the working header.
    void UpdateSelectedMethod(const MeasurementHeader& header);
    // Selects method `index`; false, changing nothing, when there is none.
    bool SelectMethod(int index);
    // Room for one more method (there are at most ten).
    bool CanInsertMethod() const { return config_.LastMethod < kMethodCount - 1; }
    // The header becomes method 0 under `name`, the others move one index up,
    // and method 0 is selected.
    void InsertMethod(const MeasurementHeader& header, const MethodName& name);
    // More than one method, so one can be deleted.
    bool CanDeleteMethod() const { return config_.LastMethod > 0; }
    // The method whose item shows `number` (LastMethod - index); nothing when
    // no item shows it.
    std::optional<int> MethodShowing(std::int32_t number) const;
    // Deletes method `index`; the later ones move one index down, and the
    // selection stays on its index unless that is gone, then on the new last.
    void DeleteMethod(int index);

    // --- Config write -------------------------------------------------------------

    // The working header becomes the selected method, the live settings the
    // saved ones, and the record is written to the start directory.
    SafeWriteResult Write(const MeasurementHeader& header);
    // Where Write puts the file.
    std::filesystem::path FilePath() const;

private:
    ConfigRecord config_ = DefaultConfig();
    SettingsBlock settings_ = DefaultSettings();
    std::string startDirectory_;
    std::string configFileName_ = "verdanix.ini";
};
