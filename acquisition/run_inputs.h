#pragma once
// What the run controller reads from the rest of the program: the working
// header's period and damping, the live settings it samples with and the
// parsed axes. Read afresh at every use, never kept.

#include "core/real6.h"
#include "units/axis_range.h"

#include <cstdint>

struct RunInputs {
    virtual ~RunInputs() = default;

    // The working header's measurement period (seconds) and damping (percent).
    virtual Real6 Period() const = 0;
    virtual std::int16_t Damping() const = 0;
    // The measured converter input and the option "Stop if max time".
    virtual std::uint8_t ConverterInput() const = 0;
    virtual bool StopAtMaxTime() const = 0;
    // The parsed axes: the status texts are formatted for them, the
    // converter range covers the potential axis and "Stop if max time" ends
    // the run at the end of the time axis.
    virtual const AxisRange& TimeAxis() const = 0;
    virtual const AxisRange& PotentialAxis() const = 0;
};
