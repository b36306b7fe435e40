/*
 * Turns one axis' tick pixels into dashed grid lines and draws them: the setters store colour or
 * visibility and ask the parent chart to redraw, GetDashes builds the dash segments and keeps them
 * until the plot, the orientation or the ticks change, and Draw paints whatever GetDashes returns.
 */
#include "chart/chart_grid.h"

#include "chart/chart_canvas.h"
#include "chart/chart_host.h"

namespace {

// Each dash covers 3 of every 6 pixels; for a horizontal axis with plot bottom 100 and top 88,
// dashes start at y 100 and 94, and 88 is not above the top, so the line stops there.
constexpr int kDashLengthPx = 3;
constexpr int kDashPitchPx = 6;

} // namespace

void CChartGrid::SetColor(ChartColor color)
{
    m_crColor = color;
    if (m_pParent != nullptr) {
        m_pParent->RefreshCtrl();
    }
}

void CChartGrid::SetVisible(bool isVisible)
{
    m_bIsVisible = isVisible;
    if (m_pParent != nullptr) {
        m_pParent->RefreshCtrl();
    }
}

const std::vector<ChartLineSegment>& CChartGrid::GetDashes(const ChartRect& plot) const
{
    // All four inputs must match the last build; otherwise the whole set is rebuilt.
    if (m_bDashesBuilt && plot == m_rcDashPlot && m_bIsHorizontal == m_bDashesHorizontal && m_vecTicks == m_vecDashTicks) {
        return m_vecDashes;
    }
    m_vecDashes.clear();
    for (const int tickPx : m_vecTicks) {
        if (m_bIsHorizontal) {
            for (int y = plot.bottom; y > plot.top; y -= kDashPitchPx) {
                m_vecDashes.push_back(ChartLineSegment{ChartPoint{tickPx, y}, ChartPoint{tickPx, y - kDashLengthPx}});
            }
        } else {
            for (int x = plot.left; x < plot.right; x += kDashPitchPx) {
                m_vecDashes.push_back(ChartLineSegment{ChartPoint{x, tickPx}, ChartPoint{x + kDashLengthPx, tickPx}});
            }
        }
    }
    m_vecDashTicks = m_vecTicks;
    m_rcDashPlot = plot;
    m_bDashesHorizontal = m_bIsHorizontal;
    m_bDashesBuilt = true;
    return m_vecDashes;
}

void CChartGrid::Draw(CChartCanvas& canvas, const ChartRect& plot) const
{
    if (!m_bIsVisible) {
        return;
    }
    const std::vector<ChartLineSegment>& dashes = GetDashes(plot);
    if (dashes.empty()) {
        return;
    }
    CChartCanvasStateGuard guard(canvas);
    CChartClipGuard clip(canvas, plot);
    canvas.SetPen(ChartPen{m_crColor, kThinnestPenWidth, ChartPenStyle::Solid});
    canvas.DrawLineSegments(dashes);
}
