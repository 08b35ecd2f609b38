#pragma once
// The CSV export, for spreadsheets, Python and R at full precision:
//
//   # file: run1.qrv
//   # date: ...            (then time, name, operator, note1 .. note6)
//   # period_s: 0.0099999999999909051
//   # damping_percent: 50
//   # time_axis_min: 0     (then time_axis_max, potential_axis_min, potential_axis_max)
//   time_s,potential_V
//   0.5,-0.125
//
// UTF-8 throughout: the stored texts are Windows-1252 and are converted; a
// control character in them (a line end in a text from elsewhere) is written
// as a space, so that each comment stays one line. Numbers are in seconds and
// volts, each the shortest decimal text that reads back to the same double
// (the stored 6-byte real converts to a double exactly), with "." as the
// decimal point. Every line ends with "\n".

#include "core/measurement_header.h"
#include "core/sample_series.h"

#include <string>

// `fileName` is the data file's name as the file system holds it; bytes that
// are not UTF-8 are written as U+FFFD.
std::string ExportCsvContent(const MeasurementHeader& header, const SampleSeries& series,
                             const std::string& fileName);

// The shortest decimal text that reads back to `value` (std::to_chars).
std::string ShortestDecimal(double value);

// The bytes that must be free before the CSV is written.
inline std::size_t CsvSpaceNeeded(const SampleSeries& series)
{
    return series.Count() * 48 + 2000;
}
