/*
 * Keeps one chart axis's visible range and its unzoom range, maps values to pixels and back, and
 * draws the axis line, tick marks, tick labels, title and grid. Series register with the axis, and
 * their X or Y extremes feed the automatic range and the scroll-bar steps. SetGeometry places the
 * axis on the plot and chart rectangles; the screen mapping and Draw both rely on the positions it
 * stores. Most setters end in RequestRefresh, which asks the attached host for a redraw; with no
 * host nothing is asked.
 */
#include "chart/chart_axis.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "chart/chart_axis_label.h"
#include "chart/chart_canvas.h"
#include "chart/chart_grid.h"
#include "chart/chart_host.h"
#include "chart/chart_scroll_bar.h"
#include "chart/chart_serie.h"
#include "chart/chart_ticks.h"

namespace {

// Scroll steps are counts of tenths of the visible range over the extent of the series; a
// visible range that is tiny next to the data would give more steps than a scroll bar holds.
constexpr double kMaxScrollSteps = 1'000'000.0;

constexpr int kTickMarkLengthPx = 3;     // tick marks run from 1 to 4 pixels off the axis line
constexpr int kHorizontalLabelGapPx = 5; // between the axis band's inner edge and a label
constexpr int kVerticalLabelGapPx = 4;   // between the title and a left-axis label
constexpr int kRightLabelOffsetPx = 6;
// Added to the title height plus the label height to give an automatic margin for a horizontal
// axis.
constexpr int kHorizontalMarginExtraPx = 6;
// Added to the title width plus the widest label for an automatic margin on a vertical axis.
constexpr int kVerticalMarginExtraPx = 10;
constexpr int kLabelOverhangPx = 3;      // room kept beyond half the outermost label
constexpr int kTitleGapPx = 2;

// Clamping before the cast keeps an out-of-range double, infinity included, from overflowing int:
// 5e9 gives 1000000, -inf gives -1000000, and NaN gives 0.
int ClampToSteps(double value)
{
    if (std::isnan(value)) {
        return 0;
    }
    return static_cast<int>(std::clamp(value, -kMaxScrollSteps, kMaxScrollSteps));
}

using FetchExtremes = bool (CChartSerie::*)(double&, double&) const;

// Union of the extremes of the series, each read through `fetch`. A serie whose fetch fails
// contributes the values the last successful fetch gave (0 and 0 before any).
void UnionOfSeries(const std::vector<CChartSerie*>& series, FetchExtremes fetch, double& minValue,
                   double& maxValue)
{
    minValue = 0.0;
    maxValue = 0.0;
    if (series.empty()) {
        return;
    }
    double fetchedMin = 0.0;
    double fetchedMax = 0.0;
    double lo = 0.0;
    double hi = 0.0;
    // Seeding from the first serie keeps 0 out of the union. With series 5..10 and 20..30 the
    // result is 5..30; if the first fetch fails and the second gives 20..30, the result is 0..30.
    if ((series.front()->*fetch)(lo, hi)) {
        fetchedMin = lo;
        fetchedMax = hi;
        minValue = lo;
        maxValue = hi;
    }
    // The first serie is fetched again here; it repeats the seeded values, so the union is
    // unchanged.
    for (const CChartSerie* serie : series) {
        if ((serie->*fetch)(lo, hi)) {
            fetchedMin = lo;
            fetchedMax = hi;
        }
        minValue = std::min(minValue, fetchedMin);
        maxValue = std::max(maxValue, fetchedMax);
    }
}

} // namespace

// The scroll bar is built with a reference to this axis, so the axis must outlive it; the
// unique_ptr member ensures that.
CChartAxis::CChartAxis()
    : m_pGrid(std::make_unique<CChartGrid>()),
      m_pAxisLabel(std::make_unique<CChartAxisLabel>()),
      m_pScrollBar(std::make_unique<CChartScrollBar>(*this))
{
}

