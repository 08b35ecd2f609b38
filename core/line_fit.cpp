#include "core/line_fit.h"

#include <cmath>
#include <utility>

namespace {

// The normal equations of p = a * t + b with their right-hand side, rows and
// columns counted from 0.
using Equations = long double[2][3];

// Gauss-Jordan elimination with partial pivoting; the slope a, or nothing
// for a zero pivot. The pivot's own entry is not divided: only the entries
// after it are used later.
std::optional<long double> SolveForSlope(Equations m)
{
    for (int c = 0; c < 2; ++c) {
        // The row with the largest magnitude in column c; on a tie the later one.
        int pivotRow = c;
        for (int r = c + 1; r < 2; ++r)
            if (std::fabs(m[r][c]) >= std::fabs(m[pivotRow][c]))
                pivotRow = r;
        const long double v = m[pivotRow][c];
        if (v == 0)
            return std::nullopt;
        for (int j = c; j < 3; ++j)
            std::swap(m[pivotRow][j], m[c][j]);
        for (int j = c + 1; j < 3; ++j)
            m[c][j] /= v;
        const int other = 1 - c;
        const long double factor = m[other][c];
        for (int j = c + 1; j < 3; ++j)
            m[other][j] -= factor * m[c][j];
    }
    return m[0][2];
}

}  // namespace

std::optional<LineFit> FitLine(std::span<const SamplePoint> samples)
{
    if (samples.empty())
        return std::nullopt;
    Equations m = {{0, 0, 0}, {0, 0, 0}};
    const long double firstTime = samples.front().Time.Value();
    bool timesDiffer = false;
    for (const SamplePoint& sample : samples) {
        const long double t = sample.Time.Value();
        const long double p = sample.Potential.Value();
        m[0][0] += t * t;
        m[0][1] += t;
        m[0][2] += p * t;
        m[1][0] += t;
        m[1][1] += 1;
        m[1][2] += p;
        timesDiffer = timesDiffer || t != firstTime;
    }
    // With all times equal the system is singular, but rounding in the sums
    // may leave a tiny nonzero pivot and a meaningless slope.
    if (!timesDiffer)
        return std::nullopt;

    const long double n = static_cast<long double>(samples.size());
    LineFit fit;
    fit.MeanPotential = m[1][2] / n;
    fit.MeanTime = m[0][1] / n;
    const std::optional<long double> slope = SolveForSlope(m);
    if (!slope)
        return std::nullopt;
    fit.Slope = *slope;
    return fit;
}
