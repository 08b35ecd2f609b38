// The File menu's document commands: New, Open, Save, Save as, and the data
// file and text export behind them. What a dialog's answer means for the
// files is in files/file_dialog_choice.h.

#include "app/command_ids.h"
#include "files/file_dialog_choice.h"
#include "files/file_messages.h"
#include "app/main_window.h"
#include "app/message_catalogue.h"
#include "app/program_title.h"
#include "platform/text_conversion.h"
#include "files/configuration.h"

#include <QLabel>

#include <filesystem>
#include <system_error>

namespace {

namespace fs = std::filesystem;

const QString kDataFilter = QStringLiteral("Experiment data (*.qrv)");
const QString kTextFilter = QStringLiteral("Text file data    (*.txt)");

// The error_code overload does not throw: on failure the path is empty, and joining a name to it
// leaves just the relative name.
fs::path CurrentDirectory()
{
    std::error_code error;
    return fs::current_path(error);
}

}  // namespace

// Asks nothing itself, so callers run QuerySaveData first. The run is stopped before the document
// is emptied.
void MainWindow::ClearDocument()
{
    Stop();
    SetCellText(ID_STATUS_TIME, "");
    SetCellText(ID_STATUS_COUNT, "");
    SetCaption(kProgramTitle);
    document_.Clear();
}

void MainWindow::FileNew()
{
    if (!QuerySaveData())
        return;
    ClearDocument();
}

void MainWindow::FileOpen()
{
    if (!QuerySaveData())
        return;
    // The old document goes before the chooser opens, so Cancel there leaves an empty document,
    // not the previous one.
    ClearDocument();

    FileDialogRequest request;
    request.filters = {kDataFilter};
    request.filterIndex = static_cast<int>(FileDialogs().OpenFilterIndex);
    request.defaultExtension = QStringLiteral("qrv");
    request.initialDirectory = StoredTextToQString(configuration_->Settings().CurrentDirectory.Text());
    request.fileMustExist = true;
    const std::optional<FileDialogChoice> choice = Dialogs().GetOpenFileName(this, request);
    // Kept before the choice is looked at, so it is stored after Cancel too.
    FileDialogs().OpenFilterIndex = static_cast<std::uint32_t>(request.filterIndex);
    if (!FollowChosenDirectory(choice))
        return;
    if (choice) {
        // Only after the directory has been followed, since the name is worked out against the
        // current directory.
        document_.SetFileName(OpenedFileName(CurrentDirectory(), *choice));
        LoadDataFile();
    }
}

// Returns false only when the directory could not be used, not for a cancelled dialog as such, so
// callers test the choice separately. An error must come with a choice, because the message
// dereferences it.
bool MainWindow::FollowChosenDirectory(const std::optional<FileDialogChoice>& choice)
{
    const std::string error = FollowDialogDirectory(configuration_->Settings(), choice);
    if (error.empty())
        return true;
    Dialogs().MessageBox(this,
                         QStringLiteral("Cannot use the directory %1: %2.")
                             .arg(ChosenDirectoryText(*choice), QString::fromStdString(error)),
                         kProgramTitle, MessageButtons::Ok, MessageIcon::Exclamation);
    return false;
}

// Loads the file the document already names, so callers set the file name first. The file is read
// into a separate result, and the run and the document's contents are touched only once that has
// succeeded.
bool MainWindow::LoadDataFile()
{
    SetCellText(ID_STATUS_STATE, "  Loading");
    const std::string name = document_.FileName();
    DataFileLoad load = Document::ReadDataFile(CurrentDirectory() / name);
    if (!load.Loaded) {
        const QString problem = FileNameToQString(DataFileRefusalText(name, load));
        SetCellText(ID_STATUS_STATE, "");
        Dialogs().MessageBox(this, problem, kProgramTitle, MessageButtons::Ok, MessageIcon::Exclamation);
        return false;
    }
    Stop();
    SetCaption(QStringLiteral("Quorvane - [%1]").arg(FileNameToQString(name)));
    SetCellText(ID_STATUS_STATE, "");
    // Moves the measurement out of the result, so nothing may read load.Loaded after this.
    document_.TakeLoaded(std::move(*load.Loaded), name);
    return true;
}