CChartAxis::~CChartAxis()
{
    // A serie that outlives its axis must not keep a pointer to it.
    const std::vector<CChartSerie*> series = m_vecSeries;
    // The list is copied and emptied before detaching, so anything that changes m_vecSeries during
    // DetachAxis does not disturb the loop.
    m_vecSeries.clear();
    for (CChartSerie* serie : series) {
        serie->DetachAxis(this);
    }
}

void CChartAxis::AttachToChart(IChartHost* parent, ChartAxisPosition position)
{
    m_pParent = parent;
    m_pGrid->SetParent(parent);
    m_pAxisLabel->SetParent(parent);
    m_position = position;
    // Top and Right are the secondary positions; Bottom and Top are horizontal.
    m_bIsSecondary = position == ChartAxisPosition::Right || position == ChartAxisPosition::Top;
    m_bIsHorizontal = position == ChartAxisPosition::Bottom || position == ChartAxisPosition::Top;
    m_pGrid->SetHorizontal(m_bIsHorizontal);
    m_pAxisLabel->SetHorizontal(m_bIsHorizontal);
    // With no host, the scroll bar is given an empty rectangle.
    CreateScrollBar();
}

void CChartAxis::SetMinMax(double minValue, double maxValue)
{
    // A NaN or infinite bound leaves both ranges untouched. Otherwise the visible and unzoom
    // ranges are both set, so UndoZoom comes back here.
    if (!std::isfinite(minValue) || !std::isfinite(maxValue)) {
        return;
    }
    m_dMinValue = m_dUnzoomMin = minValue;
    m_dMaxValue = m_dUnzoomMax = maxValue;
    RefreshScrollBar();
    RequestRefresh();
}

void CChartAxis::SetZoomMinMax(double minValue, double maxValue)
{
    // Needs zoom enabled and a current range with max above min; NaN fails too. Unlike
    // ZoomToRange, it keeps the unzoom range and asks no refresh of the host.
    if (!m_bZoomEnabled || !(m_dMaxValue > m_dMinValue)) {
        return;
    }
    const std::optional<ChartRange> range = LimitZoomRange(minValue, maxValue, m_dZoomLimit);
    if (!range) {
        return;
    }
    m_dMinValue = range->minValue;
    m_dMaxValue = range->maxValue;
    RefreshScrollBar();
}

void CChartAxis::ZoomToRange(double minValue, double maxValue)
{
    // Skips the zoom-enabled check, and the accepted range also becomes the new unzoom range.
    const std::optional<ChartRange> range = LimitZoomRange(minValue, maxValue, m_dZoomLimit);
    if (!range) {
        return;
    }
    m_dMinValue = m_dUnzoomMin = range->minValue;
    m_dMaxValue = m_dUnzoomMax = range->maxValue;
    RefreshScrollBar();
    RequestRefresh();
}

// Only the range UndoZoom returns to changes; the visible range stays and no refresh is asked.
void CChartAxis::SetUnzoomRange(double minValue, double maxValue)
{
    if (!std::isfinite(minValue) || !std::isfinite(maxValue)) {
        return;
    }
    m_dUnzoomMin = minValue;
    m_dUnzoomMax = maxValue;
}

void CChartAxis::UndoZoom()
{
    m_dMinValue = m_dUnzoomMin;
    m_dMaxValue = m_dUnzoomMax;
    RefreshScrollBar();
    RequestRefresh();
}

void CChartAxis::PanAxis(int fromPx, int toPx)
{
    // Take a range of 0..100 over pixels 0..1000, dragged from 100 to 150: the values are 10 and
    // 15, the shift is -5, and the range becomes -5..95, following the pointer. Panning goes
    // through SetZoomMinMax, so an axis with zoom disabled does not pan.
    const double shift = ScreenToValue(fromPx) - ScreenToValue(toPx);
    SetZoomMinMax(m_dMinValue + shift, m_dMaxValue + shift);
}

