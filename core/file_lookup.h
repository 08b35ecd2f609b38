#pragma once
// Finding a file by name in one directory without regard to letter case, so
// that "VERDANIX.INI" copied from another system is found as "verdanix.ini".

#include <filesystem>
#include <optional>
#include <string_view>

// True when the two names are equal ignoring the case of ASCII letters.
bool NamesEqualNoCase(std::string_view a, std::string_view b);

// The path of the entry in `directory` whose name equals `name` ignoring the
// case of ASCII letters. An entry spelt exactly as `name` wins; among several
// other spellings the one sorting first is taken, so the choice is stable.
// Any kind of entry counts (a directory of that name too): opening it is the
// caller's business and reports its own failure. No match, or a directory
// that cannot be listed, gives nullopt. Never throws.
std::optional<std::filesystem::path> FindFileNoCase(const std::filesystem::path& directory,
                                                    std::string_view name);
