#include "files/document_files.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

std::filesystem::path WithDefaultExtension(const std::filesystem::path& name, const std::string& ext)
{
    if (name.has_extension() || name.filename().empty())
        return name;
    std::filesystem::path withExt = name;
    withExt += "." + ext;
    return withExt;
}

std::optional<std::uintmax_t> FreeBytesAt(const std::filesystem::path& directory)
{
    std::error_code error;
    const std::filesystem::space_info info = std::filesystem::space(directory, error);
    if (error)
        return std::nullopt;
    return info.available;
}

FileBytes ReadFileStart(const std::filesystem::path& path, std::size_t limit)
{
    FileBytes result;
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        result.Error = std::strerror(EISDIR);
        return result;
    }
    // Read and write access, as a data file is opened: a file the user may
    // not write is refused here rather than replaced at the next Save.
    std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
    if (!file) {
        result.Error = std::strerror(errno ? errno : ENOENT);
        return result;
    }
    // Room for the whole limit, left unfilled: the read writes what it needs.
    result.Bytes.resize(limit);
    file.read(reinterpret_cast<char*>(result.Bytes.data()), static_cast<std::streamsize>(limit));
    if (file.bad()) {
        result.Error = std::strerror(errno ? errno : EIO);
        result.Bytes.clear();
        return result;
    }
    result.Bytes.resize(static_cast<std::size_t>(file.gcount()));
    result.Read = true;
    return result;
}
