#pragma once
// Small file rules of the document commands: the default extension, free
// space, and reading a file's leading bytes.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// The name with ".ext" added when it has no extension of its own.
std::filesystem::path WithDefaultExtension(const std::filesystem::path& name, const std::string& ext);

// Bytes free for writing in the directory; nothing when the system cannot tell.
std::optional<std::uintmax_t> FreeBytesAt(const std::filesystem::path& directory);

// An allocator whose new elements are left as they are: a read buffer is
// written by the read, so filling it with zeros first is wasted.
template <class T>
struct OverwrittenAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = OverwrittenAllocator<U>;
    };
    OverwrittenAllocator() = default;
    template <class U>
    OverwrittenAllocator(const OverwrittenAllocator<U>&) noexcept
    {
    }
    template <class U>
    void construct(U* at) noexcept(std::is_nothrow_default_constructible_v<U>)
    {
        ::new (static_cast<void*>(at)) U;
    }
    template <class U, class... Args>
    void construct(U* at, Args&&... args)
    {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
};

using ReadBuffer = std::vector<std::uint8_t, OverwrittenAllocator<std::uint8_t>>;

struct FileBytes {
    ReadBuffer Bytes;
    std::string Error;  // the system's reason when the file could not be read
    bool Read = false;
};

// Reads at most `limit` bytes from the start of the file. It is opened for
// reading and writing (nothing is written), so a file that cannot be written
// is not read: Error then gives the system's reason.
FileBytes ReadFileStart(const std::filesystem::path& path, std::size_t limit);
