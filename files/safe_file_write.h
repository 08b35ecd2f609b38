#pragma once
// Replacing a file so that a crash, a full disk or a failing write never leaves
// it truncated: the bytes go to a temporary file in the same directory, are
// flushed to the disk, and the temporary file is then renamed over the old one.
//
// The temporary file is ".<name>.<process id>.<six digits>.tmp". Before each
// write, those of the same file left by processes that no longer run (a save
// killed half-way) are removed.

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
//
// A symbolic link is written through: the file it ends at gets the bytes and
// the link stays. A file with several hard links is rewritten in place, so
// that all its names see the new bytes; that rewrite cannot be atomic, so its
// old content is kept in a temporary file until the rewrite is complete.
// A file this process may not write is refused ("Permission denied"), even
// where the directory would allow replacing it.
SafeWriteResult WriteFileSafely(const std::filesystem::path& path,
                                std::span<const std::uint8_t> bytes);
