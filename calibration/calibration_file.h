#pragma once
// The calibration file klos.cal: one CalibrationRecord of 384 bytes, no
// header. It is looked for in one directory without regard to letter case
// ("KLOS.CAL" counts) and written back under the name it was found by.

#include "calibration/calibration_record.h"

#include <filesystem>
#include <string>

inline constexpr const char* kCalibrationFileName = "klos.cal";

struct CalibrationFileRead {
    // The file's record, or the defaults when there is none or it is unusable.
    CalibrationRecord Record = DefaultCalibration();
    bool Found = false;
    // The name the file was found by (its letter case kept), or "klos.cal".
    std::string FileName = kCalibrationFileName;
    // Empty when the file was read or is absent; otherwise a sentence for the
    // operator naming the file and saying that the defaults are used.
    std::string Problem;
};

// Reads the first 384 bytes of klos.cal in `directory`; longer files are
// read, the extra bytes are ignored. A file that cannot be opened or holds
// fewer than 384 bytes gives the defaults and a problem text.
CalibrationFileRead ReadCalibrationFile(const std::filesystem::path& directory);

struct CalibrationFileWrite {
    bool Succeeded = false;
    std::string Error;  // the system's reason when it failed

    explicit operator bool() const { return Succeeded; }
};

// Replaces the file at `path` by the 384 bytes of `record`; on failure the
// old file is left as it was.
CalibrationFileWrite WriteCalibrationFile(const std::filesystem::path& path,
                                          const CalibrationRecord& record);

// The path the calibration dialog writes to: the file where it was read at
// start-up, in `startDirectory`. That directory is made current first; should
// it no longer be enterable, the current directory stays as it is, and a
// failure to write the file there is reported when it is saved. An empty
// start-up directory leaves the name relative to the current directory.
std::filesystem::path EnterCalibrationDirectory(const std::filesystem::path& startDirectory,
                                                const std::string& fileName);
