/*
 * Looks for a directory entry by name, first exactly as spelt and then by scanning the directory
 * with a comparison that ignores ASCII case.
 */
#include "core/file_lookup.h"

#include <string>
#include <system_error>

namespace {

char LowerAscii(char c) {
    // Bytes outside A to Z pass unchanged whatever the locale, so accented letters match only when
    // their bytes are identical.
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool NamesEqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    }
    return true;
}

std::optional<std::filesystem::path> FindFileNoCase(const std::filesystem::path& directory,
                                                    std::string_view name) {
    namespace fs = std::filesystem;
    if (name.empty()) return std::nullopt;
    std::error_code error;
    const fs::path exact = directory / fs::path(std::string(name));
    // symlink_status does not follow a link, so a link whose target is gone still counts as an
    // entry.
    if (fs::exists(fs::symlink_status(exact, error))) return exact;

    std::optional<std::string> best;
    fs::directory_iterator it(directory, error);
    if (error) return std::nullopt;
    for (const fs::directory_iterator end; it != end; it.increment(error)) {
        if (error) break;
        const std::string candidate = it->path().filename().string();
        // Directory order is unspecified, so the smallest spelling is kept: of "VERDANIX.INI" and
        // "Verdanix.ini" the first is taken, as 'E' sorts before 'e'.
        if (NamesEqualNoCase(candidate, name) && (!best || candidate < *best)) best = candidate;
    }
    if (!best) return std::nullopt;
    return directory / fs::path(*best);
}
