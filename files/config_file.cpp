/*
 * Reads the configuration file into a record, brings values out of range back into it, and writes
 * a record out again. Reading starts from the defaults and replaces them only when a full image
 * has arrived. What went wrong is collected as a list of problems, from which the operator's
 * message is built. Corrections touch the record in memory only; the file changes through
 * WriteConfigFile alone.
 */
#include "files/config_file.h"

#include "core/file_lookup.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <memory>
#include <system_error>

namespace {

using ConfigImage = std::array<std::uint8_t, kConfigSize>;

// LastMethod and CurrentMethod are indexes from 0, not counts, so the limit is one below the
// number of slots.
constexpr std::uint8_t kLastMethodIndex = kMethodCount - 1;

// Reads up to `image.size()` bytes from the start of the file; the count read,
// or nothing with the system's error number when the file cannot be read.
std::optional<std::size_t> ReadFileStart(const std::filesystem::path& path, ConfigImage& image,
                                         int& error)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return std::nullopt;
    }
    std::size_t done = 0;
    // read may deliver fewer bytes than asked for, so it is repeated until the image is full or
    // the file ends.
    while (done < image.size()) {
        const ssize_t n = ::read(fd, image.data() + done, image.size() - done);
        if (n < 0) {
            // A signal came before any byte was read; nothing is lost by trying again.
            if (errno == EINTR)
                continue;
            // Saved before close, which may itself change errno.
            error = errno;
            ::close(fd);
            return std::nullopt;
        }
        // The end of the file is no error here: the caller sees from the count that the file is
        // too short.
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return done;
}

std::string Quoted(const std::filesystem::path& path) { return "\"" + path.string() + "\""; }

// Each text continues the message begun in ConfigReadMessage, where "it" is the file. The limits 9
// and 2 to 255 are written out here and must be changed together with the constants.
std::string ProblemLine(const ConfigProblem& problem)
{
    using Kind = ConfigProblem::Kind;
    switch (problem.kind) {
    case Kind::CannotRead:
        return "it cannot be read: " + problem.reason + ".";
    case Kind::TooShort:
        return "it holds only " + std::to_string(problem.found) + " of " +
               std::to_string(kConfigSize) + " bytes.";
    case Kind::LastMethodTooHigh:
        return "the index of the last method is " + std::to_string(problem.found) +
               " (at most 9); " + std::to_string(problem.used) + " is used.";
    case Kind::CurrentMethodTooHigh:
        return "the selected method " + std::to_string(problem.found) +
               " is beyond the last method; " + std::to_string(problem.used) + " is used.";
    case Kind::PartitionsOutOfRange:
        return "the number of graph partitions is " + std::to_string(problem.found) +
               " (2 to 255); " + std::to_string(problem.used) + " is used.";
    }
    return {};
}

}  // namespace

std::vector<ConfigProblem> CorrectConfigRecord(ConfigRecord& config)
{
    using Kind = ConfigProblem::Kind;
    std::vector<ConfigProblem> problems;
    if (config.LastMethod > kLastMethodIndex) {
        problems.push_back({Kind::LastMethodTooHigh, {}, config.LastMethod, kLastMethodIndex});
        config.LastMethod = kLastMethodIndex;
    }
    // Checked after LastMethod, because the corrected value is the limit. With LastMethod 200 and
    // CurrentMethod 12, the first becomes 9 and then the second becomes 9 too, which gives two
    // problems.
    if (config.CurrentMethod > config.LastMethod) {
        problems.push_back({Kind::CurrentMethodTooHigh, {}, config.CurrentMethod, config.LastMethod});
        config.CurrentMethod = config.LastMethod;
    }
    // A reference into the record, so that the assignment below corrects the record itself. The
    // problem is noted first, while the wrong value is still there.
    std::int16_t& partitions = config.SavedSettings.GraphSettings.Partitions;
    if (partitions < kMinPartitions || partitions > kMaxPartitions) {
        problems.push_back({Kind::PartitionsOutOfRange, {}, partitions, kDefaultPartitions});
        partitions = kDefaultPartitions;
    }
    return problems;
}

ConfigFileRead ReadConfigFile(const std::filesystem::path& directory)
{
    ConfigFileRead read;
    read.Config = DefaultConfig();
    read.File = FindFileNoCase(directory, kConfigFileName);
    // A missing file leaves the problem list empty, so ConfigReadMessage stays silent and the
    // defaults apply.
    if (!read.File)
        return read;

    auto image = std::make_unique<ConfigImage>();
    int error = 0;
    const std::optional<std::size_t> count = ReadFileStart(*read.File, *image, error);
    if (!count) {
        read.Problems.push_back({ConfigProblem::Kind::CannotRead,
                                 std::system_category().message(error), 0, 0});
        return read;
    }
    // A short file is refused as a whole: with even one byte missing, none of its values are
    // taken.
    if (*count < kConfigSize) {
        read.Problems.push_back({ConfigProblem::Kind::TooShort, {}, static_cast<long>(*count), 0});
        return read;
    }
    read.Config = ConfigRecord::Read(*image);
    // Stays false even when values are corrected below; the closing sentence of the message
    // depends on it.
    read.UsedDefaults = false;
    read.Problems = CorrectConfigRecord(read.Config);
    return read;
}

std::vector<std::uint8_t> EncodeConfig(const ConfigRecord& config)
{
    std::vector<std::uint8_t> bytes(kConfigSize);
    // The fixed-size span does not check the vector's length, so the vector must be created with
    // exactly kConfigSize bytes.
    config.Write(std::span<std::uint8_t, kConfigSize>(bytes.data(), kConfigSize));
    return bytes;
}

SafeWriteResult WriteConfigFile(const std::filesystem::path& path, const ConfigRecord& config)
{
    // The image is complete in memory before the writing of the file begins.
    return WriteFileSafely(path, EncodeConfig(config));
}

std::filesystem::path ConfigFilePath(const std::filesystem::path& startDirectory,
                                     std::string_view fileName)
{
    return startDirectory / std::filesystem::path(std::string(fileName));
}

std::string ConfigReadMessage(const ConfigFileRead& read)
{
    if (read.Problems.empty() || !read.File)
        return {};
    std::string text = "The configuration file " + Quoted(*read.File) + " could not be used as it is:";
    for (const ConfigProblem& problem : read.Problems)
        text += "\n- " + ProblemLine(problem);
    // Unreadable and short files end with the first sentence, corrected values with the second;
    // the two cannot occur together, since a record is corrected only after a full read.
    text += read.UsedDefaults ? "\n\nThe default settings and methods are used."
                              : "\n\nThe corrected values are used.";
    text += " The file itself stays unchanged until the configuration is written (File, Config write).";
    return text;
}

std::string ConfigWriteFailureMessage(const std::filesystem::path& path, const std::string& reason)
{
    // The closing sentence relies on WriteFileSafely leaving the old file in place when it fails.
    return "The configuration file " + Quoted(path) + " could not be written: " + reason +
           ".\nThe file was left as it was.";
}
