// Data files given to the program from outside its own dialogs: a name on
// the command line and a file dropped on the window. Both open the file as
// Open does with a chosen one.

#include "app/main_window.h"
#include "core/file_lookup.h"
#include "files/file_dialog_choice.h"
#include "platform/text_conversion.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

std::optional<std::filesystem::path> DroppedDataFile(const QMimeData* data)
{
    if (!data || !data->hasUrls())
        return std::nullopt;
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile())
            continue;
        const fs::path path(QStringToFileName(url.toLocalFile()));
        if (NamesEqualNoCase(path.extension().string(), ".qrv"))
            return path;
    }
    return std::nullopt;
}

bool MainWindow::OpenGivenFile(const fs::path& path)
{
    if (!QuerySaveData())
        return false;
    ClearDocument();
    std::error_code error;
    const fs::path absolute = fs::absolute(path, error);
    const FileDialogChoice choice{FileNameToQString((error ? path : absolute).string()), 1};
    if (!FollowChosenDirectory(choice))
        return false;
    const fs::path directory = fs::current_path(error);
    document_.SetFileName(OpenedFileName(error ? fs::path(".") : directory, choice));
    return LoadDataFile();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    if (DroppedDataFile(event->mimeData()))
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event)
{
    const std::optional<fs::path> file = DroppedDataFile(event->mimeData());
    if (!file)
        return;
    event->acceptProposedAction();
    // After the drop has ended: the save prompt must not run inside it.
    QTimer::singleShot(0, this, [this, path = *file] { OpenGivenFile(path); });
}
