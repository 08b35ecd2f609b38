#pragma once
// The measuring parameters of a measurement as texts: the eight entries of the
// PARAMETERS dialog, what its OK applies, and the parameter lines of the
// printed report. Nothing here knows a window.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "units/axis_range.h"
#include "core/measurement_header.h"
#include "core/real6.h"
#include "core/text_fields.h"

class ViroModule;

// One entry of the dialog: a zero-terminated text of at most 20 characters.
using ParameterEntry = CharField<21>;
inline constexpr std::size_t kParameterEntryCount = 8;
// Entry i belongs to control 101 + i.
inline constexpr int kFirstParameterControl = 101;
using ParametersBuffer = std::array<ParameterEntry, kParameterEntryCount>;

enum ParameterEntryIndex : std::size_t {
    ENTRY_TIME_MIN = 0,        // edit 101
    ENTRY_TIME_MAX = 1,        // edit 102
    ENTRY_POTENTIAL_MIN = 2,   // edit 103
    ENTRY_POTENTIAL_MAX = 3,   // edit 104
    ENTRY_DAMPING = 4,         // edit 105, percent
    ENTRY_PERIOD = 5,          // edit 106, seconds
    ENTRY_VIRO_RANGE = 6,      // static text 107
    ENTRY_VIRO_INPUT = 7,      // static text 108
};

// The damping as the dialog and the report write it: a plain decimal integer.
std::string DampingText(std::int16_t damping);
// The period in fixed point with `decimals` digits: 2 in the dialog
// ("0.50"), 1 on the report ("0.5").
std::string PeriodText(Real6 period, int decimals);

// The entries as the dialog opens: the header's four axis texts, its damping
// and its period, then the names of the converter range and input in use.
// The range is the one the converter would take for the potential axis's
// larger limit plus a fifth; both driver texts are cut to 20 characters.
ParametersBuffer FillParametersBuffer(const MeasurementHeader& header, const AxisRange& potentialAxis,
                                      ViroModule& viro, std::uint8_t converterInput);

// A damping entry: any number text from 0 to 100, rounded to the nearest
// whole percent (halves to the even neighbour); nothing when refused.
std::optional<std::int16_t> AcceptParameterDamping(std::string_view text);
// A period entry: any number text from 0.05 to 100 seconds; a period below
// 0.055 s is raised to 0.055 s. Nothing when refused.
std::optional<Real6> AcceptParameterPeriod(std::string_view text);

// The fields whose entries can be refused, in the order they are applied.
enum class ParameterField { Time, Potential, Damping, Period };

// What OK may change.
struct MeasuringParameterTargets {
    MeasurementHeader& header;
    AxisRange& timeAxis;
    AxisRange& potentialAxis;
    std::int32_t& averagingWindow;
};

// Applies the entries of a confirmed dialog field by field: the time axis,
// the potential axis, the damping (which also sets the averaging window, with
// the period in force before this call), then the period. A refused field
// keeps its old value and is reported through `refused` at once, before the
// next field is applied; the other fields are applied all the same. Returns
// true when a new period was taken, so a running timer can follow it.
bool ApplyParametersBuffer(const ParametersBuffer& buffer, const MeasuringParameterTargets& targets,
                           const std::function<void(ParameterField)>& refused);

// The measuring-parameter lines of the printed report, each label padded to
// 10 characters:
//   [0] "Damping:  50 %"
//   [1] "Period:   0.5 s"              (1 decimal)
//   [2] "X Axis:   0 .. 100 s"         (the time texts as typed)
//   [3] "Y Axis:   -1 .. 1 V"          (the potential texts as typed)
std::array<std::string, 4> MeasuringParameterLines(const MeasurementHeader& header);
