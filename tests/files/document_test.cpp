// The document without a window: its axis ranges follow the header's texts,
// and each edit reports to the views once, as the kind of edit it is.

#include "files/document.h"

#include "testsupport/real6_literals.h"
#include "testsupport/scratch_directory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// Counts the two kinds of report separately, so a test can tell an edit sent as the wrong kind
// from one sent twice.
struct CountingViews : DocumentViews {
    int headerEdits = 0;
    int changes = 0;
    void HeaderEdited() override { ++headerEdits; }
    void DocumentChanged() override { ++changes; }
};

class DocumentTest : public ::testing::Test {
protected:
    DocumentTest() { document.SetViews(&views); }

    // What the views heard since the last call.
    std::pair<int, int> Reports()
    {
        const std::pair<int, int> reports{views.headerEdits, views.changes};
        // Assigning resets the counts in place. The object the document was given by SetViews
        // stays the same one, so later reports still arrive here.
        views = CountingViews{};
        return reports;
    }

    // Declared before the document, so it is built first and destroyed last, and the document's
    // pointer to it stays valid for the document's whole life.
    CountingViews views;
    Document document;
};

TEST_F(DocumentTest, AnAxisTextEditParsesTheAxisAgainAndReportsOnce)
{
    document.EditHeader([](MeasurementHeader& header) {
        header.PotentialMinText.SetText("-500");
        header.PotentialMaxText.SetText("500 mV");
    });
    // The unit after the maximum scales the number to volts: 500 mV is 0.5. The small tolerance
    // allows for rounding in that scaling.
    EXPECT_NEAR(double(document.PotentialAxis().Max.Value()), 0.5, 1e-9);
    EXPECT_EQ(document.PotentialAxis().UnitName, "mV");
    EXPECT_EQ(Reports(), std::make_pair(1, 0));

    // The zoom's texts, and the texts of before it.
    document.SetAxisTexts(AxisTexts::From("10", "20 s"), std::nullopt);
    // Only the time axis got new texts. The nullopt leaves the potential axis as the edit above
    // set it, so its unit is still mV.
    EXPECT_EQ(document.TimeAxis().Min, R6(10));
    EXPECT_EQ(document.PotentialAxis().UnitName, "mV");
    EXPECT_EQ(Reports(), std::make_pair(0, 1));
    // Both axes change in one call, yet the views must hear of it once. 2 min is held in seconds,
    // as 120.
    document.SetAxisTexts(AxisTexts::From("0", "2 min"), AxisTexts::From("-1", "1 V"));
    EXPECT_EQ(document.TimeAxis().Max, R6(120));
    EXPECT_EQ(document.TimeAxis().UnitName, "min");
    EXPECT_EQ(document.PotentialAxis().Max, R6(1));
    EXPECT_EQ(Reports(), std::make_pair(0, 1));
}

TEST_F(DocumentTest, AnAxisWhoseTextsDoNotParseKeepsItsRange)
{
    const AxisRange potential = document.PotentialAxis();
    // One edit changes both axes, and each is parsed by itself: the time axis moves to 30 although
    // the potential's new text has an unknown unit.
    document.EditHeader([](MeasurementHeader& header) {
        header.TimeMaxText.SetText("30 s");
        header.PotentialMaxText.SetText("1 parsec");
    });
    EXPECT_EQ(document.TimeAxis().Max, R6(30));
    EXPECT_EQ(document.PotentialAxis(), potential);
    // The header keeps the text as typed even though no range came of it, so text and range may
    // disagree until the text parses again.
    EXPECT_EQ(document.Header().PotentialMaxText.Text(), "1 parsec");
    EXPECT_EQ(Reports(), std::make_pair(1, 0));

    // A whole header replaced: the time axis parses, the potential keeps.
    MeasurementHeader header = DefaultHeader();
    header.TimeMaxText.SetText("5 h");
    header.PotentialMinText.SetText("1 V");
    header.PotentialMaxText.SetText("1 V");  // equal ends do not parse
    document.ReplaceHeader(header);
    EXPECT_EQ(document.TimeAxis().Max, R6(5 * 3600));
    EXPECT_EQ(document.PotentialAxis(), potential);
    // Replacing the whole header counts as a document change, not as a header edit.
    EXPECT_EQ(Reports(), std::make_pair(0, 1));
}

TEST_F(DocumentTest, AHeaderEditThatChangesNothingStillReportsOnce)
{
    const MeasurementHeader before = document.Header();
    document.EditHeader([](MeasurementHeader&) {});
    EXPECT_EQ(document.Header().TimeMaxText.Text(), before.TimeMaxText.Text());
    EXPECT_EQ(Reports(), std::make_pair(1, 0));

    // An editor that stores a parse of its own still ends with the parse of
    // the texts.
    document.EditHeaderAndAxes([](const HeaderEditTargets& edit) {
        edit.Header.TimeMaxText.SetText("50 s");
        // The default range stored here must not survive: the texts are parsed after the editor
        // returns, so 50 s decides the maximum.
        edit.TimeAxis = AxisRange{};
    });
    EXPECT_EQ(document.TimeAxis().Max, R6(50));
    EXPECT_EQ(Reports(), std::make_pair(1, 0));
}

