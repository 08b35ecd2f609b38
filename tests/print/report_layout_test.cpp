// Where the report's frame, lines, marks and curve lie on the printer, and
// the texts of its description block.

#include "print/report_layout.h"
#include "testsupport/axis_literals.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The default page on a 300 dpi printer: (236, 118) .. (2126, 2953).
FrameRect DefaultFrame()
{
    return ReportFrameRect(DefaultPageSettings(), 300, 300);
}

TEST(ReportLayout, FrameAndFontFollowThePrinterResolution)
{
    EXPECT_EQ(DefaultFrame(), (FrameRect{236, 118, 2126, 2953}));
    EXPECT_EQ(ReportFontHeight(12, 300), 36);
    EXPECT_EQ(ReportFontHeight(-12, 600), -72);
    // 1.5 and 2.5: halves go to the even neighbour.
    EXPECT_EQ(ReportFontHeight(3, 50), 2);
    EXPECT_EQ(ReportFontHeight(10, 25), 2);
    EXPECT_EQ(ReportFontHeight(0, 300), 0);

    // A negative margin moves the frame off the printable area.
    PageSettings page = DefaultPageSettings();
    page.MarginLeft = R6(-1);
    page.MarginTop = R6(0);
    EXPECT_EQ(ReportFrameRect(page, 300, 150), (FrameRect{-118, 0, 1772, 1417}));

    // Sizes no 16-bit coordinate holds stop at its limit.
    page.FrameWidth = R6(1e6L);
    EXPECT_EQ(ReportFrameRect(page, 300, 300).Right, 32767);
}

TEST(ReportLayout, BandsAndTextLinesOfTheDefaultFrame)
{
    const FrameRect r = DefaultFrame();
    EXPECT_EQ(TitleBandBottom(r), 118 + 2835 / 12);
    EXPECT_EQ(MiddleLine(r), 1535);
    EXPECT_EQ(ReportTextLeft(r), 236 + 63);
    // H / 42 = 67.5: line 0 at 337.5 rounds to 338, line 2 at 472.5 to 472.
    EXPECT_EQ(ReportLineTop(r, 0), 118 + 338);
    EXPECT_EQ(ReportLineTop(r, 1), 118 + 405);
    EXPECT_EQ(ReportLineTop(r, 2), 118 + 472);
    EXPECT_EQ(ReportLineTop(r, 14), 118 + 1282);  // 1282.5
    // The block ends above the graph area.
    EXPECT_LT(ReportLineTop(r, 14), MiddleLine(r));
}

TEST(ReportLayout, APotentialAxisAcrossZeroDrawsAZeroLineTheMarksLineUpWith)
{
    const ReportFrameGeometry g = ComputeReportFrame(DefaultFrame(), Axis(0, 100), Axis(-1, 1));
    EXPECT_EQ(g.TickX, 11);
    EXPECT_EQ(g.TickY, 11);
    ASSERT_TRUE(g.PotentialZeroY);
    EXPECT_EQ(*g.PotentialZeroY, 2244);  // the middle of the graph area
    // 0 x 100 is not below zero: no time zero line.
    EXPECT_FALSE(g.TimeZeroX);
    // Marks at Right - k x W / 10, the tenth on Left.
    EXPECT_EQ(g.XBase, 2126);
    for (int k = 1; k <= 10; ++k)
        EXPECT_EQ(g.TickXs[std::size_t(k - 1)], 2126 - 189 * k);
    EXPECT_EQ(g.TickXs[9], 236);
    // One step of 141.75 beyond the bottom: 2244 + 6 x 141.75 = 3094.5.
    EXPECT_EQ(g.YBase, 3094);
    EXPECT_EQ(g.TickYs, (std::array<int, 10>{2952, 2810, 2669, 2527, 2385, 2244, 2102, 1960,
                                              1818, 1676}));
}

TEST(ReportLayout, ATimeAxisAcrossZeroDrawsAVerticalZeroLine)
{
    const ReportFrameGeometry g = ComputeReportFrame(DefaultFrame(), Axis(-50, 50), Axis(0, 1));
    ASSERT_TRUE(g.TimeZeroX);
    EXPECT_EQ(*g.TimeZeroX, 1181);
    EXPECT_EQ(g.XBase, 1181 + 6 * 189);
    EXPECT_EQ(g.TickXs[5], 1181);
    EXPECT_FALSE(g.PotentialZeroY);
    EXPECT_EQ(g.YBase, 2953);

    // A reversed axis crosses zero as well.
    const ReportFrameGeometry reversed =
        ComputeReportFrame(DefaultFrame(), Axis(100, -100), Axis(1, -1));
    EXPECT_EQ(reversed.TimeZeroX, 1181);
    EXPECT_EQ(reversed.PotentialZeroY, 2244);
}

TEST(ReportLayout, AFrameOfNoSizeStillGivesItsMarks)
{
    // A damaged configuration can hold a frame of no width or height; the
    // search for the mark base must end all the same.
    for (long double size : {0.0L, -5.0L}) {
        PageSettings page = DefaultPageSettings();
        page.FrameWidth = R6(size);
        page.FrameHeight = R6(size);
        const FrameRect r = ReportFrameRect(page, 300, 300);
        const ReportFrameGeometry g = ComputeReportFrame(r, Axis(-1, 1), Axis(-1, 1));
        EXPECT_EQ(g.XBase, r.Right);
        EXPECT_EQ(g.YBase, r.Bottom);
    }
}

