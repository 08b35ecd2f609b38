#pragma once
// Small file rules of the document commands: the default extension, free
// space, and reading a file's leading bytes.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The name with ".ext" added when it has no extension of its own.
std::filesystem::path WithDefaultExtension(const std::filesystem::path& name, const std::string& ext);

// Bytes free for writing in the directory; nothing when the system cannot tell.
std::optional<std::uintmax_t> FreeBytesAt(const std::filesystem::path& directory);

struct FileBytes {
    std::vector<std::uint8_t> Bytes;
    std::string Error;  // the system's reason when the file could not be read
    bool Read = false;
};

// Reads at most `limit` bytes from the start of the file. It is opened for
// reading and writing (nothing is written), so a file that cannot be written
// is not read: Error then gives the system's reason.
FileBytes ReadFileStart(const std::filesystem::path& path, std::size_t limit);
