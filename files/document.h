#pragma once
// The document: the measured series, the working header with the two axis
// ranges parsed from its four axis texts, the name of its data file and
// whether it has been saved.
//
// The axis ranges are always the parse of the header's axis texts: every edit
// that can change a text parses both axes again, and an axis whose texts do
// not parse keeps its range. Every edit goes through this class; the edits
// that change what the graph shows report to the views once each.

#include "core/measurement_header.h"
#include "core/sample_series.h"
#include "files/data_file.h"
#include "files/run_journal.h"
#include "files/safe_file_write.h"
#include "units/axis_range.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

// A header's pair of axis texts as the axis dialogs and the zoom take them,
// and such a pair stored back into the header's two fields.
AxisTexts AxisTextsOf(const AxisText& minText, const AxisText& maxText);
void StoreAxisTexts(const AxisTexts& texts, AxisText& minText, AxisText& maxText);

// Those who show the document. Each edit reports at most one of the two.
class DocumentViews {
public:
    // The working header was edited by one of the commands that the selected
    // method follows (axes, damping, period, description, measuring info);
    // reported also when their dialog was cancelled and nothing changed.
    virtual void HeaderEdited() = 0;
    // The document was cleared, loaded, saved, given another header or
    // zoomed: it is to be shown anew.
    virtual void DocumentChanged() = 0;

protected:
    ~DocumentViews() = default;
};

// What a header edit may change. An editor that stores axis texts may store
// their parse at the same moment, so that what runs beneath its message boxes
// sees both together; the axes are parsed again when the edit ends all the same.
struct HeaderEditTargets {
    MeasurementHeader& Header;
    AxisRange& TimeAxis;
    AxisRange& PotentialAxis;
};

// Reading a data file: the document it holds, or why there is none.
struct DataFileLoad {
    std::optional<LoadedDocument> Loaded;
    bool Opened = false;    // false: the file could not be opened, OpenError says why
    std::string OpenError;  // the system's reason
    DataFileFault Fault = DataFileFault::NotASeries;  // opened but not readable
};

class Document {
public:
    // The views told of the edits; none (the default) while the window is built.
    void SetViews(DocumentViews* views) { views_ = views; }
    DocumentViews* Views() const { return views_; }
    // The journal that keeps a measurement from its fresh start until it is
    // saved or cleared; none (the default) keeps no journal.
    void SetJournal(RunJournal* journal) { journal_ = journal; }

    const SampleSeries& Series() const { return series_; }
    const MeasurementHeader& Header() const { return header_; }
    const AxisRange& TimeAxis() const { return timeAxis_; }
    const AxisRange& PotentialAxis() const { return potentialAxis_; }
    // Without directory; the file is opened and written in the current one.
    const std::string& FileName() const { return fileName_; }
    // Measured data not yet saved.
    bool Modified() const { return modified_; }
    // No file name yet: Save must ask for one.
    bool Untitled() const { return untitled_; }
    // The save prompt's decision: only measured data not yet saved is offered
    // for saving before it would be thrown away.
    bool MustOfferSave() const { return modified_; }

    // --- edits reported as HeaderEdited ---------------------------------------

    // Runs `edit` on the working header, parses both axes again and reports
    // once, also when `edit` changed nothing.
    void EditHeader(const std::function<void(MeasurementHeader&)>& edit);
    // The same for an editor that parses the axis texts it stores.
    void EditHeaderAndAxes(const std::function<void(const HeaderEditTargets&)>& edit);

    // --- edits reported as DocumentChanged -------------------------------------

    // The header of a method, or of start-up, replaces the working header.
    void ReplaceHeader(const MeasurementHeader& header);
    // The axes given take these texts (the zoom and its end); reported also
    // when neither is given.
    void SetAxisTexts(const std::optional<AxisTexts>& time, const std::optional<AxisTexts>& potential);
    // Empties the series; the time axis starts at 0 again, the rest of the
    // header stays. Not modified, untitled.
    void Clear();
    // A file's series and header replace the document, which takes the name
    // `fileName`; not modified, titled.
    void TakeLoaded(LoadedDocument loaded, std::string fileName);
    // Writes the series and header to FileName in `directory`; once written,
    // the document is saved and titled and its journal removed. Nothing
    // changes when it fails.
    SafeWriteResult Save(const std::filesystem::path& directory);
    // A left journal's header and samples (at most the capacity) replace the
    // document, which is modified and untitled and keeps a journal of its own.
    void Restore(const MeasurementHeader& header, const std::vector<SamplePoint>& samples);
    // The operator's word that the measurement may go (the save prompt
    // answered at the end of the program): its journal is removed.
    void DiscardJournal();

    // --- edits drawn by their callers as they happen, not reported -------------

    // A fresh run: the date and time stamped into the header, the series
    // emptied, the time axis starting at 0; modified and untitled.
    void StartMeasurement(const std::string& dateText, const std::string& timeText);
    // One sample more; false when the series is full. Samples taken after a
    // save make the document modified again, and the journal starts anew
    // with every sample.
    bool AppendSample(const SamplePoint& sample);
    // The potential of one sample changed by the mouse; not a modification.
    void SetSamplePotential(std::size_t index, Real6 potential);
    // The name the next load or save uses; the caption follows only those.
    void SetFileName(std::string fileName) { fileName_ = std::move(fileName); }
    // Frees the samples at shut-down.
    void ReleaseSeries() { series_.ReleaseAll(); }
    // Parses both axes again from the header's texts.
    void ParseAxes();

    // --- files -------------------------------------------------------------------

    // Reads a data file; the document does not change.
    static DataFileLoad ReadDataFile(const std::filesystem::path& path);
    // Whether `directory` has room for the data file and for the text export;
    // true when the system cannot tell.
    static bool RoomToSave(const std::filesystem::path& directory);
    bool RoomToExport(const std::filesystem::path& directory) const;
    // Writes the text export of the document to `path`.
    SafeWriteResult ExportText(const std::filesystem::path& path) const;
    // The CSV export (files/csv_export.h), naming the document's file when
    // it has one (not when untitled).
    bool RoomToExportCsv(const std::filesystem::path& directory) const;
    SafeWriteResult ExportCsv(const std::filesystem::path& path) const;

private:
    void ReportHeaderEdited();
    void ReportChanged();
    void JournalHeader();

    SampleSeries series_{kSeriesCapacity};
    MeasurementHeader header_ = DefaultHeader();
    AxisRange timeAxis_ = DefaultTimeAxis();
    AxisRange potentialAxis_ = DefaultPotentialAxis();
    std::string fileName_;
    bool modified_ = false;
    bool untitled_ = true;
    DocumentViews* views_ = nullptr;
    RunJournal* journal_ = nullptr;
};
