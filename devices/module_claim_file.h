#pragma once
// A module claim kept in a small file, so that every running copy of the
// program on this machine sees who holds the module. The file holds the
// claiming process id, that process's start time (when the system tells it)
// and the owner name. A claim whose process has ended, or whose process id now
// belongs to a later process, is stale: reading it deletes the file and
// answers "free", as does a file that cannot be understood. A claim file that
// exists but may not be opened (another user's) reads as held.

#include <filesystem>
#include <string>

// The claim directory every copy shares unless told otherwise.
std::filesystem::path DefaultClaimDirectory();

class ModuleClaimFile {
public:
    explicit ModuleClaimFile(std::filesystem::path file) : file_(std::move(file)) {}

    // Stores owner as the claim of this process; "" releases (deletes the
    // file). Failures to write are silent: the module interface has no way to
    // report them, and the next Owner() shows what took effect.
    void Claim(const std::string& owner);

    // The owner name, or "" when the module is free.
    std::string Owner();

    const std::filesystem::path& File() const { return file_; }

private:
    std::filesystem::path file_;
};
