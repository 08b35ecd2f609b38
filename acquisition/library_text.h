#pragma once
// Texts that the module libraries return (identifications, input names) are
// shown in buffers of 20 characters: anything longer is cut.

#include <cstddef>
#include <string>
#include <string_view>

inline constexpr std::size_t kLibraryTextLimit = 20;

// The first 20 characters of a library's text.
inline std::string ShownLibraryText(std::string_view text)
{
    return std::string(text.substr(0, kLibraryTextLimit));
}
