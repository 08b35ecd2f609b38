/*
 * Builds the CSV text in memory: comment lines from the header, one line of column names, then a
 * line per sample in series order. Stored header texts are converted from Windows-1252, while the
 * file name is checked as UTF-8 and repaired, so both can share one output. Comment values pass
 * through a filter that keeps them on one line. Nothing here touches the disk; the caller writes
 * the returned string.
 */
#include "files/csv_export.h"

#include "core/windows1252.h"

#include <array>
#include <charconv>
#include <cstdint>

namespace {

// Control characters become spaces: a comment is one line.
std::string OneLine(std::string text)
{
    // Runs after the conversion to UTF-8, so bytes from 0x80 up belong to longer sequences and
    // must stay. Without the unsigned cast, 0xC3 would be negative where char is signed and would
    // count as below 0x20.
    for (char& c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            c = ' ';
    }
    return text;
}

// The length of the UTF-8 sequence starting at `at`, or 0 when it is not one.
std::size_t Utf8SequenceLength(const std::string& text, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    std::uint32_t code = 0;
    if (lead < 0x80)
        return 1;
    // C0 and C1 are left out because they could only start an overlong form. For C3 A9 the lead
    // gives 3, and 3 << 6 | 0x29 makes 0xE9.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
    } else {
        return 0;
    }
    if (at + length > text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    // The lead byte alone does not rule these out: E0 80 80 decodes to 0 in three bytes, and F4 90
    // 80 80 to 0x110000, past the last code point.
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    if (overlong || surrogate || code > 0x10FFFF)
        return 0;
    return length;
}

std::string ValidUtf8(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8SequenceLength(text, i);
        if (length == 0) {
            out += "\xEF\xBF\xBD";
            // Only one byte is skipped, so a valid character right after a bad byte is still
            // found.
            ++i;
        } else {
            out.append(text, i, length);
            i += length;
        }
    }
    return out;
}

}  // namespace

std::string ShortestDecimal(double value)
{
    std::array<char, 32> buffer{};
    // The shortest form of a double takes at most 24 characters, so the buffer has room to spare.
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return error == std::errc() ? std::string(buffer.data(), end) : std::string();
}

std::string ExportCsvContent(const MeasurementHeader& header, const SampleSeries& series,
                             const std::string& fileName)
{
    std::string out;
    out.reserve(1000 + series.Count() * 44);
    const auto comment = [&out](const std::string& key, const std::string& value) {
        out += "# " + key + ": " + OneLine(value) + "\n";
    };
    const auto stored = [](const std::string& bytes) { return Windows1252ToUtf8(bytes); };
    // The name comes from the file system, not from the header, so it must not go through the
    // Windows-1252 conversion.
    comment("file", ValidUtf8(fileName));
    comment("date", stored(header.DateText.Text()));
    comment("time", stored(header.TimeText.Text()));
    comment("name", stored(header.NameText.Text()));
    comment("operator", stored(header.OperatorText.Text()));
    for (std::size_t i = 0; i < header.NoteLines.size(); ++i)
        comment("note" + std::to_string(i + 1), stored(header.NoteLines[i].Text()));
    comment("period_s", ShortestDecimal(static_cast<double>(header.Period.Value())));
    comment("damping_percent", std::to_string(header.Damping));
    comment("time_axis_min", stored(header.TimeMinText.Text()));
    comment("time_axis_max", stored(header.TimeMaxText.Text()));
    comment("potential_axis_min", stored(header.PotentialMinText.Text()));
    comment("potential_axis_max", stored(header.PotentialMaxText.Text()));
    out += "time_s,potential_V\n";
    for (const SamplePoint& point : series) {
        out += ShortestDecimal(static_cast<double>(point.Time.Value()));
        out += ',';
        out += ShortestDecimal(static_cast<double>(point.Potential.Value()));
        out += '\n';
    }
    return out;
}
