/*
 * Turns page settings, axis ranges and a resolution into whole device coordinates, and builds the
 * text lines of the report, without drawing anything. ReportFrameRect comes first, as the other
 * placements are derived from its rectangle. ComputeReportFrame and ComputeReportCurveMapping must
 * keep using the same area, the full width and the lower half of the height, or the curve would no
 * longer agree with the zero lines and marks. Coordinates out of range are held at the limits of
 * their type instead of wrapping.
 */
#include "print/report_layout.h"

#include "description/measuring_parameters.h"
#include "core/rounding.h"
#include "core/windows1252.h"

#include <cmath>
#include <limits>

namespace {

std::int16_t To16(std::int32_t value)
{
    constexpr std::int32_t kMin = std::numeric_limits<std::int16_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int16_t>::max();
    // Clamping keeps an oversized frame on its own side: 40000 becomes 32767, where a bare cast
    // would wrap it to -25536.
    return static_cast<std::int16_t>(value < kMin ? kMin : (value > kMax ? kMax : value));
}

// An edge plus an offset, kept within 32 bits.
std::int32_t Offset(int edge, std::int64_t offset)
{
    // The sum is taken in 64 bits, as an edge plus a 32-bit offset can exceed 32 bits before it is
    // clamped.
    const std::int64_t v = std::int64_t(edge) + offset;
    if (v < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    if (v > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(v);
}

// The first of zero + k x step (k = 1, 2, ...) beyond `edge`: the base from
// which the ten marks are counted back. Without a positive step (a frame of
// no size) there is none, and the edge itself is the base.
int BaseBeyond(int zero, long double step, int edge)
{
    if (!(step > 0))
        return edge;
    // Each candidate is rounded from k x step, so rounding errors do not add up. With zero 40,
    // step 10 and edge 100, k = 6 gives 100, which is not beyond the edge, and k = 7 gives the
    // base 110.
    for (int k = 1;; ++k) {
        const std::int32_t v = RoundToInt32(zero + k * step);
        if (v > edge)
            return v;
    }
}

}  // namespace

long double PixelsPerCentimetre(int dotsPerInch)
{
    return Real6::Saturated(dotsPerInch / 2.54L).Value();
}

FrameRect ReportFrameRect(const PageSettings& page, int logPixelsX, int logPixelsY)
{
    const long double px = PixelsPerCentimetre(logPixelsX);
    const long double py = PixelsPerCentimetre(logPixelsY);
    const long double left = page.MarginLeft.Value();
    const long double top = page.MarginTop.Value();
    FrameRect r;
    r.Left = To16(RoundToInt32(left * px));
    // The far edge is rounded from the sum, not from a rounded width added to Left. At 300 dpi a
    // margin and width of 1.3 cm give Left 154 and Right 307; adding the rounded width would give
    // 308.
    r.Right = To16(RoundToInt32((left + page.FrameWidth.Value()) * px));
    r.Top = To16(RoundToInt32(top * py));
    r.Bottom = To16(RoundToInt32((top + page.FrameHeight.Value()) * py));
    return r;
}

std::int16_t ReportFontHeight(std::int16_t storedHeight, int logPixelsY)
{
    // dpi x height / 100 rather than dpi x 0.01 x height: 0.01 has no exact
    // binary form, which would tip exact halves off their even neighbour.
    return To16(RoundToInt32(static_cast<long double>(logPixelsY) * storedHeight / 100));
}

int TitleBandBottom(const FrameRect& r)
{
    return r.Top + r.Height() / 12;
}

int MiddleLine(const FrameRect& r)
{
    return (r.Top + r.Bottom) / 2;
}

int ReportTextLeft(const FrameRect& r)
{
    return r.Left + r.Width() / 30;
}

int ReportLineTop(const FrameRect& r, int i)
{
    return Offset(r.Top, RoundToInt32(r.Height() / 42.0L * (i + 5)));
}

ReportFrameGeometry ComputeReportFrame(const FrameRect& r, const AxisRange& timeAxis,
                                       const AxisRange& potentialAxis)
{
    const int w = r.Width();
    const int h = r.Height();
    const long double stepX = w / 10.0L;
    const long double stepY = h / 20.0L;

    ReportFrameGeometry g;
    g.TickX = w / 160;
    g.TickY = h / 240;
    g.MiddleY = MiddleLine(r);

    const long double pMin = potentialAxis.Min.Value();
    const long double pMax = potentialAxis.Max.Value();
    g.YBase = r.Bottom;
    // The test is strict, so an axis that starts or ends at 0 gets no separate zero line and its
    // marks count from the frame's edge. It also ensures that the span divided by below is not 0.
    if (pMin * pMax < 0) {
        // pMin is negative here, which moves the line up from the bottom. With Bottom 1000, height
        // 800 and an axis from -100 to 300, y0 is 900; steps of 40 give the base 1020, so the
        // marks run 980, 940, 900 and on up to 620.
        const int y0 = Offset(r.Bottom, RoundToInt32(pMin * 0.5L * h / (pMax - pMin)));
        g.PotentialZeroY = y0;
        g.YBase = BaseBeyond(y0, stepY, r.Bottom);
    }

    const long double tMin = timeAxis.Min.Value();
    const long double tMax = timeAxis.Max.Value();
    g.XBase = r.Right;
    if (tMin * tMax < 0) {
        // Widened before the sign is turned, because the lowest 32-bit value has no positive
        // counterpart in 32 bits.
        const int x0 = Offset(r.Left, -std::int64_t(RoundToInt32(tMin * w / (tMax - tMin))));
        g.TimeZeroX = x0;
        g.XBase = BaseBeyond(x0, stepX, r.Right);
    }

    for (int k = 1; k <= kReportTickCount; ++k) {
        g.TickXs[k - 1] = Offset(g.XBase, -std::int64_t(RoundToInt32(k * stepX)));
        g.TickYs[k - 1] = Offset(g.YBase, -std::int64_t(RoundToInt32(k * stepY)));
    }
    return g;
}

std::int32_t ReportCurveMapping::X(long double time) const
{
    return Offset(Left, RoundToInt32(XScale * (time - TimeMin)));
}

std::int32_t ReportCurveMapping::Y(long double potential) const
{
    return Offset(Bottom, -std::int64_t(RoundToInt32(YScale * (potential - PotentialMin))));
}

ReportCurveMapping ComputeReportCurveMapping(const FrameRect& r, const AxisRange& timeAxis,
                                             const AxisRange& potentialAxis)
{
    ReportCurveMapping m;
    m.Left = r.Left;
    m.Bottom = r.Bottom;
    m.TimeMin = timeAxis.Min.Value();
    m.PotentialMin = potentialAxis.Min.Value();
    // Both scales divide by the axis span, so Max must differ from Min on each axis.
    m.XScale = r.Width() / (timeAxis.Max.Value() - m.TimeMin);
    m.YScale = r.Height() * 0.5L / (potentialAxis.Max.Value() - m.PotentialMin);
    return m;
}

namespace {

// The name and extension of a path, without its directory.
std::string FileNamePart(const std::string& path)
{
    // The colon counts as a separator too, so "C:run.dat" gives "run.dat"; a path that ends in a
    // separator gives an empty name.
    const std::size_t slash = path.find_last_of("/\\:");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Report lines 1..14, in the stored form of the header's texts.
std::string StoredReportLine(int i, const MeasurementHeader& h)
{
    switch (i) {
    case 1: return "Date:     " + h.DateText.Text();
    case 2: return "Time:     " + h.TimeText.Text();
    case 3: return "Name:     " + h.NameText.Text();
    case 4: return "Operator: " + h.OperatorText.Text();
    case 5: case 6: case 7: case 8: case 9: case 10:
        return h.NoteLines[std::size_t(i - 5)].Text();
    case 11: case 12: case 13: case 14:
        // Damping, period and the two axes as typed.
        return MeasuringParameterLines(h)[std::size_t(i - 11)];
    default: return {};
    }
}

}  // namespace

std::string BuildReportLine(int i, const ReportDocument& document)
{
    // The file name is already UTF-8, so this line returns before the Windows-1252 decoding, which
    // would garble its non-ASCII characters.
    if (i == 0)
        return document.Untitled ? std::string("File:")
                                 : "File:     " + FileNamePart(document.FileName);
    return Windows1252ToUtf8(StoredReportLine(i, document.Header));
}