bool CChartAxis::SetZoomLimit(double minSpan)
{
    // NaN fails the first test; zero, negative and infinite spans are refused, and the old limit
    // stays.
    if (!(minSpan > 0.0) || !std::isfinite(minSpan)) {
        return false;
    }
    m_dZoomLimit = minSpan;
    return true;
}

void CChartAxis::RefreshAutoAxis()
{
    // The scroll bar is refreshed even in Manual mode, where the range is not recomputed.
    RefreshScrollBar();
    if (m_autoMode == AxisAutoMode::Manual) {
        return;
    }
    double lo = 0.0;
    double hi = 0.0;
    if (m_autoMode == AxisAutoMode::AllPoints) {
        GetSeriesMinMax(lo, hi);
    } else {
        GetVisibleSeriesMinMax(lo, hi);
    }
    // An unchanged range returns early, so repeated auto refreshes ask the host for no redraw.
    if (lo == m_dMinValue && hi == m_dMaxValue) {
        return;
    }
    m_dMinValue = m_dUnzoomMin = lo;
    m_dMaxValue = m_dUnzoomMax = hi;
    RefreshScrollBar();
    RequestRefresh();
}

void CChartAxis::GetSeriesMinMax(double& minValue, double& maxValue) const
{
    // Horizontal axes take the series' X extremes; vertical axes take their Y extremes.
    UnionOfSeries(m_vecSeries, m_bIsHorizontal ? &CChartSerie::GetSerieXMinMax : &CChartSerie::GetSerieYMinMax,
                  minValue, maxValue);
}

void CChartAxis::GetVisibleSeriesMinMax(double& minValue, double& maxValue) const
{
    UnionOfSeries(m_vecSeries,
                  m_bIsHorizontal ? &CChartSerie::GetVisibleXMinMax : &CChartSerie::GetVisibleYMinMax, minValue,
                  maxValue);
}

void CChartAxis::RegisterSerie(CChartSerie* serie)
{
    // A null serie and a serie already listed are ignored, so each appears at most once.
    if (serie == nullptr || std::find(m_vecSeries.begin(), m_vecSeries.end(), serie) != m_vecSeries.end()) {
        return;
    }
    m_vecSeries.push_back(serie);
}

void CChartAxis::UnregisterSerie(CChartSerie* serie)
{
    // Removes every copy; a serie that is not listed leaves the vector unchanged.
    m_vecSeries.erase(std::remove(m_vecSeries.begin(), m_vecSeries.end(), serie), m_vecSeries.end());
}

void CChartAxis::SetInverted(bool isInverted)
{
    m_bIsInverted = isInverted;
    RefreshScrollBar();
    RequestRefresh();
}

void CChartAxis::SetVisible(bool isVisible)
{
    m_bIsVisible = isVisible;
    RequestRefresh();
}

void CChartAxis::SetDiscrete(bool isDiscrete)
{
    m_bIsDiscrete = isDiscrete;
    RequestRefresh();
}

void CChartAxis::SetAutoTicks(bool isAutomatic)
{
    m_bAutoTicks = isAutomatic;
    RequestRefresh();
}

void CChartAxis::SetTextColor(ChartColor color)
{
    m_crTextColor = color;
    RequestRefresh();
}

void CChartAxis::SetAxisColor(ChartColor color)
{
    m_crAxisColor = color;
    RequestRefresh();
}

void CChartAxis::SetFont(int sizeTenthsPt, const std::wstring& face)
{
    m_nFontSize = sizeTenthsPt;
    m_strFontName = face;
    RequestRefresh();
}

ChartFont CChartAxis::GetFont() const
{
    ChartFont font;
    font.face = m_strFontName;
    font.sizeTenthsPt = m_nFontSize;
    return font;
}

