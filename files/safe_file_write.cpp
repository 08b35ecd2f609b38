#include "files/safe_file_write.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string Reason(int error) { return std::system_category().message(error); }

SafeWriteResult Failed(int error) { return {false, Reason(error)}; }

constexpr int kRandomDigits = 6;
constexpr std::string_view kTemporarySuffix = ".tmp";

// ".<name>.<pid>.<six digits>.tmp": hidden, beside the file it replaces, and
// naming the process that wrote it so that a leftover can be told from a
// file another running program is still writing.
std::string TemporaryName(const std::string& target, pid_t pid, unsigned random)
{
    char digits[kRandomDigits + 1];
    std::snprintf(digits, sizeof digits, "%0*u", kRandomDigits, random % 1000000u);
    return "." + target + "." + std::to_string(pid) + "." + digits + std::string(kTemporarySuffix);
}

bool AllDigits(std::string_view text)
{
    if (text.empty())
        return false;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

// The process id in `name` when it is exactly one of our temporary names for
// `target`; 0 otherwise.
pid_t TemporaryWriter(std::string_view name, const std::string& target)
{
    const std::string prefix = "." + target + ".";
    if (name.size() <= prefix.size() + kTemporarySuffix.size() || !name.starts_with(prefix) ||
        !name.ends_with(kTemporarySuffix))
        return 0;
    std::string_view middle = name.substr(prefix.size());
    middle.remove_suffix(kTemporarySuffix.size());
    const std::size_t dot = middle.find('.');
    if (dot == std::string_view::npos)
        return 0;
    const std::string_view pid = middle.substr(0, dot);
    const std::string_view random = middle.substr(dot + 1);
    if (!AllDigits(pid) || pid.size() > 9 || random.size() != kRandomDigits || !AllDigits(random))
        return 0;
    return static_cast<pid_t>(std::stol(std::string(pid)));
}

fs::path Beside(const fs::path& target, const std::string& name)
{
    const fs::path directory = target.parent_path();
    return directory.empty() ? fs::path(name) : directory / name;
}

// Removes the temporary files of `target` left by processes that no longer
// run (killed while saving). Files of running processes, other targets and
// anything that is not a regular file are left alone.
void RemoveLeftovers(const fs::path& target)
{
    const std::string name = target.filename().string();
    const fs::path directory = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    DIR* listing = ::opendir(directory.c_str());
    if (!listing)
        return;
    while (const dirent* entry = ::readdir(listing)) {
        const pid_t writer = TemporaryWriter(entry->d_name, name);
        if (writer <= 0 || !(::kill(writer, 0) == -1 && errno == ESRCH))
            continue;
        const fs::path leftover = Beside(target, entry->d_name);
        struct stat info {};
        if (::lstat(leftover.c_str(), &info) == 0 && S_ISREG(info.st_mode))
            ::unlink(leftover.c_str());
    }
    ::closedir(listing);
}

// Opens a new, exclusively created temporary file next to `target`.
int CreateTemporary(const fs::path& target, fs::path& temporary)
{
    std::random_device seed;
    std::mt19937 generator(seed());
    const std::string name = target.filename().string();
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = Beside(target, TemporaryName(name, ::getpid(), generator()));
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

bool WriteAll(int fd, std::span<const std::uint8_t> bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool ReadAll(int fd, std::vector<std::uint8_t>& bytes)
{
    std::uint8_t block[65536];
    for (;;) {
        const ssize_t n = ::read(fd, block, sizeof block);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0)
            return true;
        bytes.insert(bytes.end(), block, block + n);
    }
}

// Makes the rename itself durable; a failure here does not undo the write.
void SyncDirectory(const fs::path& directory)
{
    const fs::path name = directory.empty() ? "." : directory;
    const int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// The file a chain of symbolic links ends at (itself when it is no link). The
// last link of a dangling chain names the file to create.
bool FollowLinks(const fs::path& path, fs::path& target)
{
    target = path;
    for (int hop = 0; hop < 40; ++hop) {
        struct stat info {};
        if (::lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return true;
        std::error_code error;
        const fs::path next = fs::read_symlink(target, error);
        if (error) {
            errno = error.value();
            return false;
        }
        target = next.is_absolute() ? next : Beside(target, next.string());
    }
    errno = ELOOP;
    return false;
}

// Overwrites `fd` from its start with exactly `bytes`, flushed to the disk.
bool Overwrite(int fd, std::span<const std::uint8_t> bytes)
{
    return ::lseek(fd, 0, SEEK_SET) == 0 && WriteAll(fd, bytes) &&
           ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 && ::fsync(fd) == 0;
}

// A file with several hard links is rewritten in place, so that every name
// sees the new bytes. Its old content is first copied to a temporary file
// and flushed; a failing rewrite puts the old bytes back from memory and the
// copy is removed once the file holds either version whole. Only when even
// that fails is the copy kept, and the error names it.
SafeWriteResult RewriteInPlace(const fs::path& target, std::span<const std::uint8_t> bytes,
                               mode_t mode)
{
    const int file = ::open(target.c_str(), O_RDWR | O_CLOEXEC);
    if (file < 0)
        return Failed(errno);
    std::vector<std::uint8_t> old;
    if (!ReadAll(file, old)) {
        const int error = errno;
        ::close(file);
        return Failed(error);
    }

    fs::path backup;
    const int copy = CreateTemporary(target, backup);
    if (copy < 0) {
        const int error = errno;
        ::close(file);
        return Failed(error);
    }
    const bool copied = ::fchmod(copy, mode & 07777) == 0 && WriteAll(copy, old) && ::fsync(copy) == 0;
    const int copyError = errno;
    if (::close(copy) != 0 || !copied) {
        ::unlink(backup.c_str());
        ::close(file);
        return Failed(copied ? errno : copyError);
    }

    if (Overwrite(file, bytes)) {
        ::close(file);
        ::unlink(backup.c_str());
        return {true, {}};
    }
    const int error = errno;
    const bool restored = Overwrite(file, old);
    ::close(file);
    if (!restored)
        return {false, Reason(error) + "; the old content is kept in " + backup.string()};
    ::unlink(backup.c_str());
    return Failed(error);
}

SafeWriteResult ReplaceByRename(const fs::path& target, std::span<const std::uint8_t> bytes,
                                const struct stat* old)
{
    fs::path temporary;
    const int fd = CreateTemporary(target, temporary);
    if (fd < 0)
        return Failed(errno);

    auto abandon = [&](int error) {
        ::close(fd);
        ::unlink(temporary.c_str());
        return Failed(error);
    };

    if (old && ::fchmod(fd, old->st_mode & 07777) != 0)
        return abandon(errno);
    if (!WriteAll(fd, bytes))
        return abandon(errno);
    if (::fsync(fd) != 0)
        return abandon(errno);
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return Failed(error);
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return Failed(error);
    }
    SyncDirectory(target.parent_path());
    return {true, {}};
}

}  // namespace

SafeWriteResult WriteFileSafely(const fs::path& path, std::span<const std::uint8_t> bytes)
{
    fs::path target;
    if (!FollowLinks(path, target))
        return Failed(errno);

    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    const bool regular = exists && S_ISREG(old.st_mode);
    // Replacing a file needs only the directory's permission; a file the
    // user may not write is refused as writing it in place would be.
    if (regular && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
        return Failed(errno);

    RemoveLeftovers(target);
    if (regular && old.st_nlink > 1)
        return RewriteInPlace(target, bytes, old.st_mode);
    return ReplaceByRename(target, bytes, regular ? &old : nullptr);
}
