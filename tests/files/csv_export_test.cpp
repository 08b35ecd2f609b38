// The CSV export: its comment lines, the stored texts in UTF-8, and numbers
// that read back to the stored values exactly.

#include "files/csv_export.h"
#include "testsupport/real6_literals.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>

namespace {

// Header texts are stored in Windows-1252 and leave as UTF-8, so in the name the single byte E9
// becomes C3 A9 and 80 becomes E2 82 AC.
TEST(CsvExport, WritesTheDescriptionAsCommentsThenOneRowPerSample)
{
    MeasurementHeader header = DefaultHeader();
    header.DateText.SetText("24.12.2026");
    header.TimeText.SetText("10:15:00");
    header.NameText.SetText("Caf\xE9 \x80");  // é and € in Windows-1252
    header.OperatorText.SetText("A. N. Other");
    // NoteLines counts from 0 but the export numbers notes from 1, so index 1 comes out as note2.
    // A raw line break here would end the comment line early and leave text without its leading #,
    // so \r, \n and \t each become one space.
    header.NoteLines[1].SetText("line\rwith\nbreaks\tand tab");
    header.Damping = 75;
    header.Period = R6(0.25L);
    header.PotentialMinText.SetText("-500");
    header.PotentialMaxText.SetText("500 mV");
    SampleSeries series;
    series.Append({R6(0.5L), R6(-0.125L)});
    series.Append({R6(2.0L), R6(0.0L)});

    // The test sets no time axis texts, so 0 and 100 s are DefaultHeader's own. An empty note
    // keeps its line, including the space after the colon.
    EXPECT_EQ(ExportCsvContent(header, series, "run1.qrv"),
              "# file: run1.qrv\n"
              "# date: 24.12.2026\n"
              "# time: 10:15:00\n"
              "# name: Caf\xC3\xA9 \xE2\x82\xAC\n"
              "# operator: A. N. Other\n"
              "# note1: \n"
              "# note2: line with breaks and tab\n"
              "# note3: \n"
              "# note4: \n"
              "# note5: \n"
              "# note6: \n"
              "# period_s: 0.25\n"
              "# damping_percent: 75\n"
              "# time_axis_min: 0\n"
              "# time_axis_max: 100 s\n"
              "# potential_axis_min: -500\n"
              "# potential_axis_max: 500 mV\n"
              "time_s,potential_V\n"
              "0.5,-0.125\n"
              "2,0\n");
}

// Unlike the header texts, the file name is taken as UTF-8 already. E9 would need continuation
// bytes after it and "s" is not one, so it alone turns into EF BF BD, while the valid pair C3 A9
// passes unchanged.
TEST(CsvExport, AFileNameThatIsNotUtf8IsWrittenWithReplacementCharacters)
{
    const std::string csv = ExportCsvContent(DefaultHeader(), SampleSeries{}, "r\xE9sum\xC3\xA9.qrv");
    EXPECT_EQ(csv.substr(0, csv.find('\n')), "# file: r\xEF\xBF\xBDsum\xC3\xA9.qrv");
}

// Every stored value comes back exactly from its text, which is no longer
// than it must be.
TEST(CsvExport, NumbersReadBackToTheStoredValues)
{
    const long double values[] = {0.01L, 0.03L, 1.0L / 3, -0.4L, 1e-30L, 2.9387358770557188e-39L,
                                  -1.7e38L, 12345.678901L, 65.43L};
    SampleSeries series;
    for (long double v : values)
        series.Append({R6(v), R6(-v / 7)});
    const std::string csv = ExportCsvContent(DefaultHeader(), series, "x.qrv");
    std::size_t at = csv.find("time_s,potential_V\n");
    ASSERT_NE(at, std::string::npos);
    // sizeof counts the literal's terminating zero, hence the - 1: 20 - 1 = 19 characters to the
    // first row.
    at += sizeof("time_s,potential_V\n") - 1;
    for (const SamplePoint& point : series) {
        const std::size_t end = csv.find('\n', at);
        ASSERT_NE(end, std::string::npos);
        const std::string row = csv.substr(at, end - at);
        at = end + 1;
        const std::size_t comma = row.find(',');
        ASSERT_NE(comma, std::string::npos) << row;
        double time = 0, potential = 0;
        ASSERT_EQ(std::from_chars(row.data(), row.data() + comma, time).ec, std::errc()) << row;
        ASSERT_EQ(std::from_chars(row.data() + comma + 1, row.data() + row.size(), potential).ec, std::errc())
            << row;
        // The comparison has no tolerance, so a single digit too few in the text fails here.
        EXPECT_EQ(static_cast<long double>(time), point.Time.Value()) << row;
        EXPECT_EQ(static_cast<long double>(potential), point.Potential.Value()) << row;
        EXPECT_EQ(row.find_first_not_of("0123456789.,-e+"), std::string::npos) << row;
    }
    // The last row's line break must also be the end of the text, so no extra rows follow the
    // samples.
    EXPECT_EQ(at, csv.size());
}

// The shorter of plain and exponent notation is expected: 100 stays plain, 1e-30 does not. The sum
// 0.1 + 0.2 is a different double from 0.3 and needs all 17 digits to read back as itself.
TEST(CsvExport, ShortestDecimalIsTheShortestTextOfTheDouble)
{
    EXPECT_EQ(ShortestDecimal(0.5), "0.5");
    EXPECT_EQ(ShortestDecimal(100.0), "100");
    EXPECT_EQ(ShortestDecimal(-0.1), "-0.1");
    EXPECT_EQ(ShortestDecimal(1e-30), "1e-30");
    EXPECT_EQ(ShortestDecimal(0.1 + 0.2), "0.30000000000000004");
}

}  // namespace