int CChartAxis::ValueToScreen(double value) const
{
    if (m_dMinValue != m_dMaxValue) {
        return m_bIsDiscrete ? ValueToScreenDiscrete(value) : ValueToScreenStandard(value);
    }
    // A collapsed range puts every value at the axis middle. On a vertical axis the start is the
    // bottom pixel, so the middle lies above it: start 500 and end 100 give 300.
    const int halfLength = std::abs(m_nEndPos - m_nStartPos) / 2;
    return m_bIsHorizontal ? m_nStartPos + halfLength : m_nStartPos - halfLength;
}

int CChartAxis::ValueToScreenStandard(double value) const
{
    return MakeScreenMap()(value);
}

std::optional<ChartAxisScreenMap> CChartAxis::GetScreenMap() const
{
    // No linear map exists for a collapsed or discrete axis; ValueToScreen handles those cases
    // another way.
    if (m_dMinValue == m_dMaxValue || m_bIsDiscrete) {
        return std::nullopt;
    }
    return MakeScreenMap();
}

ChartAxisScreenMap CChartAxis::MakeScreenMap() const
{
    ChartAxisScreenMap map;
    // The halved copies can be computed even when max - min overflows: for min -1e308 and max
    // 1e308, range is infinite but halfRange is 1e308.
    map.lengthPx = std::abs(static_cast<double>(m_nEndPos) - m_nStartPos);
    map.minValue = m_dMinValue;
    map.range = m_dMaxValue - m_dMinValue;
    map.halfMin = m_dMinValue * 0.5;
    map.halfRange = m_dMaxValue * 0.5 - m_dMinValue * 0.5;
    map.startPos = m_nStartPos;
    map.endPos = m_nEndPos;
    map.isHorizontal = m_bIsHorizontal;
    map.isInverted = m_bIsInverted;
    return map;
}

double CChartAxis::ScreenToValue(int screenPx) const
{
    const int lengthPx = std::abs(m_nEndPos - m_nStartPos);
    // A collapsed range or a zero-length axis returns the minimum for every pixel.
    if (m_dMinValue == m_dMaxValue || lengthPx == 0) {
        return m_dMinValue;
    }
    // The offset is measured from the pixel that stands for m_dMinValue: the left end, or the
    // bottom end on a vertical axis, swapped when inverted. For pixels 100..1100 and range
    // 200..1100, pixel 600 gives offset 500, share 0.5 and value 650.
    int offset = 0;
    if (m_bIsHorizontal) {
        offset = m_bIsInverted ? m_nEndPos - screenPx : screenPx - m_nStartPos;
    } else {
        offset = m_bIsInverted ? screenPx - m_nEndPos : m_nStartPos - screenPx;
    }
    const double share = static_cast<double>(offset) / lengthPx;
    const double range = m_dMaxValue - m_dMinValue;
    if (std::isfinite(range)) {
        return m_dMinValue + share * range;
    }
    // A range wider than the largest double: the same from the halves.
    return (m_dMinValue * 0.5 + share * (m_dMaxValue * 0.5 - m_dMinValue * 0.5)) * 2.0;
}

std::vector<double> CChartAxis::GetTickValues() const
{
    std::vector<double> values;
    if (m_dMinValue == m_dMaxValue) {
        // A collapsed range has exactly one tick, at its value.
        values.push_back(m_dMinValue);
        return values;
    }
    double value = GetFirstTickValue();
    values.push_back(value);
    double next = 0.0;
    // The list stops at kMaxTickCount even if GetNextTickValue keeps yielding values.
    while (values.size() < static_cast<std::size_t>(kMaxTickCount) && GetNextTickValue(value, next)) {
        values.push_back(next);
        value = next;
    }
    return values;
}

