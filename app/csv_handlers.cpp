// File, Export CSV: the measurement as CSV for spreadsheets, Python and R
// (files/csv_export.h). Like the text export it leaves the document's name
// and flags as they are.

#include "app/main_window.h"
#include "files/configuration.h"
#include "files/document_files.h"
#include "files/file_dialog_choice.h"
#include "platform/text_conversion.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

void MainWindow::ExportCsv()
{
    FileDialogRequest request;
    request.filters = {QStringLiteral("CSV file (*.csv)")};
    request.filterIndex = 1;
    request.defaultExtension = QStringLiteral("csv");
    request.initialDirectory = StoredTextToQString(configuration_->Settings().CurrentDirectory.Text());
    request.askBeforeOverwrite = true;
    const std::optional<FileDialogChoice> choice = Dialogs().GetSaveFileName(this, request);
    if (!FollowChosenDirectory(choice) || !choice)
        return;
    std::error_code error;
    const fs::path directory = fs::current_path(error);
    const fs::path target = (error ? fs::path(".") : directory) /
                            WithDefaultExtension(fs::path(QStringToFileName(choice->path)).filename(), "csv");
    WriteExport(target, document_.RoomToExportCsv(target.parent_path()),
                [this](const fs::path& to) { return document_.ExportCsv(to); });
}
