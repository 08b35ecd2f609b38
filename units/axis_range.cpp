#include "units/axis_range.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "units/fixed_point.h"
#include "units/number_syntax.h"
#include "units/unit_table.h"

namespace {

std::string WithoutSpaces(std::string_view text)
{
    std::string out;
    for (char c : text)
        if (c != ' ')
            out += c;
    return out;
}

// Finds the unit of a text: rows from the last to the first, the first row
// whose name occurs anywhere in the text wins, and that one occurrence is
// deleted. The order makes "ms" win over "s" and "mV" over "V".
std::optional<std::size_t> TakeUnit(std::string& text, const ActiveUnitTable& table)
{
    for (std::size_t row = table.Count; row-- > 0;) {
        const std::string& name = table.Rows[row].Name;
        const std::size_t at = text.find(name);
        if (at != std::string::npos) {
            text.erase(at, name.size());
            return row;
        }
    }
    return std::nullopt;
}

// Digits after the point, from the larger magnitude as typed.
std::uint8_t DecimalsFor(long double a)
{
    if (a < 1.0L)
        return 4;
    if (a < 10.0L)
        return 3;
    if (a < 100.0L)
        return 2;
    if (a < 1000.0L)
        return 1;
    return 0;
}

}  // namespace

std::string_view AxisTexts::FieldString(const Field& field)
{
    const std::string_view all(field.data(), kMaxChars);
    return all.substr(0, all.find('\0'));
}

AxisTexts AxisTexts::From(std::string_view minText, std::string_view maxText)
{
    AxisTexts texts;
    minText = minText.substr(0, kMaxChars);
    maxText = maxText.substr(0, kMaxChars);
    std::copy(minText.begin(), minText.end(), texts.MinText.begin());
    std::copy(maxText.begin(), maxText.end(), texts.MaxText.begin());
    return texts;
}

bool ParseTimeRange(const AxisTexts& texts, AxisRange& range)
{
    LoadActiveUnitTable(TimeUnitTable());
    return ParseAxisRange(texts, range);
}

bool ParsePotentialRange(const AxisTexts& texts, AxisRange& range)
{
    LoadActiveUnitTable(PotentialUnitTable());
    return ParseAxisRange(texts, range);
}

bool ParseAxisRange(AxisTexts texts, AxisRange& range)
{
    const ActiveUnitTable& table = ActiveUnits();

    // The minimum: a bare number, else a number with a unit of its own.
    std::string minText = WithoutSpaces(texts.MinString());
    std::optional<std::size_t> minUnit;
    std::optional<long double> typedMin = ReadNumber(minText);
    if (!typedMin) {
        minUnit = TakeUnit(minText, table);
        if (!minUnit)
            return false;
        typedMin = ReadNumber(minText);
        if (!typedMin)
            return false;
    }

    // The maximum always carries the display unit.
    std::string maxText = WithoutSpaces(texts.MaxString());
    const std::optional<std::size_t> maxUnit = TakeUnit(maxText, table);
    if (!maxUnit)
        return false;
    const std::optional<long double> typedMax = ReadNumber(maxText);
    if (!typedMax)
        return false;

    // Both ends as Real6 in the units they were typed in.
    const std::optional<long double> m = RoundToReal6(*typedMin);
    const std::optional<long double> M = RoundToReal6(*typedMax);
    if (!m || !M)
        return false;

    const std::uint8_t decimals = DecimalsFor(std::max(std::fabs(*m), std::fabs(*M)));

    const UnitEntry& display = table.Rows[*maxUnit];
    const Real6& minFactor = minUnit ? table.Rows[*minUnit].Factor : display.Factor;
    const std::optional<Real6> min = Real6::FromValue(*m * minFactor.Value());
    const std::optional<Real6> max = Real6::FromValue(*M * display.Factor.Value());
    if (!min || !max)
        return false;
    if (*min == *max)
        return false;

    const long double maxAbs = std::max(std::fabs(min->Value()), std::fabs(max->Value()));
    range.Min = *min;
    range.Max = *max;
    range.MaxAbs = *Real6::FromValue(maxAbs);  // one of the two, so storable
    range.Decimals = decimals;
    range.UnitFactor = display.Factor;
    range.UnitName = display.Name;
    return true;
}

std::string FormatAxisValue(long double value, const AxisRange& range)
{
    return FormatFixed(value / range.UnitFactor.Value(), range.Decimals);
}

AxisRange DefaultTimeAxis()
{
    AxisRange range;
    ParseTimeRange(AxisTexts::From("0", "100 s"), range);
    return range;
}

AxisRange DefaultPotentialAxis()
{
    AxisRange range;
    ParsePotentialRange(AxisTexts::From("-1", "1 V"), range);
    return range;
}

HeaderAxesParse ParseHeaderAxes(const std::string& timeMinText, const std::string& timeMaxText,
                                const std::string& potentialMinText,
                                const std::string& potentialMaxText, AxisRange& timeAxis,
                                AxisRange& potentialAxis)
{
    HeaderAxesParse result;
    result.TimeParsed = ParseTimeRange(AxisTexts::From(timeMinText, timeMaxText), timeAxis);
    result.PotentialParsed =
        ParsePotentialRange(AxisTexts::From(potentialMinText, potentialMaxText), potentialAxis);
    return result;
}
