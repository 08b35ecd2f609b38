// The File menu's document commands: New, Open, Save, Save as, and the data
// file and text export behind them.
//
// The data file is opened and written by its name in the current directory;
// a file dialog makes the chosen file's directory current, as the open and
// save dialogs of the program always have.

#include "app/command_ids.h"
#include "files/data_file.h"
#include "files/document_files.h"
#include "files/file_lookup.h"
#include "app/main_window.h"
#include "app/message_catalogue.h"
#include "app/program_title.h"
#include "files/safe_file_write.h"
#include "platform/text_conversion.h"
#include "files/text_export.h"

#include <QLabel>

#include <filesystem>
#include <system_error>

namespace {

namespace fs = std::filesystem;

const QString kDataFilter = QStringLiteral("Experiment data (*.qrv)");
const QString kTextFilter = QStringLiteral("Text file data    (*.txt)");
constexpr std::uintmax_t kDataFileSpaceNeeded = 736;

fs::path CurrentDirectory()
{
    std::error_code error;
    return fs::current_path(error);
}

// After a file dialog the chosen file's directory is current, and the
// dialogs open there next time. Returns the system's reason when the
// directory cannot be made current; the file must then not be touched.
std::string FollowDialogDirectory(SettingsBlock& settings, const std::optional<FileDialogChoice>& choice)
{
    std::error_code error;
    if (choice)
        fs::current_path(fs::path(QStringToFileName(choice->path)).parent_path(), error);
    // The field holds stored text. A directory too long for it, or with a
    // character it cannot hold, is not kept cut short or altered: the dialogs
    // then simply open in the current directory.
    const StoredTextEncoding current =
        QStringToStoredText(FileNameToQString(CurrentDirectory().string()));
    const bool fits = current && current.Bytes.size() < decltype(settings.CurrentDirectory)::kSize;
    settings.CurrentDirectory.SetText(fits ? current.Bytes : std::string());
    return error ? error.message() : std::string();
}

}  // namespace

void MainWindow::ClearDocument()
{
    Stop();
    Document().Header.TimeMinText.SetText("0");
    ParseTimeAxis();
    Document().Series.ReleaseAll();
    SetCellText(ID_STATUS_TIME, "");
    SetCellText(ID_STATUS_COUNT, "");
    Document().Modified = false;
    Document().Untitled = true;
    SetCaption(kProgramTitle);
}

void MainWindow::FileNew()
{
    if (!QuerySaveData())
        return;
    ClearDocument();
    RepaintGraph();
}

void MainWindow::FileOpen()
{
    if (!QuerySaveData())
        return;
    ClearDocument();
    RepaintGraph();

    FileDialogRequest request;
    request.filters = {kDataFilter};
    request.filterIndex = static_cast<int>(FileDialogs().OpenFilterIndex);
    request.defaultExtension = QStringLiteral("qrv");
    request.initialDirectory = StoredTextToQString(Configuration().Settings.CurrentDirectory.Text());
    request.fileMustExist = true;
    const std::optional<FileDialogChoice> choice = Dialogs().GetOpenFileName(this, request);
    FileDialogs().OpenFilterIndex = static_cast<std::uint32_t>(request.filterIndex);
    if (!FollowChosenDirectory(choice))
        return;
    if (choice) {
        // The typed name is found in any letter case, as the program's other
        // files are, and the file's own spelling becomes the document's name.
        const std::string typed = fs::path(QStringToFileName(choice->path)).filename().string();
        const std::optional<fs::path> found = FindFileNoCase(CurrentDirectory(), typed);
        Document().FileName = found ? found->filename().string() : typed;
        LoadDataFile();
    }
}

bool MainWindow::FollowChosenDirectory(const std::optional<FileDialogChoice>& choice)
{
    const std::string error = FollowDialogDirectory(Configuration().Settings, choice);
    if (error.empty())
        return true;
    const QString directory =
        FileNameToQString(fs::path(QStringToFileName(choice->path)).parent_path().string());
    Dialogs().MessageBox(this,
                         QStringLiteral("Cannot use the directory %1: %2.")
                             .arg(directory, QString::fromStdString(error)),
                         kProgramTitle, MessageButtons::Ok, MessageIcon::Exclamation);
    return false;
}

