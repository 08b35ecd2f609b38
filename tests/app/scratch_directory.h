/*
 * Creates a randomly named directory under the system's temporary one, moves the process into it,
 * and undoes both on destruction. Read and Write take names inside it and pass bytes unchanged.
 * The current directory belongs to the whole process, so nested objects must end in reverse order.
 */
#pragma once
// A fresh directory made current for one test, and the old current
// directory restored afterwards.

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

class ScratchDirectory {
public:
    ScratchDirectory()
    {
        std::random_device seed;
        path_ = std::filesystem::temp_directory_path() /
                ("quorvane-test-" + std::to_string(seed()) + std::to_string(seed()));
        std::filesystem::create_directories(path_);
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(path_);
    }
    ~ScratchDirectory()
    {
        std::error_code error;
        // The process leaves the directory before it is removed. The error_code forms report
        // failure without throwing, as a destructor must.
        std::filesystem::current_path(previous_, error);
        std::filesystem::remove_all(path_, error);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    std::vector<std::uint8_t> Read(const std::string& name) const
    {
        // A file that cannot be opened reads as an empty vector.
        std::ifstream file(path_ / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }
    void Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const
    {
        std::ofstream file(path_ / name, std::ios::binary);
        file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};
