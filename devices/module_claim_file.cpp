/*
 * Records in a small file which program holds a module. Claim writes the process id, its start
 * time and the owner's name, or deletes the file when the name is empty. Owner reads the file back
 * and returns an empty string when the module is free, removing a claim that cannot be parsed or
 * whose process has gone. File errors are not reported to the caller by either method.
 */
#include "devices/module_claim_file.h"

#include "devices/process_identity.h"

#include <charconv>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <system_error>

#include <unistd.h>

namespace {

// Claim files are a few dozen bytes; anything much larger is not one of ours.
constexpr std::uintmax_t kMaxClaimFileSize = 4096;
// Not empty, because an empty owner means that the module is free.
const char* const kUnreadableOwner = "(unknown program)";

struct ClaimRecord {
    long long pid = 0;
    unsigned long long startTime = 0;  // 0 when unknown
    std::string owner;
};

template <typename T>
bool ParseWhole(const std::string& text, T& out)
{
    if (text.empty())
        return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // Both tests are needed: from_chars stops quietly at the first non-digit, so "12a" would
    // otherwise pass as 12, while ec catches overflow.
    return ec == std::errc{} && ptr == end;
}

// Layout: "<pid>\n<start time>\n<owner>", the owner taking every byte after
// the second line break.
std::string Serialise(const ClaimRecord& claim)
{
    return std::to_string(claim.pid) + '\n' + std::to_string(claim.startTime) + '\n' + claim.owner;
}

std::optional<ClaimRecord> Parse(const std::string& text)
{
    const auto first = text.find('\n');
    if (first == std::string::npos)
        return std::nullopt;
    const auto second = text.find('\n', first + 1);
    if (second == std::string::npos)
        return std::nullopt;
    ClaimRecord claim;
    if (!ParseWhole(text.substr(0, first), claim.pid) || claim.pid <= 0 ||
        claim.pid > std::numeric_limits<pid_t>::max())
        return std::nullopt;
    if (!ParseWhole(text.substr(first + 1, second - first - 1), claim.startTime))
        return std::nullopt;
    claim.owner = text.substr(second + 1);
    // An empty name would read as a free module although a claim exists, so such a file counts as
    // malformed.
    if (claim.owner.empty())
        return std::nullopt;
    return claim;
}

}  // namespace

std::filesystem::path DefaultClaimDirectory()
{
    std::error_code ec;
    auto temp = std::filesystem::temp_directory_path(ec);
    if (ec)
        temp = "/tmp";
    return temp / "quorvane-modules";
}

void ModuleClaimFile::Claim(const std::string& owner)
{
    std::error_code ec;
    if (owner.empty()) {
        std::filesystem::remove(file_, ec);
        return;
    }
    std::filesystem::create_directories(file_.parent_path(), ec);

    ClaimRecord claim;
    claim.pid = getpid();
    // Stored with the pid because the system reuses process ids.
    claim.startTime = ProcessStartTime(claim.pid).value_or(0);
    claim.owner = owner;

    // Written beside the claim and renamed over it, so a reader never sees a
    // half-written claim.
    static unsigned counter = 0;
    // The temporary file stays in the claim's directory because a rename works only within one
    // file system. The pid and the counter keep names apart between processes and between calls.
    auto temp = file_;
    temp += ".tmp-" + std::to_string(claim.pid) + "-" + std::to_string(++counter);
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << Serialise(claim);
        // Closing flushes the buffer, so a full disk shows up in the check below; the destructor
        // would drop that error.
        out.close();
        if (!out) {
            std::filesystem::remove(temp, ec);
            return;
        }
    }
    std::filesystem::rename(temp, file_, ec);
    if (ec)
        std::filesystem::remove(temp, ec);
}

std::string ModuleClaimFile::Owner()
{
    std::error_code ec;
    const auto size = std::filesystem::file_size(file_, ec);
    if (ec)
        return {};  // no claim file: free
    std::optional<ClaimRecord> claim;
    // A larger file is not read at all; claim stays empty and the file is removed below like a
    // malformed one.
    if (size <= kMaxClaimFileSize) {
        std::ifstream in(file_, std::ios::binary);
        // A claim that exists but may not be read (another user's) still
        // holds the module.
        if (!in.is_open())
            return std::filesystem::exists(file_, ec) ? kUnreadableOwner : std::string();
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        claim = Parse(text);
    }
    // The order matters: claim may be dereferenced only once it is known to hold a value.
    if (!claim || ProcessIsGone(claim->pid, claim->startTime)) {
        std::filesystem::remove(file_, ec);
        return {};
    }
    return claim->owner;
}