bool MainWindow::LoadDataFile()
{
    SetCellText(ID_STATUS_STATE, "  Loading");
    const std::string& name = Document().FileName;
    const FileBytes file = ReadFileStart(CurrentDirectory() / name, kMaxDataFileSize);
    QString problem;
    std::optional<LoadedDocument> loaded;
    if (!file.Read) {
        problem = QStringLiteral("Cannot open the file %1: %2.")
                      .arg(FileNameToQString(name), QString::fromStdString(file.Error));
    } else {
        DataFileRead read = DecodeDataFile(file.Bytes);
        if (read.Document)
            loaded = std::move(read.Document);
        else
            problem = QStringLiteral("Cannot read the file %1. %2")
                          .arg(FileNameToQString(name),
                               QString::fromLatin1(DescribeDataFileFault(read.Fault)));
    }
    if (!loaded) {
        SetCellText(ID_STATUS_STATE, "");
        Dialogs().MessageBox(this, problem, kProgramTitle, MessageButtons::Ok, MessageIcon::Exclamation);
        return false;
    }
    Stop();
    Document().Series = std::move(loaded->Series);
    Document().Header = loaded->Header;
    SetCaption(QStringLiteral("Quorvane - [%1]").arg(FileNameToQString(name)));
    ParseHeaderAxes();
    SetCellText(ID_STATUS_STATE, "");
    Document().Modified = false;
    Document().Untitled = false;
    RepaintGraph();
    return true;
}

void MainWindow::FileSave()
{
    if (Document().Untitled)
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
    request.initialDirectory = StoredTextToQString(Configuration().Settings.CurrentDirectory.Text());
    request.askBeforeOverwrite = true;
    const std::optional<FileDialogChoice> choice = Dialogs().GetSaveFileName(this, request);
    FileDialogs().SaveFilterIndex = static_cast<std::uint32_t>(request.filterIndex);
    if (!FollowChosenDirectory(choice) || !choice)
        return;
    const fs::path name = WithDefaultExtension(fs::path(QStringToFileName(choice->path)).filename(), "qrv");
    if (choice->filterIndex == 2) {
        ExportText(name.string());
    } else {
        Document().FileName = name.string();
        SaveDataFile();
    }
}

bool MainWindow::SaveDataFile()
{
    const std::optional<std::uintmax_t> free = FreeBytesAt(CurrentDirectory());
    if (free && *free < kDataFileSpaceNeeded) {
        ShowMessage(MSG_FULL_DISK);
        return false;
    }
    const std::string kept = StatusCell(ID_STATUS_STATE)->text().toStdString();
    SetCellText(ID_STATUS_STATE, "   Saving");
    const std::string& name = Document().FileName;
    const SafeWriteResult written =
        WriteFileSafely(CurrentDirectory() / name, EncodeDataFile(Document().Series, Document().Header));
    SetCellText(ID_STATUS_STATE, kept);
    if (!written) {
        Dialogs().MessageBox(this,
                             QStringLiteral("Cannot write the file %1: %2.")
                                 .arg(FileNameToQString(name), QString::fromStdString(written.Error)),
                             kProgramTitle, MessageButtons::Ok, MessageIcon::Exclamation);
        return false;
    }
    SetCaption(QStringLiteral("Quorvane - [%1]").arg(FileNameToQString(name)));
    Document().Untitled = false;
    Document().Modified = false;
    RepaintGraph();
    return true;
}

bool MainWindow::ExportText(const std::string& path)
{
    const fs::path target = CurrentDirectory() / path;
    const std::optional<std::uintmax_t> free = FreeBytesAt(target.parent_path());
    if (free && *free < ExportTextSpaceNeeded(Document().Series)) {
        ShowMessage(MSG_FULL_DISK);
        return false;
    }
    const std::string kept = StatusCell(ID_STATUS_STATE)->text().toStdString();
    SetCellText(ID_STATUS_STATE, "  Writting");
    const std::string text = ExportTextContent(Document().Header, Document().Series,
                                               Graph().TimeAxis, Graph().PotentialAxis);
    const SafeWriteResult written = WriteFileSafely(
        target, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    SetCellText(ID_STATUS_STATE, kept);
    if (!written) {
        Dialogs().MessageBox(this,
                             QStringLiteral("Cannot write the file %1: %2.")
                                 .arg(FileNameToQString(target.filename().string()),
                                      QString::fromStdString(written.Error)),
                             kProgramTitle, MessageButtons::Ok, MessageIcon::Exclamation);
        return false;
    }
    RepaintGraph();
    return true;
}
