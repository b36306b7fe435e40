/*
 * Draws the peak annotations of a serie and the peak table. DrawSeriePeakAnnotations walks the
 * listed peaks (those before the first record whose m_nPixel is 0) and snaps each one to the
 * serie's nearest point with FindPeakPoint. At that point it draws either a numbered marker, with
 * a FWHM bar when FWHM is shown, or a wavelength label, both through the shared labelled-arrow
 * helper. DrawPeakTable chains three steps: BuildPeakTableText picks the columns from the display
 * flags, LayoutPeakTable measures every text and places it relative to the table's corner, and
 * PeakTableRect anchors that size at the plot's top right before the cells are drawn clipped to
 * the plot.
 */
#include "chart/chart_peak_annotations.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "chart/chart_axis.h"
#include "chart/chart_canvas.h"
#include "chart/chart_serie_base.h"
#include "platform/base/string_table.h"
#include "platform/base/wformat.h"
#include "res/string_ids.h"

namespace {

constexpr int kFwhmBarWidthPx = 2;
// Arrowheads are drawn only on bars wider than this.
constexpr int kFwhmArrowMinWidthPx = 10;
// The label's bottom stands this many line heights above the arrow's tail.
constexpr double kLabelLift = 1.4;

// Each field is an offset subtracted from the peak's y, so a larger value lies higher on screen;
// keeping tailTopPx > headBasePx > tipPx puts the shaft above the head.
struct ArrowGeometry {
    int tailTopPx;  // distance of the arrow's tail end above the peak
    int headBasePx; // distance of the head's base above the peak
    int tipPx;      // distance of the tip above the peak
};

constexpr ArrowGeometry kNumberArrow{20, 15, 8};
// The wavelength label's arrow sits two pixels higher.
constexpr ArrowGeometry kWaveArrow{22, 17, 10};

// A text centred over a filled arrow that points down at (x, y).
void DrawLabelledArrow(CChartCanvas& canvas, const std::wstring& text, int x, int y, const ArrowGeometry& arrow)
{
    CChartCanvasStateGuard guard(canvas);
    canvas.SetTextColor(kPeakAnnotationColor);
    canvas.SetPen(ChartPen{kPeakAnnotationColor, 1, ChartPenStyle::Solid});
    canvas.SetBrush(ChartBrush{kPeakAnnotationColor, ChartBrushStyle::Solid});
    const ChartSize extent = canvas.GetTextExtent(text);
    // With y = 100, the number arrow (tail 20) and a 16-pixel line, the text's top is at int(80 -
    // 22.4) = 57.
    const int textTop = static_cast<int>((y - arrow.tailTopPx) - kLabelLift * extent.cy);
    canvas.DrawText(text, ChartPoint{x - extent.cx / 2, textTop});
    // The outline goes from the head's left base to the tip and on to the right base, then up the
    // right side of a 3-pixel shaft (x - 1 .. x + 1), across its top and back down, so the head is
    // 10 pixels wide.
    const std::array<ChartPoint, 7> polygon{
        ChartPoint{x - 5, y - arrow.headBasePx}, ChartPoint{x, y - arrow.tipPx},
        ChartPoint{x + 5, y - arrow.headBasePx}, ChartPoint{x + 1, y - arrow.headBasePx},
        ChartPoint{x + 1, y - arrow.tailTopPx},  ChartPoint{x - 1, y - arrow.tailTopPx},
        ChartPoint{x - 1, y - arrow.headBasePx},
    };
    canvas.DrawPolygon(polygon);
}

bool IsMarkerShown(const ChartPeakDisplay& display)
{
    // The peak values flag alone gives wavelength labels, not numbered markers.
    return display.m_bShowFWHM || display.m_bShowCWL;
}

} // namespace

void DrawNumberedPeakMarker(CChartCanvas& canvas, int number, int x, int y)
{
    DrawLabelledArrow(canvas, platform::FormatW(L"%d", number), x, y, kNumberArrow);
}

void DrawPeakWaveLabel(CChartCanvas& canvas, double wavelength, int x, int y, int decimals)
{
    DrawLabelledArrow(canvas, platform::FormatW(L"%.*f", decimals, wavelength), x, y, kWaveArrow);
}