void CChartAxis::GetScrollbarSteps(int& steps, int& position) const
{
    double seriesMin = 0.0;
    double seriesMax = 0.0;
    GetSeriesMinMax(seriesMin, seriesMax);
    // The step count is the series span over one page step; the position is the visible minimum's
    // share of that span. With kPageSteps 10, a view of 400..600 over series 200..1100 gives
    // ceil(900 / 20) = 45 steps and position trunc(200 / 900 * 45) = 10.
    const double span = m_dMaxValue - m_dMinValue;
    const double seriesSpan = seriesMax - seriesMin;
    if (m_dMaxValue != m_dMinValue && seriesMax != seriesMin) {
        const int stepCount = std::max(1, ClampToSteps(std::ceil(seriesSpan / (span / CChartScrollBar::kPageSteps))));
        steps = stepCount;
        position = ClampToSteps(std::trunc((m_dMinValue - seriesMin) / seriesSpan * stepCount));
        return;
    }
    // If either span is empty, the bar gets one step at position 1.
    steps = 1;
    position = 1;
}

void CChartAxis::SetAxisToScrollStep(int previousStep, int currentStep, bool isReversed)
{
    // Each step moves the range by one page step. The step difference is taken in double, so
    // subtracting extreme ints cannot overflow.
    const double shift = (m_dMaxValue - m_dMinValue) / CChartScrollBar::kPageSteps *
                         (static_cast<double>(currentStep) - previousStep);
    if (isReversed) {
        SetZoomMinMax(m_dMinValue - shift, m_dMaxValue - shift);
    } else {
        SetZoomMinMax(m_dMinValue + shift, m_dMaxValue + shift);
    }
    // The host is told after the shift so it can refresh the axes for the scroll.
    if (m_pParent != nullptr) {
        m_pParent->RefreshAxesAfterScroll();
    }
}

void CChartAxis::CreateScrollBar()
{
    m_pScrollBar->Init(m_pParent != nullptr ? m_pParent->GetPlottingRect() : ChartRect{});
}

void CChartAxis::PlaceScrollBar()
{
    if (m_pParent == nullptr) {
        return;
    }
    // The bar keeps the thickness it has.
    const ChartRect current = m_pScrollBar->GetRect();
    m_pScrollBar->PlaceInPlot(m_pParent->GetPlottingRect(), m_bIsHorizontal ? current.Height() : current.Width());
}

void CChartAxis::RefreshScrollBar()
{
    m_pScrollBar->Refresh();
}

void CChartAxis::SetGeometry(const ChartRect& plot, const ChartRect& chart)
{
    m_rcAxisRect = chart;
    // Screen y grows downward, so a vertical axis starts at the plot's bottom. In both cases the
    // start pixel stands for the minimum unless inverted.
    if (m_bIsHorizontal) {
        m_nStartPos = plot.left;
        m_nEndPos = plot.right;
    } else {
        m_nStartPos = plot.bottom;
        m_nEndPos = plot.top;
    }
    // The axis band is the chart rectangle cut down to the side outside the plot that this axis
    // faces.
    switch (m_position) {
    case ChartAxisPosition::Bottom:
        m_rcAxisRect.top = plot.bottom;
        break;
    case ChartAxisPosition::Top:
        m_rcAxisRect.bottom = plot.top;
        break;
    case ChartAxisPosition::Left:
        m_rcAxisRect.right = plot.left;
        break;
    case ChartAxisPosition::Right:
        m_rcAxisRect.left = plot.right;
        break;
    }
}

