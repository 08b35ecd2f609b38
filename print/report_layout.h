#pragma once
// Where everything of the printed report lies, in device units of the
// printer (origin at the top left of the printable area, y downwards), and
// the fifteen text lines of its description block. Pure computations, so
// the layout is tested without a printer.
//
// Inside the frame (W and H its width and height, "div" truncating):
//   title band    Top .. Top + H div 12
//   text lines    tops at Top + Round(H / 42 x (i + 5)), i = 0..14,
//                 starting at Left + W div 30
//   graph area    Left..Right, (Top + Bottom) div 2 .. Bottom; the time axis
//                 spans the full width, the potential axis the lower half.
// Round is to the nearest whole number, halves to the even neighbour.

#include "units/axis_range.h"
#include "core/measurement_header.h"
#include "core/page_settings.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

inline constexpr char kReportTitle[] = "Quorvane";
inline constexpr int kReportLineCount = 15;
inline constexpr int kReportTickCount = 10;

struct FrameRect {
    std::int16_t Left = 0;
    std::int16_t Top = 0;
    std::int16_t Right = 0;
    std::int16_t Bottom = 0;

    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool operator==(const FrameRect&) const = default;
};

// Pixels per centimetre at `dotsPerInch`, as stored (Real6).
long double PixelsPerCentimetre(int dotsPerInch);

// The frame of the page settings at the printer's resolution; coordinates
// beyond 16 bits are held at the 16-bit limits.
FrameRect ReportFrameRect(const PageSettings& page, int logPixelsX, int logPixelsY);

// The print font's height on the printer: Round(LOGPIXELSY x 0.01 x height).
std::int16_t ReportFontHeight(std::int16_t storedHeight, int logPixelsY);

int TitleBandBottom(const FrameRect& r);
int MiddleLine(const FrameRect& r);
int ReportTextLeft(const FrameRect& r);
// Top of text line i, 0..14.
int ReportLineTop(const FrameRect& r, int i);

// The lines of the graph area: zero lines where an axis crosses zero and the
// ten tick marks along each side, counted back from a base that lies one
// partition beyond the far edge so that the marks line up with the zero
// lines.
struct ReportFrameGeometry {
    int TickX = 0;  // length of the marks on the left and right edges
    int TickY = 0;  // length of the marks on the top and bottom of the graph area
    int MiddleY = 0;
    std::optional<int> PotentialZeroY;  // y0
    std::optional<int> TimeZeroX;       // x0
    int XBase = 0;
    int YBase = 0;
    std::array<int, kReportTickCount> TickXs{};  // xk, k = 1..10
    std::array<int, kReportTickCount> TickYs{};  // yk, k = 1..10
};

ReportFrameGeometry ComputeReportFrame(const FrameRect& r, const AxisRange& timeAxis,
                                       const AxisRange& potentialAxis);

// Time and potential to device units of the graph area.
struct ReportCurveMapping {
    int Left = 0;
    int Bottom = 0;
    long double TimeMin = 0;
    long double PotentialMin = 0;
    long double XScale = 0;  // W / time span
    long double YScale = 0;  // H x 0.5 / potential span

    std::int32_t X(long double time) const;
    std::int32_t Y(long double potential) const;
};

ReportCurveMapping ComputeReportCurveMapping(const FrameRect& r, const AxisRange& timeAxis,
                                             const AxisRange& potentialAxis);

// What the text block describes.
struct ReportDocument {
    MeasurementHeader Header;
    bool Untitled = true;
    std::string FileName;  // as shown on screen: UTF-8, decoded from the file system's encoding
};

// Report line i (0..14): file, date, time, name, operator, the six note
// lines, damping, period and the two axes as typed; empty for any other i.
// The lines are UTF-8: the stored texts decoded from Windows-1252, the file
// name as given.
std::string BuildReportLine(int i, const ReportDocument& document);