void DrawFwhmBar(CChartCanvas& canvas, int x1, int y1, int x2, int y2)
{
    CChartCanvasStateGuard guard(canvas);
    canvas.SetPen(ChartPen{kPeakAnnotationColor, kFwhmBarWidthPx, ChartPenStyle::Solid});
    canvas.SetBrush(ChartBrush{kPeakAnnotationColor, ChartBrushStyle::Solid});
    canvas.DrawLine(ChartPoint{x1, y1}, ChartPoint{x2, y2});
    // The test is strict, so a bar exactly 10 pixels wide gets no heads; DrawSeriePeakAnnotations
    // swaps its ends so that x1 <= x2.
    if (x2 - x1 > kFwhmArrowMinWidthPx) {
        // Each head is a notched quadrilateral with its tip at the bar's end and its wings 7
        // pixels inward and 5 above and below.
        const std::array<ChartPoint, 4> leftHead{ChartPoint{x1, y1}, ChartPoint{x1 + 7, y1 + 5},
                                                 ChartPoint{x1 + 5, y1}, ChartPoint{x1 + 7, y1 - 5}};
        const std::array<ChartPoint, 4> rightHead{ChartPoint{x2, y2}, ChartPoint{x2 - 7, y2 + 5},
                                                  ChartPoint{x2 - 5, y2}, ChartPoint{x2 - 7, y2 - 5}};
        canvas.DrawPolygon(leftHead);
        canvas.DrawPolygon(rightHead);
    }
}

std::size_t CountListedPeaks(std::span<const ChartPeakInfo> peaks)
{
    // An empty span gives 0, and a span without a zero record counts every record.
    const auto end = std::find_if(peaks.begin(), peaks.end(), [](const ChartPeakInfo& peak) { return peak.m_nPixel == 0; });
    return static_cast<std::size_t>(end - peaks.begin());
}

bool IsPeakTableShown(std::span<const ChartPeakInfo> peaks, const ChartPeakDisplay& display)
{
    return IsMarkerShown(display) && CountListedPeaks(peaks) > 0;
}

std::optional<PeakTableText> BuildPeakTableText(std::span<const ChartPeakInfo> peaks, const ChartPeakDisplay& display)
{
    if (!IsPeakTableShown(peaks, display)) {
        return std::nullopt;
    }
    PeakTableText table;
    table.unitLine = platform::FormatW(L"%s: %s", LoadResString(IDS_PEAK_TABLE_UNIT), display.m_strUnit);
    const bool isFwhmShown = display.m_bShowFWHM;
    const bool isCwlShown = display.m_bShowCWL;
    // ID is a fixed word and the other headings come from the string table; the order here must
    // match the order in which each row's cells are pushed below.
    table.headings = {L"ID", LoadResString(IDS_PEAK_TABLE_PEAK)};
    if (isFwhmShown) {
        table.headings.push_back(LoadResString(IDS_PEAK_TABLE_FWHM));
    }
    if (isCwlShown) {
        table.headings.push_back(LoadResString(IDS_PEAK_TABLE_CWL));
    }
    // The rule is longer only when both value columns are shown.
    table.rule = isFwhmShown && isCwlShown ? L"============================" : L"==========================";
    const int d = display.m_nDecimals;
    const std::size_t count = CountListedPeaks(peaks);
    for (std::size_t i = 0; i < count; ++i) {
        const ChartPeakInfo& peak = peaks[i];
        // IDs count from 1 in list order, the same numbers DrawSeriePeakAnnotations writes on the
        // markers.
        std::vector<std::wstring> row{platform::FormatW(L"%d", static_cast<int>(i) + 1),
                                      platform::FormatW(L"%.*f", d, peak.m_dPeakWave)};
        if (isFwhmShown) {
            row.push_back(platform::FormatW(L"%.*f", d, peak.m_dFwhm));
        }
        if (isCwlShown) {
            row.push_back(platform::FormatW(L"%.*f", d, peak.m_dCenterWave));
        }
        table.rows.push_back(std::move(row));
    }
    return table;
}