TEST(ReportLayout, TheCurveMapsTheAxesOntoTheGraphArea)
{
    const ReportCurveMapping m =
        ComputeReportCurveMapping(DefaultFrame(), Axis(0, 100), Axis(-1, 1));
    EXPECT_EQ(m.X(0), 236);
    EXPECT_EQ(m.X(100), 2126);
    EXPECT_EQ(m.X(50), 1181);
    EXPECT_EQ(m.Y(-1), 2953);
    EXPECT_EQ(m.Y(1), 1535);  // 2953 - Round(1417.5)
    EXPECT_EQ(m.Y(0), 2244);
    // Far outside the axes the coordinates stay within 32 bits.
    EXPECT_EQ(m.X(1e30L), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(m.Y(-1e30L), std::numeric_limits<std::int32_t>::max());
}

class ReportLines : public ::testing::Test {
protected:
    ReportLines()
    {
        document.Header = DefaultHeader();
        document.Header.DateText.SetText("22.12.2024");
        document.Header.TimeText.SetText("13:53:07");
        document.Header.NameText.SetText("Cu in NaCl");
        document.Header.OperatorText.SetText("Jan");
        document.Header.NoteLines[0].SetText("first note");
        document.Header.NoteLines[5].SetText("last note");
        document.Header.Damping = 50;
        document.Header.Period = R6(0.5L);
    }
    ReportDocument document;
};

TEST_F(ReportLines, LabelsAreTenCharactersWideAndTheAxesShowAsTyped)
{
    document.Untitled = false;
    document.FileName = "abc.qrv";
    const std::pair<int, std::string> expected[] = {
        {0, "File:     abc.qrv"},
        {1, "Date:     22.12.2024"},
        {2, "Time:     13:53:07"},
        {3, "Name:     Cu in NaCl"},
        {4, "Operator: Jan"},
        {5, "first note"},
        {6, ""},
        {10, "last note"},
        {11, "Damping:  50 %"},
        {12, "Period:   0.5 s"},
        {13, "X Axis:   0 .. 100 s"},
        {14, "Y Axis:   -1 .. 1 V"},
        {15, ""},
        {-1, ""},
    };
    for (const auto& [i, text] : expected) {
        SCOPED_TRACE(i);
        EXPECT_EQ(BuildReportLine(i, document), text);
    }
}

TEST_F(ReportLines, FileLineNamesTheFileWithoutDirectoryOrNothingWhenUntitled)
{
    document.FileName = "abc.qrv";
    document.Untitled = true;
    EXPECT_EQ(BuildReportLine(0, document), "File:");
    document.Untitled = false;
    for (const char* path : {"abc.qrv", "C:\\DATA\\abc.qrv", "/home/lab/abc.qrv", "A:abc.qrv"}) {
        document.FileName = path;
        EXPECT_EQ(BuildReportLine(0, document), "File:     abc.qrv") << path;
    }
}

TEST_F(ReportLines, StoredTextsAreDecodedFromWindows1252AndTheFileNameIsTakenAsShown)
{
    document.Untitled = false;
    document.FileName = "Lösung.qrv";
    document.Header.NameText.SetText("L\xF6sung");
    document.Header.OperatorText.SetText("\x8Aimon Dvo\x9A\xE1k");
    document.Header.NoteLines[0].SetText("\x84quoted\x93 \x96 25 \xB0" "C, 5 \x80");
    document.Header.TimeMaxText.SetText("100 \xB5s");
    const std::pair<int, std::string> expected[] = {
        {0, "File:     Lösung.qrv"},
        {3, "Name:     Lösung"},
        {4, "Operator: Šimon Dvošák"},
        {5, "„quoted“ – 25 °C, 5 €"},
        {13, "X Axis:   0 .. 100 µs"},
    };
    for (const auto& [i, text] : expected) {
        SCOPED_TRACE(i);
        EXPECT_EQ(BuildReportLine(i, document), text);
    }
}

TEST_F(ReportLines, PeriodHasOneDecimalAndDampingIsWhole)
{
    document.Header.Period = R6(0.055L);
    document.Header.Damping = 0;
    EXPECT_EQ(BuildReportLine(12, document), "Period:   0.1 s");
    EXPECT_EQ(BuildReportLine(11, document), "Damping:  0 %");
    document.Header.Period = R6(100);
    document.Header.Damping = -3;  // only a damaged file holds one
    EXPECT_EQ(BuildReportLine(12, document), "Period:   100.0 s");
    EXPECT_EQ(BuildReportLine(11, document), "Damping:  -3 %");
}

TEST_F(ReportLines, TheLongestLineHasSeventyThreeCharacters)
{
    document.Header.OperatorText.SetText(std::string(80, 'x'));
    EXPECT_EQ(BuildReportLine(4, document).size(), 73u);
}

}  // namespace
