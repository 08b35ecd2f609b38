/*
 * Keeps a running measurement in an append-only file named after this process, and finds the files
 * that ended processes left behind. Begin writes the start record, the header and the samples so
 * far; the recording methods then add records through Write, and Sync flushes them. They share the
 * descriptor fd_, which is negative while no journal is open. A failure goes through Fail, which
 * closes it, so further recording calls do nothing until the next Begin.
 */
#include "files/run_journal.h"

#include "devices/process_identity.h"
#include "files/document_files.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <string>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const std::string kPrefix = "quorvane-";
const std::string kSuffix = ".qrj";
// A full run with a header edit now and then is far below this.
constexpr std::size_t kMaxJournalSize = 64u << 20;

// The process id of a journal's name, or nothing when it is not one.
std::optional<std::uint32_t> JournalProcessId(const std::string& name)
{
    // The length test leaves at least one character between prefix and suffix: "quorvane-4711.qrj"
    // yields 4711, "quorvane-.qrj" nothing.
    if (name.size() <= kPrefix.size() + kSuffix.size() || !name.starts_with(kPrefix) || !name.ends_with(kSuffix))
        return std::nullopt;
    const char* first = name.data() + kPrefix.size();
    const char* last = name.data() + name.size() - kSuffix.size();
    std::uint32_t pid = 0;
    auto [ptr, ec] = std::from_chars(first, last, pid);
    // The digits must reach right up to the suffix, so "12a" is refused, as is a number too large
    // for 32 bits.
    if (ec != std::errc{} || ptr != last || pid == 0)
        return std::nullopt;
    return pid;
}

}  // namespace

fs::path JournalFileName(std::uint32_t processId)
{
    return kPrefix + std::to_string(processId) + kSuffix;
}

JournalWriter ThisJournalWriter()
{
    const auto pid = static_cast<std::uint32_t>(getpid());
    // A start time that cannot be found is recorded as 0, the value FindLeftJournals also uses
    // when it has only the id from a name.
    return {pid, ProcessStartTime(pid).value_or(0)};
}

JournalContents ReadJournalFile(const fs::path& file)
{
    const FileBytes bytes = ReadFileStart(file, kMaxJournalSize);
    if (!bytes.Read)
        return {};
    return ReadJournal(bytes.Bytes);
}

std::vector<fs::path> FindLeftJournals(const fs::path& directory)
{
    struct Found {
        fs::path file;
        fs::file_time_type written;
    };
    std::vector<Found> found;
    std::error_code ec;
    // An unreadable directory or a failing step ends the loop without an exception; journals found
    // until then are still returned.
    for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
        const std::optional<std::uint32_t> pid = JournalProcessId(it->path().filename().string());
        if (!pid || !it->is_regular_file(ec))
            continue;
        const JournalContents contents = ReadJournalFile(it->path());
        // The writer recorded inside decides; a file whose start is not
        // readable is judged by the id in its name.
        const JournalWriter writer = contents.Recognised ? contents.Writer : JournalWriter{*pid, 0};
        if (writer == ThisJournalWriter() || !ProcessIsGone(writer.ProcessId, writer.ProcessStartTime))
            continue;
        std::error_code timeError;
        // If the time cannot be read, last_write_time gives the earliest possible time, so the
        // file is still listed, but last.
        found.push_back({it->path(), fs::last_write_time(it->path(), timeError)});
    }
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.written > b.written; });
    std::vector<fs::path> files;
    for (const Found& f : found)
        files.push_back(f.file);
    return files;
}

std::optional<fs::path> KeepJournalAside(const fs::path& file)
{
    std::error_code ec;
    for (int n = 1; n < 1000; ++n) {
        fs::path target = file;
        // The added ending means the name no longer ends in ".qrj", which is what hides the file
        // from FindLeftJournals.
        target += n == 1 ? std::string(".kept") : ".kept-" + std::to_string(n);
        if (fs::exists(target, ec) || ec)
            continue;
        // rename() would replace an existing target, hence the search for a free name first. A
        // failed rename ends the attempt; other numbers are not tried.
        fs::rename(file, target, ec);
        if (!ec)
            return target;
        return std::nullopt;
    }
    return std::nullopt;
}

