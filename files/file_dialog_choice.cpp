#include "files/file_dialog_choice.h"

#include "files/document_files.h"
#include "core/file_lookup.h"
#include "platform/text_conversion.h"

#include <system_error>

namespace fs = std::filesystem;

namespace {

fs::path ChosenPath(const FileDialogChoice& choice)
{
    return fs::path(QStringToFileName(choice.path));
}

}  // namespace

std::string FollowDialogDirectory(SettingsBlock& settings, const std::optional<FileDialogChoice>& choice)
{
    std::error_code error;
    if (choice)
        fs::current_path(ChosenPath(*choice).parent_path(), error);
    // The field holds stored text. A directory too long for it, or with a
    // character it cannot hold, is not kept cut short or altered: the dialogs
    // then simply open in the current directory.
    std::error_code ignored;
    const StoredTextEncoding current = QStringToStoredText(FileNameToQString(fs::current_path(ignored).string()));
    const bool fits = current && current.Bytes.size() < decltype(settings.CurrentDirectory)::kSize;
    settings.CurrentDirectory.SetText(fits ? current.Bytes : std::string());
    return error ? error.message() : std::string();
}

QString ChosenDirectoryText(const FileDialogChoice& choice)
{
    return FileNameToQString(ChosenPath(choice).parent_path().string());
}

std::string OpenedFileName(const fs::path& directory, const FileDialogChoice& choice)
{
    const std::string typed = ChosenPath(choice).filename().string();
    const std::optional<fs::path> found = FindFileNoCase(directory, typed);
    return found ? found->filename().string() : typed;
}

SaveAsTarget SaveAsTargetOf(const FileDialogChoice& choice)
{
    return {WithDefaultExtension(ChosenPath(choice).filename(), "qrv"), choice.filterIndex == 2};
}