int CChartAxis::ReservePlotMargin(ChartRect& plot, CChartCanvas& canvas, const ChartRect& chart)
{
    // A hidden axis reserves no margin and leaves the plot untouched.
    if (!m_bIsVisible) {
        return 0;
    }
    const ChartSize labelSize = MaxTickLabelSize(canvas);
    const ChartSize titleSize = m_pAxisLabel->GetSize(canvas);
    if (m_bIsHorizontal) {
        if (m_bAutoMargin) {
            // With automatic margins, the band is the title height plus the label height plus 6
            // px; otherwise the margin already set is kept.
            m_nMargin = titleSize.cy + labelSize.cy + kHorizontalMarginExtraPx;
        }
        // The min and max calls only ever shrink the plot, so several axes together take the
        // largest margin each needs. Here room is kept for half the widest label plus 3 px past
        // the right end.
        plot.right = std::min(plot.right, chart.right - labelSize.cx / 2 - kLabelOverhangPx);
        if (m_position == ChartAxisPosition::Bottom) {
            plot.bottom = std::min(plot.bottom, chart.bottom - m_nMargin);
        } else {
            plot.top = std::max(plot.top, chart.top + m_nMargin);
        }
    } else {
        if (m_bAutoMargin) {
            m_nMargin = titleSize.cx + labelSize.cx + kVerticalMarginExtraPx;
        }
        plot.top = std::max(plot.top, chart.top + labelSize.cy / 2 + kLabelOverhangPx);
        if (m_position == ChartAxisPosition::Left) {
            plot.left = std::max(plot.left, chart.left + m_nMargin);
        } else {
            plot.right = std::min(plot.right, chart.right - m_nMargin);
        }
    }
    return m_nMargin;
}

bool CChartAxis::IsOnAxis(int screenPx) const
{
    return screenPx >= std::min(m_nStartPos, m_nEndPos) && screenPx <= std::max(m_nStartPos, m_nEndPos);
}

ChartSize CChartAxis::MaxTickLabelSize(CChartCanvas& canvas) const
{
    return MaxTickLabelSize(canvas, GetTickValues());
}

ChartSize CChartAxis::MaxTickLabelSize(CChartCanvas& canvas, const std::vector<double>& tickValues) const
{
    // The guard restores the canvas pen, font and colours when the method returns.
    CChartCanvasStateGuard guard(canvas);
    canvas.SetFont(GetFont());
    ChartSize largest;
    const bool isCollapsed = m_dMinValue == m_dMaxValue;
    for (const double value : tickValues) {
        // Labels of ticks that fall off the axis are not measured; when the range is collapsed,
        // every tick counts.
        if (!isCollapsed && !IsOnAxis(ValueToScreen(value))) {
            continue;
        }
        const ChartSize extent = canvas.GetTextExtent(GetTickLabel(value));
        largest.cx = std::max(largest.cx, extent.cx);
        largest.cy = std::max(largest.cy, extent.cy);
    }
    return largest;
}

