#pragma once
// The value the converter range must cover for a potential axis: the axis's
// larger absolute limit with a 20 % margin.

#include "core/real6.h"

// maxAbs x 1.2, computed in long double and stored as Real6. A product too
// large for a Real6 (an axis near the largest storable value) gives the
// largest Real6, so the widest range is asked for instead of nothing.
Real6 ConverterRangeDemand(Real6 maxAbs);
