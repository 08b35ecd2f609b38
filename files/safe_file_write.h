#pragma once
// Replacing a file so that a crash, a full disk or a failing write never leaves
// it truncated: the bytes go to a temporary file in the same directory, are
// flushed to the disk, and the temporary file is then renamed over the old one.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

struct SafeWriteResult {
    bool Succeeded = false;
    std::string Error;  // the system's reason when it failed, empty otherwise

    explicit operator bool() const { return Succeeded; }
};

// Writes `bytes` as the whole content of `path`. On failure the old file (if
// any) is unchanged and no temporary file is left behind. An existing file's
// permission bits are kept; a new file gets the usual ones (0666 less umask).
SafeWriteResult WriteFileSafely(const std::filesystem::path& path,
                                std::span<const std::uint8_t> bytes);
