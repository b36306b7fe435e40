#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "chart/chart_color.h"
#include "chart/chart_geometry.h"
#include "chart/chart_peak_info.h"

class CChartCanvas;
class CChartSerie;

// The peak annotations of a chart: numbered markers and wavelength labels over arrows pointing
// at the peaks, FWHM bars at half height, and the peak table at the top right of the plot. All
// are drawn in one green. Pure drawing and text functions; the chart calls them from its
// pipeline. User-interface thread only.

constexpr ChartColor kPeakAnnotationColor = ChartRgb(0, 200, 0);

// Where the peak table stands inside the plot: this far below its top edge, and with its right
// edge this far inside the plot's right edge (the plot's border line must not cut into it).
constexpr int kPeakTableTopOffsetPx = 50;
constexpr int kPeakTableRightMarginPx = 6;

// The number n over a filled arrow whose tip lies 8 pixels above (x, y).
void DrawNumberedPeakMarker(CChartCanvas& canvas, int number, int x, int y);
// The wavelength with `decimals` decimals over an arrow, two pixels higher than a numbered marker.
void DrawPeakWaveLabel(CChartCanvas& canvas, double wavelength, int x, int y, int decimals = 2);
// A 2-pixel bar between the two points, with outward arrowheads when it is wider than 10 pixels.
void DrawFwhmBar(CChartCanvas& canvas, int x1, int y1, int x2, int y2);

// The records before the end of the list (the first record whose m_nPixel is 0).
std::size_t CountListedPeaks(std::span<const ChartPeakInfo> peaks);

// Whether the table is drawn: a listed peak, and FWHM or CWL shown.
bool IsPeakTableShown(std::span<const ChartPeakInfo> peaks, const ChartPeakDisplay& display);

// The texts of the peak table, with the column words of the current interface language: the unit
// line ("Unit: nm"), the column headings (ID, Peak, then FWHM and/or CWL), the rule under them
// (26 "=" for one value column, 28 for two) and one row of cells per listed peak.
struct PeakTableText {
    std::wstring unitLine;
    std::vector<std::wstring> headings;
    std::wstring rule;
    std::vector<std::vector<std::wstring>> rows;
};

// The table's texts; none when the table is not shown.
std::optional<PeakTableText> BuildPeakTableText(std::span<const ChartPeakInfo> peaks, const ChartPeakDisplay& display);

// One text of the laid-out table, with its top-left corner relative to the table's.
struct PeakTableCell {
    std::wstring text;
    ChartPoint topLeft;
};

struct PeakTableLayout {
    std::vector<PeakTableCell> cells;
    ChartSize size;
};

// Lays the table out with measured texts, one line per text line (the unit line, an empty line,
// the headings, the rule, the rows): the ID column at the left, the value columns right-aligned
// under their headings, the rule spanning the table and the unit line at its right. The columns
// share the width the rule needs. `measure` gives a text's extent in the table's font.
PeakTableLayout LayoutPeakTable(const PeakTableText& text,
                                const std::function<ChartSize(const std::wstring&)>& measure);

// Where a table of this size stands in the plot: at its top right (see the offsets above), never
// left of the plot.
ChartRect PeakTableRect(const ChartRect& plot, ChartSize tableSize);

// Draws the table in the canvas's current font at PeakTableRect, clipped to the plot.
void DrawPeakTable(CChartCanvas& canvas, const ChartRect& plot, std::span<const ChartPeakInfo> peaks,
                   const ChartPeakDisplay& display);

// The index of the serie's point nearest to x, found by X value so that it holds whatever the
// order of the arrays the peaks were searched in; none for a serie without points, for a NaN
// x or for an x outside the serie's X range.
std::optional<unsigned> FindPeakPoint(const CChartSerie& serie, double x);

// The annotations of the listed peaks on one serie, through its axes: a numbered marker (and a
// FWHM bar when FWHM is shown) when FWHM or CWL is shown, otherwise a wavelength label.
void DrawSeriePeakAnnotations(CChartCanvas& canvas, const CChartSerie& serie,
                              std::span<const ChartPeakInfo> peaks, const ChartPeakDisplay& display);
