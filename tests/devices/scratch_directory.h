/*
 * Makes a unique path under the system's temporary directory and ties its lifetime to the object.
 */
#pragma once
// A fresh directory for one test, removed with everything in it afterwards.

#include <atomic>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

class ScratchDirectory {
public:
    ScratchDirectory()
    {
        // Shared by all objects in the process, so two directories in one test differ; the process
        // id separates parallel programs.
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("quorvane-devices-test-" + std::to_string(getpid()) + "-" +
                 std::to_string(++counter));
        // Clears what an earlier process with the same id may have left.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchDirectory()
    {
        // With an error code the removal reports failure without throwing, which a destructor must
        // not do.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would remove the same directory a second time, perhaps while the other object still
    // uses it.
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};
