/*
 * Carries out the edits of the document and keeps its parts in step. An edit typically changes the
 * header or series first, then parses the axes, then updates the journal, and tells the views
 * last, so that they find a finished state. Journal and views are optional pointers, tested before
 * use. Loading is split in two: reading a file yields a separate result, and a later call takes it
 * over, so a file that cannot be read leaves the document as it was.
 */
#include "files/document.h"

#include "files/csv_export.h"
#include "files/document_files.h"
#include "files/text_export.h"

#include <span>

namespace {

// Save does not start with fewer bytes free on the drive.
constexpr std::uintmax_t kDataFileSpaceNeeded = 736;

// The text's bytes are written as they stand, with no conversion of characters or line ends.
SafeWriteResult WriteText(const std::filesystem::path& path, const std::string& text)
{
    return WriteFileSafely(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace

AxisTexts AxisTextsOf(const AxisText& minText, const AxisText& maxText)
{
    return AxisTexts::From(minText.Text(), maxText.Text());
}

void StoreAxisTexts(const AxisTexts& texts, AxisText& minText, AxisText& maxText)
{
    minText.SetText(texts.MinString());
    maxText.SetText(texts.MaxString());
}

// Both axes are handed over as they are, not reset first, because an axis whose texts do not parse
// keeps its present range.
void Document::ParseAxes()
{
    ::ParseHeaderAxes(header_.TimeMinText.Text(), header_.TimeMaxText.Text(),
                      header_.PotentialMinText.Text(), header_.PotentialMaxText.Text(), timeAxis_,
                      potentialAxis_);
}

void Document::ReportHeaderEdited()
{
    if (views_)
        views_->HeaderEdited();
}

void Document::ReportChanged()
{
    if (views_)
        views_->DocumentChanged();
}

void Document::JournalHeader()
{
    if (journal_)
        journal_->RecordHeader(header_);
}

// The edit runs to its end before anything else happens, so the journal and the views get its
// final result, once, however many fields it changed.
void Document::EditHeader(const std::function<void(MeasurementHeader&)>& edit)
{
    edit(header_);
    ParseAxes();
    JournalHeader();
    ReportHeaderEdited();
}

// The parse after the edit makes the texts decide: a range the editor stored that differs from its
// texts is replaced here if they parse.
void Document::EditHeaderAndAxes(const std::function<void(const HeaderEditTargets&)>& edit)
{
    edit(HeaderEditTargets{header_, timeAxis_, potentialAxis_});
    ParseAxes();
    JournalHeader();
    ReportHeaderEdited();
}

void Document::ReplaceHeader(const MeasurementHeader& header)
{
    header_ = header;
    ParseAxes();
    JournalHeader();
    ReportChanged();
}

// An axis that is not given keeps its texts, but both are parsed, so the ranges match the header
// again afterwards.
void Document::SetAxisTexts(const std::optional<AxisTexts>& time, const std::optional<AxisTexts>& potential)
{
    if (time)
        StoreAxisTexts(*time, header_.TimeMinText, header_.TimeMaxText);
    if (potential)
        StoreAxisTexts(*potential, header_.PotentialMinText, header_.PotentialMaxText);
    ParseAxes();
    JournalHeader();
    ReportChanged();
}

void Document::Clear()
{
    // The text is changed, not the range itself; the parse that follows carries the 0 into the
    // time axis. The maximum text stays.
    header_.TimeMinText.SetText("0");
    ParseAxes();
    series_.ReleaseAll();
    modified_ = false;
    untitled_ = true;
    DiscardJournal();
    ReportChanged();
}

void Document::TakeLoaded(LoadedDocument loaded, std::string fileName)
{
    series_ = std::move(loaded.Series);
    header_ = loaded.Header;
    fileName_ = std::move(fileName);
    ParseAxes();
    modified_ = false;
    untitled_ = false;
    DiscardJournal();
    ReportChanged();
}

// The early return on failure comes before any flag or the journal is touched. The journal may go
// only once the data file is written, as until then it is the kept record of the run.
SafeWriteResult Document::Save(const std::filesystem::path& directory)
{
    const SafeWriteResult written = WriteFileSafely(directory / fileName_, EncodeDataFile(series_, header_));
    if (!written)
        return written;
    untitled_ = false;
    modified_ = false;
    DiscardJournal();
    ReportChanged();
    return written;
}

void Document::Restore(const MeasurementHeader& header, const std::vector<SamplePoint>& samples)
{
    series_.ReleaseAll();
    // Samples are taken in order up to the first one the series refuses; the rest are dropped.
    for (const SamplePoint& sample : samples) {
        if (!series_.Append(sample))
            break;
    }
    header_ = header;
    ParseAxes();
    modified_ = true;
    untitled_ = true;
    // The journal is begun only now because it is given the header and the series, which must both
    // be in place.
    if (journal_)
        journal_->Begin(header_, series_);
    ReportChanged();
}

void Document::DiscardJournal()
{
    if (journal_)
        journal_->Discard();
}

// The stamps, the emptied series and the new time axis come before the journal begins, so it
// starts from the fresh run and not from the previous one. The views are not told; the caller
// draws.
void Document::StartMeasurement(const std::string& dateText, const std::string& timeText)
{
    header_.DateText.SetText(dateText);
    header_.TimeText.SetText(timeText);
    modified_ = true;
    untitled_ = true;
    series_.ReleaseAll();
    header_.TimeMinText.SetText("0");
    ParseAxes();
    if (journal_)
        journal_->Begin(header_, series_);
}

bool Document::AppendSample(const SamplePoint& sample)
{
    const bool appended = series_.Append(sample);
    modified_ = true;
    if (appended && journal_) {
        // After a save during the run the journal was removed; the samples
        // that follow are kept again, with those before them.
        if (journal_->Active())
            journal_->AppendSample(sample);
        else if (!journal_->Failed())
            journal_->Begin(header_, series_);
    }
    return appended;
}

// The sample's time stays. The index is not checked here, so it must be that of an existing
// sample; the journal gets the same index and value.
void Document::SetSamplePotential(std::size_t index, Real6 potential)
{
    series_.At(index).Potential = potential;
    if (journal_)
        journal_->RecordSamplePotential(index, potential);
}

DataFileLoad Document::ReadDataFile(const std::filesystem::path& path)
{
    DataFileLoad load;
    // The limit bounds the memory used for a wrongly chosen huge file, and no data file is longer.
    const FileBytes file = ReadFileStart(path, kMaxDataFileSize);
    if (!file.Read) {
        load.OpenError = file.Error;
        return load;
    }
    load.Opened = true;
    DataFileRead read = DecodeDataFile(file.Bytes);
    // Opened is already true here, so a caller can tell three outcomes apart: not opened
    // (OpenError), opened but unreadable (Fault), and loaded.
    if (read.Document)
        load.Loaded = std::move(read.Document);
    else
        load.Fault = read.Fault;
    return load;
}

bool Document::RoomToSave(const std::filesystem::path& directory)
{
    const std::optional<std::uintmax_t> free = FreeBytesAt(directory);
    return !free || *free >= kDataFileSpaceNeeded;
}

// The need grows with the series, so the answer holds only for the samples present at the call.
bool Document::RoomToExport(const std::filesystem::path& directory) const
{
    const std::optional<std::uintmax_t> free = FreeBytesAt(directory);
    return !free || *free >= ExportTextSpaceNeeded(series_);
}

SafeWriteResult Document::ExportText(const std::filesystem::path& path) const
{
    // The parsed ranges are passed along with the header, so the export gets the ranges in force
    // even where a text did not parse.
    return WriteText(path, ExportTextContent(header_, series_, timeAxis_, potentialAxis_));
}

bool Document::RoomToExportCsv(const std::filesystem::path& directory) const
{
    const std::optional<std::uintmax_t> free = FreeBytesAt(directory);
    // With 100 samples the estimate is 100 * 48 + 2000 = 6800 bytes.
    return !free || *free >= CsvSpaceNeeded(series_);
}

SafeWriteResult Document::ExportCsv(const std::filesystem::path& path) const
{
    // An untitled document may still hold the name of the file it came from
    // before New or a fresh run: only a titled one is that file's content.
    return WriteText(path, ExportCsvContent(header_, series_, untitled_ ? std::string() : fileName_));
}
