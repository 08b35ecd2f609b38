#pragma once
// Axis ranges typed as a pair of texts with units ("0" and "100 s",
// "-1" and "500 mV"), their parsed form in base units, and the display of a
// value of an axis.
//
// Every time is held in seconds and every potential in volts; other units
// exist only in texts.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/real6.h"

// The texts of one axis as typed: two zero-terminated fields of 21 bytes.
struct AxisTexts {
    static constexpr std::size_t kMaxChars = 20;
    using Field = std::array<char, kMaxChars + 1>;

    Field MinText{};
    Field MaxText{};

    // Each text cut to 20 characters, as the entry fields hold them.
    static AxisTexts From(std::string_view minText, std::string_view maxText);

    // A field up to its terminator, at most 20 characters.
    std::string_view MinString() const { return FieldString(MinText); }
    std::string_view MaxString() const { return FieldString(MaxText); }
    static std::string_view FieldString(const Field& field);
};

// The parsed form of one AxisTexts. Only a successful parse writes it.
struct AxisRange {
    Real6 Min;               // base units
    Real6 Max;               // base units; never equal to Min
    Real6 MaxAbs;            // max(|Min|, |Max|)
    std::uint8_t Decimals = 0;  // 0..4 digits after the point in displayed values
    Real6 UnitFactor;        // base units in one display unit
    std::string UnitName;    // the display unit, at most 4 characters

    bool operator==(const AxisRange&) const = default;
};

// Loads the time (s, min, h, ms, us, ns, ps) or potential (V, mV, uV, kV)
// units into the active table and parses the texts against it.
bool ParseTimeRange(const AxisTexts& texts, AxisRange& range);
bool ParsePotentialRange(const AxisTexts& texts, AxisRange& range);

// Parses the texts against the active unit table. The minimum may be a bare
// number (then in the maximum's unit) or carry a unit; the maximum must carry
// one, which becomes the display unit. Spaces anywhere are ignored. Fails when
// a text is not a number with a unit of the table, a value cannot be stored as
// Real6, or the two ends are equal; a reversed range is accepted. On failure
// `range` is left as it was.
bool ParseAxisRange(AxisTexts texts, AxisRange& range);

// The number shown for a value of the axis: value / UnitFactor in fixed
// point with Decimals digits. Callers append " " and UnitName where the unit
// is shown.
std::string FormatAxisValue(long double value, const AxisRange& range);

// The two axis ranges of the main window are parsed from the header's four
// axis texts whenever the header is replaced (start-up, file open, method
// choice).
//
// The parse of the header's default texts: "0" .. "100 s" and "-1" .. "1 V".
// The ranges in force before the first header is parsed.
AxisRange DefaultTimeAxis();
AxisRange DefaultPotentialAxis();

struct HeaderAxesParse {
    bool TimeParsed = false;
    bool PotentialParsed = false;
};

// Parses each axis; an axis whose texts do not parse keeps its range.
HeaderAxesParse ParseHeaderAxes(const std::string& timeMinText, const std::string& timeMaxText,
                                const std::string& potentialMinText,
                                const std::string& potentialMaxText, AxisRange& timeAxis,
                                AxisRange& potentialAxis);