void MainWindow::FileSave()
{
    if (document_.Untitled())
        FileSaveAs();
    else
        SaveDataFile();
}

void MainWindow::FileSaveAs()
{
    FileDialogRequest request;
    request.filters = {kDataFilter, kTextFilter};
    request.filterIndex = static_cast<int>(FileDialogs().SaveFilterIndex);
    request.defaultExtension = QStringLiteral("qrv");
    request.initialDirectory = StoredTextToQString(configuration_->Settings().CurrentDirectory.Text());
    request.askBeforeOverwrite = true;
    const std::optional<FileDialogChoice> choice = Dialogs().GetSaveFileName(this, request);
    FileDialogs().SaveFilterIndex = static_cast<std::uint32_t>(request.filterIndex);
    // The directory call stands first so that it also runs after Cancel; the second test then ends
    // the command.
    if (!FollowChosenDirectory(choice) || !choice)
        return;
    const SaveAsTarget target = SaveAsTargetOf(*choice);
    if (target.TextExport) {
        // An export leaves the document's file name alone, so a later Save still goes to the data
        // file.
        ExportText(target.Name.string());
    } else {
        // SaveDataFile takes its name from the document, so the name has to be set before the
        // call.
        document_.SetFileName(target.Name.string());
        SaveDataFile();
    }
}

// Writes under the document's present name in the current directory. The result is true only when
// the file was written.
bool MainWindow::SaveDataFile()
{
    if (!Document::RoomToSave(CurrentDirectory())) {
        ShowMessage(MSG_FULL_DISK);
        return false;
    }
    // The state cell's text is kept and put back after the write, whether or not it succeeded, so
    // the earlier state is not lost.
    const std::string kept = StatusCell(ID_STATUS_STATE)->text().toStdString();
    SetCellText(ID_STATUS_STATE, "   Saving");
    const std::string name = document_.FileName();
    // Once written, the document reports the change and the graph is drawn anew.
    const SafeWriteResult written = document_.Save(CurrentDirectory());
    SetCellText(ID_STATUS_STATE, kept);
    if (!written) {
        ShowWriteFailure(name, written.Error);
        return false;
    }
    // Only a successful save changes the caption.
    SetCaption(QStringLiteral("Quorvane - [%1]").arg(FileNameToQString(name)));
    return true;
}

bool MainWindow::ExportText(const std::string& path)
{
    const fs::path target = CurrentDirectory() / path;
    // Room is checked in the target's own directory: for a target of /data/run.txt that is /data.
    return WriteExport(target, document_.RoomToExport(target.parent_path()),
                       [this](const fs::path& to) { return document_.ExportText(to); });
}

void MainWindow::ShowWriteFailure(const std::string& name, const std::string& reason)
{
    Dialogs().MessageBox(this, FileNameToQString(WriteFailureText(name, reason)), kProgramTitle,
                         MessageButtons::Ok, MessageIcon::Exclamation);
}

// Shared by the text and CSV exports. The caller works out the room beforehand and passes the
// writer as a function, which is not called when room is false.
bool MainWindow::WriteExport(const fs::path& target, bool room,
                             const std::function<SafeWriteResult(const fs::path&)>& write)
{
    if (!room) {
        ShowMessage(MSG_FULL_DISK);
        return false;
    }
    const std::string kept = StatusCell(ID_STATUS_STATE)->text().toStdString();
    SetCellText(ID_STATUS_STATE, "  Writting");
    const SafeWriteResult written = write(target);
    SetCellText(ID_STATUS_STATE, kept);
    if (!written) {
        ShowWriteFailure(target.filename().string(), written.Error);
        return false;
    }
    RepaintGraph();
    return true;
}