PeakTableLayout LayoutPeakTable(const PeakTableText& text,
                                const std::function<ChartSize(const std::wstring&)>& measure)
{
    // Between two columns at least the width of this text.
    static const std::wstring kColumnGap = L"   ";
    const std::size_t columns = text.headings.size();
    const ChartSize unit = measure(text.unitLine);
    const ChartSize rule = measure(text.rule);
    // The line height starts from the unit line and the rule and grows with every measured cell,
    // so all lines share the tallest extent.
    int lineHeight = std::max(unit.cy, rule.cy);

    // Every cell measured once: the headings are line 0, the rows follow.
    std::vector<std::vector<int>> cellWidths;
    std::vector<int> columnWidths(columns, 0);
    const auto measureLine = [&](const std::vector<std::wstring>& cells) {
        std::vector<int>& widths = cellWidths.emplace_back();
        // Only as many cells as there are headings are measured; placeLine places just the cells
        // that have a measured width.
        for (std::size_t column = 0; column < columns && column < cells.size(); ++column) {
            const ChartSize extent = measure(cells[column]);
            widths.push_back(extent.cx);
            columnWidths[column] = std::max(columnWidths[column], extent.cx);
            lineHeight = std::max(lineHeight, extent.cy);
        }
    };
    measureLine(text.headings);
    for (const std::vector<std::wstring>& row : text.rows) {
        measureLine(row);
    }
    const int gap = measure(kColumnGap).cx;
    // Clamping to at least 2 keeps the count at 1 or more, so it cannot wrap below zero when there
    // are no columns.
    const int gaps = static_cast<int>(std::max<std::size_t>(columns, 2) - 1);
    int columnsWidth = columns > 1 ? gap * gaps : 0;
    for (const int width : columnWidths) {
        columnsWidth += width;
    }
    // The table is as wide as the widest of the columns with their gaps, the rule and the unit
    // line.
    const int width = std::max({columnsWidth, rule.cx, unit.cx});

    // The room the columns do not need goes into the gaps, so the last column ends where the
    // rule does.
    std::vector<int> columnRights(columns, 0);
    const int spare = width - columnsWidth;
    int x = 0;
    for (std::size_t column = 0; column < columns; ++column) {
        if (column > 0) {
            const int index = static_cast<int>(column) - 1;
            // The spare pixels are shared out with the remainder going to the first gaps: spare 7
            // over 2 gaps widens the first by 4 and the second by 3, so the last column ends
            // exactly at width.
            x += gap + spare / gaps + (index < spare % gaps ? 1 : 0);
        }
        x += columnWidths[column];
        columnRights[column] = x;
    }

    PeakTableLayout layout;
    // The ID column is left-aligned, the value columns right-aligned, headings as their column.
    const auto placeLine = [&](const std::vector<std::wstring>& cells, const std::vector<int>& widths, int line) {
        for (std::size_t column = 0; column < widths.size(); ++column) {
            // The ID column starts at 0, and each other cell ends at its column's right edge.
            const int left = column == 0 ? 0 : columnRights[column] - widths[column];
            layout.cells.push_back({cells[column], ChartPoint{left, line * lineHeight}});
        }
    };
    layout.cells.push_back({text.unitLine, ChartPoint{width - unit.cx, 0}});
    // An empty line under the unit line, then the headings and the rule.
    placeLine(text.headings, cellWidths[0], 2);
    layout.cells.push_back({text.rule, ChartPoint{0, 3 * lineHeight}});
    int line = 4;
    for (std::size_t row = 0; row < text.rows.size(); ++row, ++line) {
        placeLine(text.rows[row], cellWidths[row + 1], line);
    }
    layout.size = ChartSize{width, line * lineHeight};
    return layout;
}

ChartRect PeakTableRect(const ChartRect& plot, ChartSize tableSize)
{
    const int right = plot.right - kPeakTableRightMarginPx;
    // A plot 0..300 wide with a 400-pixel table gives right 294 and left max(6, -106) = 6, so the
    // rect runs 6..406 and the clip cuts it off.
    const int left = std::max(plot.left + kPeakTableRightMarginPx, right - tableSize.cx);
    const int top = plot.top + kPeakTableTopOffsetPx;
    return ChartRect{left, top, left + tableSize.cx, top + tableSize.cy};
}

void DrawPeakTable(CChartCanvas& canvas, const ChartRect& plot, std::span<const ChartPeakInfo> peaks,
                   const ChartPeakDisplay& display)
{
    const std::optional<PeakTableText> text = BuildPeakTableText(peaks, display);
    if (!text) {
        return;
    }
    CChartCanvasStateGuard guard(canvas);
    canvas.SetTextColor(kPeakAnnotationColor);
    // Measuring through the canvas uses the font the canvas currently holds.
    const PeakTableLayout layout =
        LayoutPeakTable(*text, [&canvas](const std::wstring& piece) { return canvas.GetTextExtent(piece); });
    const ChartRect rect = PeakTableRect(plot, layout.size);
    // A plot too small for the table cuts it off at its border.
    CChartClipGuard clip(canvas, plot);
    for (const PeakTableCell& cell : layout.cells) {
        canvas.DrawText(cell.text, ChartPoint{rect.left + cell.topLeft.x, rect.top + cell.topLeft.y});
    }
}