RunJournal::~RunJournal()
{
    // Not removed: a journal left behind by an end other than the operator's
    // is offered back at the next start.
    Close();
}

fs::path RunJournal::File() const
{
    return directory_ / JournalFileName(ThisJournalWriter().ProcessId);
}

bool RunJournal::Begin(const MeasurementHeader& header, const SampleSeries& series)
{
    // An open journal has to be closed first, or its descriptor would be lost when fd_ is assigned
    // below.
    Close();
    failed_ = false;
    pending_ = JournalFault::None;
    // O_TRUNC drops the records of an earlier Begin; O_APPEND puts every later write at the end.
    fd_ = ::open(File().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        Fail(JournalFault::CannotCreate);
        return false;
    }
    std::vector<std::uint8_t> start = EncodeJournalStart(ThisJournalWriter());
    const std::vector<std::uint8_t> head = EncodeJournalHeader(header);
    start.insert(start.end(), head.begin(), head.end());
    start.reserve(start.size() + series.Count() * kJournalSampleRecordSize);
    for (const SamplePoint& sample : series) {
        const auto record = EncodeJournalSample(sample);
        start.insert(start.end(), record.begin(), record.end());
    }
    // Not flushed here: a save during the run begins the journal anew in the
    // tick. A disk without room refuses the write itself.
    if (!Write(start)) {
        Fail(JournalFault::CannotCreate);
        return false;
    }
    return true;
}

void RunJournal::AppendSample(const SamplePoint& sample)
{
    if (Active() && !Write(EncodeJournalSample(sample)))
        Fail(JournalFault::WriteFailed);
}

void RunJournal::RecordHeader(const MeasurementHeader& header)
{
    if (Active() && !Write(EncodeJournalHeader(header)))
        Fail(JournalFault::WriteFailed);
}

// The sample's own record stays as written; the new potential follows as a separate record that
// refers to it by index.
void RunJournal::RecordSamplePotential(std::size_t index, const Real6& potential)
{
    if (Active() && !Write(EncodeJournalSamplePotential(static_cast<std::uint32_t>(index), potential)))
        Fail(JournalFault::WriteFailed);
}

void RunJournal::Sync()
{
    if (!Active() || !unsynced_)
        return;
    // A failed flush stops the journal just as a failed write does, since the records may not have
    // reached the disk.
    if (::fdatasync(fd_) != 0) {
        Fail(JournalFault::WriteFailed);
        return;
    }
    unsynced_ = false;
}

void RunJournal::Discard()
{
    // A failed journal is already closed but its file may remain, so failed_ counts too. If none
    // was begun, no file is removed.
    const bool had = Active() || failed_;
    Close();
    failed_ = false;
    pending_ = JournalFault::None;
    if (had) {
        std::error_code ec;
        fs::remove(File(), ec);
    }
}

JournalFault RunJournal::TakeFault()
{
    // Clears only the pending fault; Failed() and FaultReason() keep their values.
    return std::exchange(pending_, JournalFault::None);
}

bool RunJournal::Write(std::span<const std::uint8_t> bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // write() may take only part of the bytes, so the loop goes on with the rest: after 100 of
        // 250, 150 remain.
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    unsynced_ = true;
    return true;
}

void RunJournal::Close()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    unsynced_ = false;
}

void RunJournal::Fail(JournalFault fault)
{
    // errno is read before Close(), whose close() could overwrite it. For the same reason, Fail
    // must directly follow the failing call.
    faultReason_ = std::generic_category().message(errno);
    // Closing also ensures that nothing is appended behind a record that was only partly written.
    Close();
    failed_ = true;
    pending_ = fault;
}
