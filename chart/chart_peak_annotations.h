#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>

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

// Offsets of the peak table inside the plot, in pixels from its right and top edges.
constexpr int kPeakTableWidthPx = 230;
constexpr int kPeakTableTopOffsetPx = 50;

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

// The text of the peak table (lines end with "\r\n"), with the column words of the current
// interface language; empty when the table is not shown.
std::wstring BuildPeakTableText(std::span<const ChartPeakInfo> peaks, const ChartPeakDisplay& display);

// The rectangle the table is written into.
ChartRect PeakTableRect(const ChartRect& plot);

// Draws the table in the canvas's current font, left-aligned from the top of PeakTableRect.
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
