/*
 * Keeps the title lines, the title font with per-line overrides, the colour and visibility, and
 * asks the host to redraw after each change. GetSize measures the lines with their fonts and sets
 * the rectangle's bottom from its current top, so the top must be placed before the call; Draw
 * then measures again and centres each line within the rectangle's width. Both restore the canvas
 * state they change through a guard.
 */
#include "chart/chart_title.h"

#include <algorithm>
#include <cstdlib>

#include "chart/chart_canvas.h"
#include "chart/chart_host.h"

namespace {

constexpr int kTopPaddingPx = 4;
constexpr int kLineGapPx = 2;
constexpr int kWidthPaddingPx = 2;

} // namespace

CChartTitle::CChartTitle(IChartHost* parent) : m_pParent(parent)
{
    m_font.face = kChartDefaultFontFace;
    m_font.sizeTenthsPt = kChartDefaultFontSizeTenthsPt;
}

void CChartTitle::ClearLines()
{
    m_vecLines.clear();
    RequestRefresh();
}

void CChartTitle::AddLine(const std::wstring& line)
{
    m_vecLines.push_back(line);
    RequestRefresh();
}

void CChartTitle::SetLineFont(std::size_t lineIndex, const ChartFont& font)
{
    // Overrides are keyed by index and kept through ClearLines, so a later line at that index
    // takes the font.
    m_mapLineFonts[lineIndex] = font;
    RequestRefresh();
}

void CChartTitle::SetColor(ChartColor color)
{
    m_crColor = color;
    RequestRefresh();
}

void CChartTitle::SetFont(const ChartFont& font)
{
    m_font = font;
    RequestRefresh();
}

void CChartTitle::SetVisible(bool isVisible)
{
    m_bIsVisible = isVisible;
    RequestRefresh();
}

const ChartFont& CChartTitle::FontOfLine(std::size_t lineIndex) const
{
    const auto it = m_mapLineFonts.find(lineIndex);
    return it != m_mapLineFonts.end() ? it->second : m_font;
}

ChartSize CChartTitle::GetSize(CChartCanvas& canvas)
{
    if (!m_bIsVisible || m_vecLines.empty()) {
        return ChartSize{};
    }
    // The loop changes the canvas font; the guard undoes that on return.
    CChartCanvasStateGuard guard(canvas);
    ChartSize size{0, kTopPaddingPx};
    for (std::size_t i = 0; i < m_vecLines.size(); ++i) {
        canvas.SetFont(FontOfLine(i));
        const ChartSize extent = canvas.GetTextExtent(m_vecLines[i]);
        size.cx = std::max(size.cx, extent.cx);
        size.cy += extent.cy + kLineGapPx;
    }
    size.cx += kWidthPaddingPx;
    // Grows from the current top, which the owner must have set.
    m_rect.bottom = m_rect.top + size.cy;
    return size;
}

void CChartTitle::Draw(CChartCanvas& canvas) const
{
    if (!m_bIsVisible) {
        return;
    }
    CChartCanvasStateGuard guard(canvas);
    canvas.SetTextColor(m_crColor);
    // Taking the absolute value lets left and right come in either order.
    const int halfWidth = std::abs(m_rect.left - m_rect.right) / 2;
    int y = kTopPaddingPx;
    for (std::size_t i = 0; i < m_vecLines.size(); ++i) {
        canvas.SetFont(FontOfLine(i));
        const ChartSize extent = canvas.GetTextExtent(m_vecLines[i]);
        canvas.DrawText(m_vecLines[i], ChartPoint{m_rect.left + halfWidth - extent.cx / 2, m_rect.top + y});
        y += extent.cy + kLineGapPx;
    }
}

void CChartTitle::RequestRefresh() const
{
    // Without a host a change only updates the stored values.
    if (m_pParent != nullptr) {
        m_pParent->RefreshCtrl();
    }
}