std::optional<unsigned> FindPeakPoint(const CChartSerie& serie, double x)
{
    // A serie whose points are not SChartXYPoint gets no point and so no annotation.
    const auto* xySerie = dynamic_cast<const CChartSerieBase<SChartXYPoint>*>(&serie);
    if (xySerie == nullptr || std::isnan(x)) {
        return std::nullopt;
    }
    const CChartPointsArray& array = xySerie->GetPointsArray();
    const std::span<const SChartXYPoint> points = array.GetPoints();
    // The range test uses the array's stored X extremes; an x outside them finds no point.
    if (points.empty() || x < array.GetMinX() || x > array.GetMaxX()) {
        return std::nullopt;
    }
    const auto distance = [x](const SChartXYPoint& point) { return std::fabs(point.X - x); };
    if (array.GetOrdering() == PointsOrdering::ByX) {
        // Sorted by X with NaN keys last: the nearest point is next to where x would go.
        const auto it = std::lower_bound(points.begin(), points.end(), x,
                                         [](const SChartXYPoint& point, double value) { return point.X < value; });
        // lower_bound stops at the first point whose X is not below x; a NaN X never compares
        // below, so the search never steps past the NaN tail.
        std::size_t best = static_cast<std::size_t>(it - points.begin());
        // Past the end or on a NaN point, the last number-keyed point before it is taken.
        if (best == points.size() || std::isnan(points[best].X)) {
            best = best == 0 ? 0 : best - 1;
        } else if (best > 0 && distance(points[best - 1]) < distance(points[best])) {
            --best;
        }
        return static_cast<unsigned>(best);
    }
    std::optional<unsigned> best;
    // Unordered or Y-ordered arrays are scanned in full; NaN X values are skipped and the first of
    // equally near points is kept.
    for (unsigned i = 0; i < points.size(); ++i) {
        if (std::isnan(points[i].X)) {
            continue;
        }
        if (!best || distance(points[i]) < distance(points[*best])) {
            best = i;
        }
    }
    return best;
}

void DrawSeriePeakAnnotations(CChartCanvas& canvas, const CChartSerie& serie,
                              std::span<const ChartPeakInfo> peaks, const ChartPeakDisplay& display)
{
    const CChartAxis* horizontal = serie.GetHorizontalAxis();
    const CChartAxis* vertical = serie.GetVerticalAxis();
    // Both axes are needed to map the FWHM ends and level to pixels.
    if (!display.IsAnyShown() || horizontal == nullptr || vertical == nullptr) {
        return;
    }
    const std::size_t count = CountListedPeaks(peaks);
    for (std::size_t i = 0; i < count; ++i) {
        const ChartPeakInfo& peak = peaks[i];
        // Peaks outside the serie's X range are skipped, and the remaining peaks keep their list
        // numbers.
        const std::optional<unsigned> index = FindPeakPoint(serie, peak.m_dPeakWave);
        if (!index) {
            continue;
        }
        // The marker stands on the snapped point's screen position, so it sits on the drawn curve
        // rather than at m_dPeakWave itself.
        const ChartPoint pixel = serie.GetPointScreenCoord(*index);
        if (IsMarkerShown(display)) {
            DrawNumberedPeakMarker(canvas, static_cast<int>(i) + 1, pixel.x, pixel.y);
            if (display.m_bShowFWHM) {
                // The half-height crossings may come in either order (X values that descend, an
                // inverted axis); the bar always runs from its left end to its right end.
                int x1 = horizontal->ValueToScreen(peak.m_dLeftWave);
                int x2 = horizontal->ValueToScreen(peak.m_dRightWave);
                // The bar is drawn horizontally at the half-height level, mapped through the
                // vertical axis.
                const int y = vertical->ValueToScreen(peak.m_dLevel);
                if (x1 > x2) {
                    std::swap(x1, x2);
                }
                DrawFwhmBar(canvas, x1, y, x2, y);
            }
        } else {
            DrawPeakWaveLabel(canvas, peak.m_dPeakWave, pixel.x, pixel.y, display.m_nDecimals);
        }
    }
}
