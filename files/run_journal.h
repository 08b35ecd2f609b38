#pragma once
// The run journal: the file beside the configuration in which a running copy
// of the program keeps its measurement from the fresh start of a run until the
// data are safe elsewhere (saved, or thrown away by the operator's word), so
// that a crash or a killed process loses nothing and a power cut at most the
// last second. One file per running copy, named by its process id; the
// records are those of core/run_journal_format.h.
//
// Appending writes one record with one write() and no flush; Sync() (from a
// timer of the window) brings the written records to the disk. A journal that
// cannot be created or written stops and reports it once through TakeFault().

#include "core/measurement_header.h"
#include "core/run_journal_format.h"
#include "core/sample_series.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

// "quorvane-<pid>.qrj"
std::filesystem::path JournalFileName(std::uint32_t processId);

// This process, as its journal records it.
JournalWriter ThisJournalWriter();

// The journals in `directory` whose writer no longer runs (a process id now
// running another program counts as ended), the newest first.
std::vector<std::filesystem::path> FindLeftJournals(const std::filesystem::path& directory);

// What the journal file holds; nothing recognised when it cannot be read.
JournalContents ReadJournalFile(const std::filesystem::path& file);

// Renames a left journal out of the way of the search, beside itself
// ("quorvane-<pid>.qrj" -> "quorvane-<pid>.qrj.kept", "....kept-2", ...).
// Returns the new name, or nothing when it could not be renamed.
std::optional<std::filesystem::path> KeepJournalAside(const std::filesystem::path& file);

enum class JournalFault {
    None,
    CannotCreate,  // the journal could not be started: the run is not protected
    WriteFailed,   // a record could not be written: the rest of the run is in memory only
};

class RunJournal {
public:
    RunJournal() = default;
    ~RunJournal();
    RunJournal(const RunJournal&) = delete;
    RunJournal& operator=(const RunJournal&) = delete;

    // The directory the journal is kept in; an open journal stays where it is.
    void SetDirectory(std::filesystem::path directory) { directory_ = std::move(directory); }
    std::filesystem::path File() const;

    // Starts the journal anew with the header and the samples already taken.
    // False (CannotCreate reported) when the file cannot be created or written.
    bool Begin(const MeasurementHeader& header, const SampleSeries& series);
    void AppendSample(const SamplePoint& sample);
    void RecordHeader(const MeasurementHeader& header);
    void RecordSamplePotential(std::size_t index, const Real6& potential);
    // Brings what was written to the disk; nothing to do when nothing was.
    void Sync();
    // The data are safe elsewhere: closes and removes the file.
    void Discard();

    // Open and being written.
    bool Active() const { return fd_ >= 0; }
    // Stopped by a fault since it was begun: not begun again until the next run.
    bool Failed() const { return failed_; }
    bool Unsynced() const { return unsynced_; }

    // The fault not yet shown, once, and the system's reason for the last one.
    bool FaultPending() const { return pending_ != JournalFault::None; }
    JournalFault TakeFault();
    const std::string& FaultReason() const { return faultReason_; }

private:
    bool Write(std::span<const std::uint8_t> bytes);
    void Close();
    void Fail(JournalFault fault);

    std::filesystem::path directory_;
    int fd_ = -1;
    bool failed_ = false;
    bool unsynced_ = false;
    JournalFault pending_ = JournalFault::None;
    std::string faultReason_;
};
