#pragma once
// A fresh directory under the system's temporary directory for one test,
// removed with everything in it afterwards. By default it is also made the
// current directory (where the program reads and writes its files) and the old
// current directory is restored at the end. Also a file's bytes read and
// written whole, for preparing and checking files.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <system_error>
#include <vector>

// Creates or overwrites the file; the test fails when it cannot be written.
inline void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << path;
}

// Nothing when the file cannot be read.
inline std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

enum class CurrentDirectory { Enter, Keep };

class ScratchDirectory {
public:
    explicit ScratchDirectory(CurrentDirectory current = CurrentDirectory::Enter)
    {
        std::random_device seed;
        for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
            auto candidate = std::filesystem::temp_directory_path() /
                             ("quorvane-test-" + std::to_string(seed()) + std::to_string(seed()));
            if (std::filesystem::create_directory(candidate))
                path_ = candidate;
        }
        if (current == CurrentDirectory::Enter) {
            previous_ = std::filesystem::current_path();
            std::filesystem::current_path(path_);
        }
    }
    ~ScratchDirectory()
    {
        std::error_code ignored;
        if (!previous_.empty())
            std::filesystem::current_path(previous_, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    // The bytes of a file in the directory.
    std::vector<std::uint8_t> Read(const std::string& name) const { return ReadBytes(path_ / name); }
    void Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const
    {
        WriteBytes(path_ / name, bytes);
    }

    // Names of the entries, sorted, for checking that nothing was left behind.
    std::vector<std::string> Entries() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::filesystem::path path_;
    std::filesystem::path previous_;  // empty: the current directory was kept
};
