#pragma once
// What the answer of a document command's file dialog means for the files.
//
// The data file is opened and written by its name in the current directory;
// a file dialog makes the chosen file's directory current, as the open and
// save dialogs of the program always have, and the dialogs open there next
// time.

#include "core/settings_block.h"
#include "platform/desktop.h"

#include <filesystem>
#include <optional>
#include <string>

// Makes the chosen file's directory current (nothing to change without a
// choice) and keeps the current directory in the settings for the dialogs.
// Returns the system's reason when the directory cannot be made current; the
// file must then not be touched.
std::string FollowDialogDirectory(SettingsBlock& settings, const std::optional<FileDialogChoice>& choice);

// The directory of the chosen file, as the operator is told of it.
QString ChosenDirectoryText(const FileDialogChoice& choice);

// The name of the file to open in `directory`: the typed name is found in any
// letter case, as the program's other files are, and the file's own spelling
// is taken; a name not found is kept as typed.
std::string OpenedFileName(const std::filesystem::path& directory, const FileDialogChoice& choice);

// What Save as writes: the chosen name with ".qrv" added when it has no
// extension, as a text export when the text filter was chosen.
struct SaveAsTarget {
    std::filesystem::path Name;
    bool TextExport = false;
};
SaveAsTarget SaveAsTargetOf(const FileDialogChoice& choice);
