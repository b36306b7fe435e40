#include "chart/chart_grid.h"

#include "chart/chart_canvas.h"
#include "chart/chart_host.h"

namespace {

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

std::vector<ChartLineSegment> CChartGrid::BuildDashes(const ChartRect& plot) const
{
    std::vector<ChartLineSegment> dashes;
    for (const int tickPx : m_vecTicks) {
        if (m_bIsHorizontal) {
            for (int y = plot.bottom; y > plot.top; y -= kDashPitchPx) {
                dashes.push_back(ChartLineSegment{ChartPoint{tickPx, y}, ChartPoint{tickPx, y - kDashLengthPx}});
            }
        } else {
            for (int x = plot.left; x < plot.right; x += kDashPitchPx) {
                dashes.push_back(ChartLineSegment{ChartPoint{x, tickPx}, ChartPoint{x + kDashLengthPx, tickPx}});
            }
        }
    }
    return dashes;
}

void CChartGrid::Draw(CChartCanvas& canvas, const ChartRect& plot) const
{
    if (!m_bIsVisible) {
        return;
    }
    const std::vector<ChartLineSegment> dashes = BuildDashes(plot);
    if (dashes.empty()) {
        return;
    }
    CChartCanvasStateGuard guard(canvas);
    CChartClipGuard clip(canvas, plot);
    canvas.SetPen(ChartPen{m_crColor, kThinnestPenWidth, ChartPenStyle::Solid});
    canvas.DrawLineSegments(dashes);
}
