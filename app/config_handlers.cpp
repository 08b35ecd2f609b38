// The configuration file on the main window: read while the window is built,
// written by "&Config write".

#include "app/main_window.h"

#include "files/config_file.h"
#include "app/program_title.h"

#include <filesystem>
#include <system_error>

void MainWindow::InitConfig()
{
    std::error_code error;
    std::filesystem::path directory = std::filesystem::current_path(error);
    if (error)
        directory = ".";

    ConfigFileRead read = ReadConfigFile(directory);
    configuration_.ConfigFileName =
        read.File ? read.File->filename().string() : std::string(kConfigFileName);

    ConfigRecord& config = configuration_.Config;
    config = read.Config;
    document_.ReplaceHeader(config.Methods[config.CurrentMethod]);
    configuration_.Settings = config.SavedSettings;

    const std::string message = ConfigReadMessage(read);
    if (!message.empty())
        desktop_.MessageBox(this, QString::fromLocal8Bit(message), kProgramTitle, MessageButtons::Ok,
                            MessageIcon::Exclamation);
}

void MainWindow::WriteConfig()
{
    ConfigRecord& config = configuration_.Config;
    config.Methods[config.CurrentMethod] = document_.Header();
    config.SavedSettings = configuration_.Settings;

    const std::filesystem::path path =
        ConfigFilePath(configuration_.StartDirectory, configuration_.ConfigFileName);
    const SafeWriteResult written = WriteConfigFile(path, config);
    if (!written)
        desktop_.MessageBox(this, QString::fromLocal8Bit(ConfigWriteFailureMessage(path, written.Error)),
                            kProgramTitle, MessageButtons::Ok, MessageIcon::Exclamation);
    RepaintGraph();
}
