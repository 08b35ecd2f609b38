/*
 * Carries the measuring parameters between the measurement header and the dialog's text entries.
 * FillParametersBuffer writes the header's texts and numbers into a buffer, and
 * ApplyParametersBuffer takes a confirmed buffer back, parsing each field before it touches the
 * header. The two Accept functions hold the limits for damping and period, so a refused entry
 * yields an empty optional and no change. MeasuringParameterLines formats the same header for the
 * report with the same text helpers.
 */
#include "description/measuring_parameters.h"

#include "acquisition/run_controller.h"
#include "units/fixed_point.h"
#include "acquisition/library_text.h"
#include "devices/modules.h"
#include "units/number_syntax.h"
#include "acquisition/run_timing.h"

namespace {

// The shortest period this dialog stores: entries from 0.05 s are accepted
// but raised to it.
long double ShortestParameterPeriod()
{
    return Real6::FromValue(0.055L)->Value();
}

// Parses one axis pair and, only when it parses, stores the texts.
bool ApplyAxisEntries(const ParameterEntry& minEntry, const ParameterEntry& maxEntry,
                      bool (*parse)(const AxisTexts&, AxisRange&), AxisText& minText, AxisText& maxText,
                      AxisRange& axis)
{
    const std::string minString = minEntry.Text();
    const std::string maxString = maxEntry.Text();
    if (!parse(AxisTexts::From(minString, maxString), axis))
        return false;
    // Both texts are stored together, after the pair has parsed, so the header does not end up
    // with one new limit beside an old one.
    minText.SetText(minString);
    maxText.SetText(maxString);
    return true;
}

}  // namespace

std::string DampingText(std::int16_t damping)
{
    return std::to_string(damping);
}

std::string PeriodText(Real6 period, int decimals)
{
    return FormatFixed(period.Value(), decimals);
}

ParametersBuffer FillParametersBuffer(const MeasurementHeader& header, const AxisRange& potentialAxis,
                                      ViroModule& viro, std::uint8_t converterInput)
{
    ParametersBuffer buffer;
    buffer[ENTRY_TIME_MIN].SetText(header.TimeMinText.Text());
    buffer[ENTRY_TIME_MAX].SetText(header.TimeMaxText.Text());
    buffer[ENTRY_POTENTIAL_MIN].SetText(header.PotentialMinText.Text());
    buffer[ENTRY_POTENTIAL_MAX].SetText(header.PotentialMaxText.Text());
    buffer[ENTRY_DAMPING].SetText(DampingText(header.Damping));
    buffer[ENTRY_PERIOD].SetText(PeriodText(header.Period, 2));
    const Real6 demand = ConverterRangeDemand(potentialAxis.MaxAbs);
    // The last two entries are for display; ApplyParametersBuffer does not read them back.
    buffer[ENTRY_VIRO_RANGE].SetText(ShownLibraryText(viro.ViroRangeNameFor(converterInput, demand)));
    buffer[ENTRY_VIRO_INPUT].SetText(ShownLibraryText(viro.ViroInputName(converterInput)));
    return buffer;
}

std::optional<std::int16_t> AcceptParameterDamping(std::string_view text)
{
    const std::optional<long double> value = ReadNumber(text);
    // The limits apply to the number as typed, before rounding: 100.4 is refused although it would
    // round to 100. What passes is 0 to 100 after rounding, so the cast to 16 bits cannot
    // overflow; 12.5 becomes 12 and 13.5 becomes 14.
    if (!value || *value < 0.0L || *value > 100.0L)
        return std::nullopt;
    return static_cast<std::int16_t>(RoundHalfEven(*value));
}

std::optional<Real6> AcceptParameterPeriod(std::string_view text)
{
    const std::optional<long double> value = ReadNumber(text);
    if (!value || *value < 0.05L || *value > 100.0L)
        return std::nullopt;
    // 0.052 is stored as 0.055, while 0.06 goes on unchanged to the line below.
    if (*value < 0.055L)
        return Real6::FromValue(ShortestParameterPeriod());
    return Real6::FromValue(*value);
}

bool ApplyParametersBuffer(const ParametersBuffer& buffer, const MeasuringParameterTargets& targets,
                           const std::function<void(ParameterField)>& refused)
{
    MeasurementHeader& header = targets.header;
    if (!ApplyAxisEntries(buffer[ENTRY_TIME_MIN], buffer[ENTRY_TIME_MAX], &ParseTimeRange, header.TimeMinText,
                          header.TimeMaxText, targets.timeAxis))
        refused(ParameterField::Time);
    if (!ApplyAxisEntries(buffer[ENTRY_POTENTIAL_MIN], buffer[ENTRY_POTENTIAL_MAX], &ParsePotentialRange,
                          header.PotentialMinText, header.PotentialMaxText, targets.potentialAxis))
        refused(ParameterField::Potential);

    if (const std::optional<std::int16_t> damping = AcceptParameterDamping(buffer[ENTRY_DAMPING].Text())) {
        header.Damping = *damping;
        // Must run before header.Period is assigned further down; with the period step moved up,
        // the window would be worked out from the new period.
        targets.averagingWindow = AveragingWindowFor(header.Damping, header.Period);
    } else {
        refused(ParameterField::Damping);
    }

    const std::optional<Real6> period = AcceptParameterPeriod(buffer[ENTRY_PERIOD].Text());
    // The result depends on the period alone: it is false here even if the axes and the damping
    // were applied, and true below even if they were refused.
    if (!period) {
        refused(ParameterField::Period);
        return false;
    }
    header.Period = *period;
    return true;
}

std::array<std::string, 4> MeasuringParameterLines(const MeasurementHeader& header)
{
    // The axis lines add no unit of their own; a unit shown there is part of the typed text.
    return {
        "Damping:  " + DampingText(header.Damping) + " %",
        "Period:   " + PeriodText(header.Period, 1) + " s",
        "X Axis:   " + header.TimeMinText.Text() + " .. " + header.TimeMaxText.Text(),
        "Y Axis:   " + header.PotentialMinText.Text() + " .. " + header.PotentialMaxText.Text(),
    };
}
