#include "devices/process_identity.h"

#include <cerrno>
#include <charconv>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <system_error>

#include <signal.h>

std::optional<std::uint64_t> ProcessStartTime(long long pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The command name in parentheses may itself hold blanks and parentheses;
    // the fields after its last ')' start with field 3.
    const auto close = stat.rfind(')');
    if (close == std::string::npos)
        return std::nullopt;
    std::istringstream fields(stat.substr(close + 1));
    std::string field;
    for (int index = 3; index <= 22; ++index) {
        if (!(fields >> field))
            return std::nullopt;
    }
    std::uint64_t ticks = 0;
    const char* end = field.data() + field.size();
    auto [ptr, ec] = std::from_chars(field.data(), end, ticks);
    if (ec != std::errc{} || ptr != end)
        return std::nullopt;
    return ticks;
}

bool ProcessIsGone(long long pid, std::uint64_t startTime)
{
    if (pid <= 0)
        return true;
    if (kill(static_cast<pid_t>(pid), 0) == -1 && errno == ESRCH)
        return true;
    // The id may have been handed to another process since (after a restart
    // of the machine, for instance): then the start time differs.
    if (startTime != 0) {
        const auto now = ProcessStartTime(pid);
        if (now && *now != startTime)
            return true;
    }
    return false;
}
