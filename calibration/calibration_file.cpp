/*
 * Moves one calibration record between disk and memory. Reading starts from a result that already
 * holds the defaults and replaces them only after a full image has arrived, so each early return
 * still hands back a usable record. Writing builds the complete image first and then leaves the
 * replacement of the file to the safe writer.
 */
#include "calibration/calibration_file.h"

#include "core/byte_io.h"
#include "core/file_lookup.h"
#include "files/safe_file_write.h"

#include <array>
#include <fstream>
#include <system_error>

namespace {

std::string UsingDefaults(const std::string& fileName, const std::string& what)
{
    return "The calibration file " + fileName + " " + what + ". The default calibration is used.";
}

}  // namespace

CalibrationFileRead ReadCalibrationFile(const std::filesystem::path& directory)
{
    CalibrationFileRead result;
    const std::optional<std::filesystem::path> found =
        FindFileNoCase(directory, kCalibrationFileName);
    if (!found)
        return result;
    result.Found = true;
    result.FileName = found->filename().string();

    std::error_code error;
    std::ifstream in;
    // Some systems let a stream open a directory and fail only on reading, so a directory is kept
    // closed and reported as one that cannot be opened.
    if (!std::filesystem::is_directory(*found, error))
        in.open(*found, std::ios::binary);
    if (!in.is_open()) {
        result.Problem = UsingDefaults(result.FileName, "cannot be opened");
        return result;
    }
    std::array<std::uint8_t, CalibrationRecord::kSize> image{};
    in.read(reinterpret_cast<char*>(image.data()), std::streamsize(image.size()));
    if (in.bad()) {
        result.Problem = UsingDefaults(result.FileName, "cannot be read");
        return result;
    }
    // A short file sets the stream's end and fail flags but not bad, so only the count reveals it:
    // 383 bytes are refused, 384 or 400 pass.
    if (in.gcount() != std::streamsize(image.size())) {
        result.Problem = UsingDefaults(
            result.FileName, "holds fewer than " + std::to_string(image.size()) + " bytes");
        return result;
    }
    result.Record = CalibrationRecord::Read(image);
    return result;
}

CalibrationFileWrite WriteCalibrationFile(const std::filesystem::path& path,
                                          const CalibrationRecord& record)
{
    const std::array<std::uint8_t, CalibrationRecord::kSize> image = ImageOf(record);
    const SafeWriteResult written = WriteFileSafely(path, image);
    return {written.Succeeded, written.Error};
}

std::filesystem::path EnterCalibrationDirectory(const std::filesystem::path& startDirectory,
                                                const std::string& fileName)
{
    if (!startDirectory.empty()) {
        // With an error code, a directory that cannot be entered does not throw.
        std::error_code error;
        std::filesystem::current_path(startDirectory, error);
    }
    return startDirectory / fileName;
}
