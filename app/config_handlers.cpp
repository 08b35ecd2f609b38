// The configuration file on the main window: read while the window is built,
// written by "&Config write".

#include "app/main_window.h"

#include "files/config_file.h"
#include "app/program_title.h"
#include "files/configuration.h"

// A message from the read does not stop the start: the document takes the selected method's header
// either way, and does so before the box is shown.
void MainWindow::InitConfig(const std::filesystem::path& directory)
{
    const std::string message = configuration_->Read(directory);
    // Must follow Read, so that the selection comes from the configuration just read.
    document_.ReplaceHeader(configuration_->SelectedMethod());
    if (!message.empty())
        desktop_.MessageBox(this, QString::fromLocal8Bit(message), kProgramTitle, MessageButtons::Ok,
                            MessageIcon::Exclamation);
}

void MainWindow::WriteConfig()
{
    // The document's current header goes into the write, so edits made in the window are included.
    const SafeWriteResult written = configuration_->Write(document_.Header());
    if (!written)
        desktop_.MessageBox(this,
                            QString::fromLocal8Bit(
                                ConfigWriteFailureMessage(configuration_->FilePath(), written.Error)),
                            kProgramTitle, MessageButtons::Ok, MessageIcon::Exclamation);
    // Reached after a failed write as well, once the message box has closed.
    RepaintGraph();
}
