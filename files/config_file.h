#pragma once
// The configuration file "verdanix.ini": one 7771-byte ConfigRecord, read from
// the current directory at start-up and written by Config write into the
// directory that was current at start-up.

#include "core/config_record.h"
#include "files/safe_file_write.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view kConfigFileName = "verdanix.ini";
// Put in place of a partition count that the graph could not draw with.
inline constexpr std::int16_t kDefaultPartitions = 10;

// Something wrong with the file found at start-up, for the operator's message.
struct ConfigProblem {
    enum class Kind {
        CannotRead,         // the file exists but cannot be opened or read; defaults used
        TooShort,           // fewer than 7771 bytes; defaults used
        LastMethodTooHigh,  // LastMethod above 9; brought to 9
        CurrentMethodTooHigh,  // CurrentMethod above LastMethod; brought to LastMethod
        PartitionsOutOfRange,  // Partitions outside 2..255; the default 10 used
    };
    Kind kind;
    std::string reason;   // CannotRead: the system's reason
    long found = 0;       // the value or byte count found
    long used = 0;        // the value put in its place
};

struct ConfigFileRead {
    ConfigRecord Config;                        // the file's record, corrected, or the defaults
    std::optional<std::filesystem::path> File;  // the file found, in its own letter case
    std::vector<ConfigProblem> Problems;        // empty for a sound file and for no file
    bool UsedDefaults = true;                   // true unless the record came from the file
};

// Looks for "verdanix.ini" in `directory` without regard to letter case and
// reads its first 7771 bytes; bytes beyond them are ignored. No file gives the
// defaults without a problem; a file that cannot be read or is too short gives
// the defaults and says why; values out of range are corrected and reported.
ConfigFileRead ReadConfigFile(const std::filesystem::path& directory);

// Brings the values of a record read from a file that would break the program
// into range and reports each one changed. The method indexes are clamped so
// that the operator's methods are kept; a partition count outside 2..255 (the
// graph could not be drawn with it) becomes 10. Values that merely look odd,
// such as an unknown mark style, are kept.
std::vector<ConfigProblem> CorrectConfigRecord(ConfigRecord& config);

// The full 7771-byte image of a record.
std::vector<std::uint8_t> EncodeConfig(const ConfigRecord& config);

// Replaces the file at `path` with the record, safely (see WriteFileSafely).
SafeWriteResult WriteConfigFile(const std::filesystem::path& path, const ConfigRecord& config);

// The file in the start-up directory, joined with the platform's separator; a
// root directory ("/" or "C:\") gives no doubled separator, and an empty
// directory leaves the name relative to the current one.
std::filesystem::path ConfigFilePath(const std::filesystem::path& startDirectory,
                                     std::string_view fileName);

// The operator's message about a file read at start-up: which file, what was
// wrong and what is used instead; empty when there is nothing to say.
std::string ConfigReadMessage(const ConfigFileRead& read);

// The operator's message when Config write failed.
std::string ConfigWriteFailureMessage(const std::filesystem::path& path, const std::string& reason);
