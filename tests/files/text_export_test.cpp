// The text export's lines, fields and padding.

#include "units/axis_range.h"
#include "files/text_export.h"
#include "testsupport/real6_literals.h"

#include <gtest/gtest.h>

namespace {

// Splits at CR LF only; a final CR LF adds no empty line. Text after the last one is marked, so
// "a\r\nb" gives "a" and "<no line end>b" and cannot match an expected line by accident.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t end = text.find("\r\n", from);
        if (end == std::string::npos) {
            lines.push_back("<no line end>" + text.substr(from));
            break;
        }
        lines.push_back(text.substr(from, end - from));
        from = end + 2;
    }
    return lines;
}

// Builds an axis from texts as an operator would type them, unit included. A text that does not
// parse is recorded as a failure, and the test goes on.
AxisRange Axis(bool time, const char* min, const char* max)
{
    AxisRange range;
    const AxisTexts texts = AxisTexts::From(min, max);
    EXPECT_TRUE(time ? ParseTimeRange(texts, range) : ParsePotentialRange(texts, range));
    return range;
}

TEST(TextExport, AnEmptySeriesGivesTheSixteenHeaderLines)
{
    MeasurementHeader header = DefaultHeader();
    const std::string text =
        ExportTextContent(header, SampleSeries{}, DefaultTimeAxis(), DefaultPotentialAxis());
    EXPECT_EQ(Lines(text), (std::vector<std::string>{
                               "Quorvane", "Date: ", "Time: ", "Name: ", "Operator: ", "", "", "",
                               "", "", "", "Damping:  50", "Period:   0.0", "", "Time\tPotential",
                               "[s]\t[V]"}));
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
}

TEST(TextExport, DescriptionAndPeriodLines)
{
    MeasurementHeader header = DefaultHeader();
    header.DateText.SetText("2026.12.22");
    header.OperatorText.SetText("J. Novak");
    // The third note lands in lines[7], so the notes start at lines[5], right after the operator.
    header.NoteLines[2].SetText("pH 7 buffer");
    // One decimal is printed, and 0.05 comes out as 0.1, not 0.0.
    header.Period = R6(0.05L);
    header.Damping = 0;
    const auto lines = Lines(ExportTextContent(header, SampleSeries{}, DefaultTimeAxis(),
                                               DefaultPotentialAxis()));
    EXPECT_EQ(lines[1], "Date: 2026.12.22");
    EXPECT_EQ(lines[4], "Operator: J. Novak");
    EXPECT_EQ(lines[7], "pH 7 buffer");
    EXPECT_EQ(lines[11], "Damping:  0");
    EXPECT_EQ(lines[12], "Period:   0.1");
    // The value is not right-aligned: 100.0 follows the same three spaces as 0.1.
    header.Period = R6(100.0L);
    EXPECT_EQ(Lines(ExportTextContent(header, SampleSeries{}, DefaultTimeAxis(),
                                      DefaultPotentialAxis()))[12],
              "Period:   100.0");
}

TEST(TextExport, SampleFieldsArePaddedToSevenAndNine)
{
    const AxisRange time = Axis(true, "0", "100.0 s");       // seconds, 1 decimal
    const AxisRange potential = Axis(false, "-500.0", "500.0 mV");  // millivolts, 1 decimal
    ASSERT_EQ(time.Decimals, 1);
    ASSERT_EQ(potential.Decimals, 1);
    SampleSeries series;
    series.Append({R6(2.5L), R6(0.1234L)});
    series.Append({R6(12345.6L), R6(-0.25L)});
    series.Append({R6(123456.7L), R6(12.0L)});
    const auto lines = Lines(ExportTextContent(DefaultHeader(), series, time, potential));
    // Sixteen header lines and three samples, so the first sample is lines[16].
    ASSERT_EQ(lines.size(), 19u);
    EXPECT_EQ(lines[15], "[s]\t[mV]");
    EXPECT_EQ(lines[16], "    2.5\t    123.4");
    EXPECT_EQ(lines[17], "12345.6\t   -250.0");
    EXPECT_EQ(lines[18], "123456.7\t  12000.0");
}

}  // namespace