TEST_F(DocumentTest, ARunMarksTheDocumentUnsavedAndIsNotReported)
{
    // Moves the axis start away from 0, so that the reset by StartMeasurement can be seen below.
    document.EditHeader([](MeasurementHeader& header) { header.TimeMinText.SetText("40"); });
    // Discards the report of the edit above, so the later check counts the run alone.
    Reports();
    // Editing the header of an empty document does not by itself call for saving.
    EXPECT_FALSE(document.MustOfferSave());

    document.StartMeasurement("2026.12.24", "22:15:00");
    EXPECT_EQ(document.Header().DateText.Text(), "2026.12.24");
    EXPECT_EQ(document.Header().TimeText.Text(), "22:15:00");
    EXPECT_EQ(document.Header().TimeMinText.Text(), "0");
    EXPECT_EQ(document.TimeAxis().Min, R6(0));
    EXPECT_TRUE(document.Untitled());
    // Starting the run is enough to ask for a save, before any sample has arrived.
    EXPECT_TRUE(document.MustOfferSave());
    document.AppendSample({R6(0.5L), R6(0.1L)});
    document.SetSamplePotential(0, R6(0.2L));
    EXPECT_EQ(document.Series().At(0).Potential, R6(0.2L));
    // Covers the start, the appended sample and the changed potential together: none of them
    // reaches the views.
    EXPECT_EQ(Reports(), std::make_pair(0, 0));

    // With the samples gone there is nothing left to save, so the offer ends too. Unlike the steps
    // of a run, clearing is reported.
    document.Clear();
    EXPECT_TRUE(document.Series().IsEmpty());
    EXPECT_FALSE(document.MustOfferSave());
    EXPECT_TRUE(document.Untitled());
    EXPECT_EQ(Reports(), std::make_pair(0, 1));
}

TEST_F(DocumentTest, SaveAndLoadGoThroughTheDataFileAndReportTheChange)
{
    const ScratchDirectory directory(CurrentDirectory::Keep);
    document.StartMeasurement("2026.12.24", "22:15:00");
    document.AppendSample({R6(0.5L), R6(0.1L)});
    document.AppendSample({R6(1.0L), R6(0.2L)});
    document.EditHeader([](MeasurementHeader& header) { header.PotentialMaxText.SetText("2 V"); });
    // Drops the header edit's report, so that the pair checked after Save belongs to the save.
    Reports();

    document.SetFileName("exp.qrv");
    ASSERT_TRUE(document.Save(directory.Path()));
    EXPECT_FALSE(document.Untitled());
    EXPECT_FALSE(document.MustOfferSave());
    EXPECT_EQ(Reports(), std::make_pair(0, 1));
    // Two samples make 742 + 28 = 770 bytes.
    EXPECT_EQ(std::filesystem::file_size(directory.Path() / "exp.qrv"), 742u + 2 * 14);

    // A save that cannot write changes nothing and reports nothing.
    document.AppendSample({R6(1.5L), R6(0.3L)});
    // The directory named here does not exist, so the file cannot be created. The sample appended
    // just before must remain marked as unsaved.
    document.SetFileName("missing/exp.qrv");
    EXPECT_FALSE(document.Save(directory.Path()));
    EXPECT_TRUE(document.MustOfferSave());
    EXPECT_EQ(Reports(), std::make_pair(0, 0));

    // This document has no views set, so loading must also work with nobody to report to.
    Document other;
    DataFileLoad load = Document::ReadDataFile(directory.Path() / "exp.qrv");
    ASSERT_TRUE(load.Loaded.has_value());
    // Moves the contents out of load, which is not used again after this.
    other.TakeLoaded(std::move(*load.Loaded), "exp.qrv");
    // Two, not three: the third sample was appended after the successful save and never reached
    // the file.
    EXPECT_EQ(other.Series().Count(), 2u);
    // The file holds the axis as text, so this range comes from parsing 2 V again on loading.
    EXPECT_EQ(other.PotentialAxis().Max, R6(2));
    EXPECT_EQ(other.FileName(), "exp.qrv");
    EXPECT_FALSE(other.Untitled());
    EXPECT_FALSE(other.MustOfferSave());

    const DataFileLoad missing = Document::ReadDataFile(directory.Path() / "none.qrv");
    EXPECT_FALSE(missing.Opened);
    EXPECT_FALSE(missing.OpenError.empty());
    // The temporary stream closes at the end of this statement, so the byte is in the file before
    // it is read. The character 2 is 0x32, the first byte of a valid file, which makes the fault a
    // truncation and not a wrong start.
    std::ofstream(directory.Path() / "short.qrv") << "2";
    const DataFileLoad refused = Document::ReadDataFile(directory.Path() / "short.qrv");
    // Opened separates a file that could not be opened, which carries OpenError, from one that
    // opened but was refused, which carries Fault.
    EXPECT_TRUE(refused.Opened);
    EXPECT_FALSE(refused.Loaded.has_value());
    EXPECT_EQ(refused.Fault, DataFileFault::Truncated);
}

}  // namespace