void CChartAxis::Draw(CChartCanvas& canvas)
{
    if (!m_bIsVisible) {
        return;
    }
    CChartCanvasStateGuard guard(canvas);
    canvas.SetPen(ChartPen{m_crAxisColor, kThinnestPenWidth, ChartPenStyle::Solid});
    canvas.SetFont(GetFont());
    canvas.SetTextColor(m_crTextColor);

    const ChartRect& band = m_rcAxisRect;
    switch (m_position) {
    case ChartAxisPosition::Bottom:
        // The axis line is drawn one pixel inside the band, on the plot side, and tick marks start
        // from that line.
        canvas.DrawLine(ChartPoint{m_nStartPos, band.top + 1}, ChartPoint{m_nEndPos, band.top + 1});
        break;
    case ChartAxisPosition::Top:
        canvas.DrawLine(ChartPoint{m_nStartPos, band.bottom - 1}, ChartPoint{m_nEndPos, band.bottom - 1});
        break;
    case ChartAxisPosition::Left:
        canvas.DrawLine(ChartPoint{band.right - 1, m_nStartPos}, ChartPoint{band.right - 1, m_nEndPos});
        break;
    case ChartAxisPosition::Right:
        canvas.DrawLine(ChartPoint{band.left + 1, m_nStartPos}, ChartPoint{band.left + 1, m_nEndPos});
        break;
    }

    const std::vector<double> tickValues = GetTickValues();
    // The title is placed below the tallest tick label on a Bottom axis, so it is measured before
    // any label is drawn.
    const ChartSize titleSize = DrawAxisTitle(canvas, MaxTickLabelSize(canvas, tickValues));

    // The grid's ticks are rebuilt on every draw. They include ticks whose mark falls off the
    // axis, and the grid then draws over the plotting rectangle.
    m_pGrid->ClearTicks();
    std::vector<ChartLineSegment> tickMarks;
    for (const double value : tickValues) {
        // Tick marks use GetTickPos and labels use ValueToScreen, and each is checked against the
        // axis on its own.
        const int tickPx = GetTickPos(value);
        const int labelPx = ValueToScreen(value);
        if (IsOnAxis(tickPx)) {
            switch (m_position) {
            case ChartAxisPosition::Bottom:
                tickMarks.push_back({{tickPx, band.top + 1}, {tickPx, band.top + 1 + kTickMarkLengthPx}});
                break;
            case ChartAxisPosition::Top:
                tickMarks.push_back({{tickPx, band.bottom - 1}, {tickPx, band.bottom - 1 - kTickMarkLengthPx}});
                break;
            case ChartAxisPosition::Left:
                tickMarks.push_back({{band.right - 1, tickPx}, {band.right - 1 - kTickMarkLengthPx, tickPx}});
                break;
            case ChartAxisPosition::Right:
                tickMarks.push_back({{band.left + 1, tickPx}, {band.left + 1 + kTickMarkLengthPx, tickPx}});
                break;
            }
        }
        if (IsOnAxis(labelPx)) {
            const std::wstring label = GetTickLabel(value);
            const ChartSize extent = canvas.GetTextExtent(label);
            ChartPoint topLeft;
            switch (m_position) {
            case ChartAxisPosition::Bottom:
                topLeft = {labelPx - extent.cx / 2, band.top + kHorizontalLabelGapPx};
                break;
            case ChartAxisPosition::Top:
                topLeft = {labelPx - extent.cx / 2, band.bottom - extent.cy - kHorizontalLabelGapPx};
                break;
            case ChartAxisPosition::Left:
                topLeft = {band.left + titleSize.cx + kVerticalLabelGapPx, labelPx - extent.cy / 2};
                break;
            case ChartAxisPosition::Right:
                topLeft = {band.left + kRightLabelOffsetPx, labelPx - extent.cy / 2};
                break;
            }
            canvas.DrawText(label, topLeft);
        }
        m_pGrid->AddTick(tickPx);
    }
    // All tick marks are drawn in one batched call after the loop.
    if (!tickMarks.empty()) {
        canvas.DrawLineSegments(tickMarks);
    }
    if (m_pParent != nullptr) {
        m_pGrid->Draw(canvas, m_pParent->GetPlottingRect());
    }
}

ChartSize CChartAxis::DrawAxisTitle(CChartCanvas& canvas, const ChartSize& maxLabelSize) const
{
    const ChartSize size = m_pAxisLabel->GetSize(canvas);
    const int mid = std::abs((m_nStartPos + m_nEndPos) / 2);
    ChartPoint topLeft;
    switch (m_position) {
    case ChartAxisPosition::Bottom:
        topLeft = {mid - size.cx / 2, m_rcAxisRect.top + maxLabelSize.cy + kTitleGapPx};
        break;
    case ChartAxisPosition::Top:
        topLeft = {mid - size.cx / 2, m_rcAxisRect.top};
        break;
    case ChartAxisPosition::Left:
        topLeft = {m_rcAxisRect.left, mid + size.cy / 2};
        break;
    case ChartAxisPosition::Right:
        topLeft = {m_rcAxisRect.right - size.cx - kTitleGapPx, mid + size.cy / 2};
        break;
    }
    // The label's rectangle must be set before it is drawn, so it is placed at the position just
    // computed.
    m_pAxisLabel->SetRect(ChartRect{topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy});
    m_pAxisLabel->Draw(canvas);
    return size;
}

void CChartAxis::RequestRefresh() const
{
    // An axis not yet attached to a host changes its state without asking for a redraw.
    if (m_pParent != nullptr) {
        m_pParent->RefreshCtrl();
    }
}
