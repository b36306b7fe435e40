/*
 * Implements the axis title. Each setter stores its value and asks the parent chart to redraw.
 * GetSize and Draw set the title's font under a saved canvas state, so the caller's font comes
 * back afterwards. The font's vertical flag is always taken from the orientation, whatever font is
 * passed in.
 */
#include "chart/chart_axis_label.h"


#include "chart/chart_canvas.h"
#include "chart/chart_host.h"

namespace {

constexpr int kTitlePaddingPx = 4;
constexpr int kTitleInsetPx = 2;

} // namespace

CChartAxisLabel::CChartAxisLabel()
{
    m_font.face = kChartDefaultFontFace;
    m_font.sizeTenthsPt = kChartDefaultFontSizeTenthsPt;
    // m_bIsHorizontal already holds its declared initial value here, so a new title gets a
    // horizontal font.
    m_font.vertical = !m_bIsHorizontal;
}

void CChartAxisLabel::SetHorizontal(bool isHorizontal)
{
    m_bIsHorizontal = isHorizontal;
    m_font.vertical = !isHorizontal;
}

void CChartAxisLabel::SetText(const std::wstring& text)
{
    m_strText = text;
    RequestRefresh();
}

void CChartAxisLabel::SetColor(ChartColor color)
{
    m_crColor = color;
    RequestRefresh();
}

void CChartAxisLabel::SetVisible(bool isVisible)
{
    m_bIsVisible = isVisible;
    RequestRefresh();
}

void CChartAxisLabel::SetFont(const ChartFont& font)
{
    m_font = font;
    m_font.vertical = !m_bIsHorizontal;
    RequestRefresh();
}

ChartSize CChartAxisLabel::GetSize(CChartCanvas& canvas) const
{
    if (!m_bIsVisible || m_strText.empty()) {
        return ChartSize{};
    }
    CChartCanvasStateGuard guard(canvas);
    canvas.SetFont(m_font);
    const ChartSize extent = canvas.GetTextExtent(m_strText);
    // Example: text measuring 60 x 14 becomes 64 x 18, or 18 x 64 for a vertical title, whose
    // rotated text is as wide as a line is tall.
    const ChartSize padded{extent.cx + kTitlePaddingPx, extent.cy + kTitlePaddingPx};
    return m_bIsHorizontal ? padded : ChartSize{padded.cy, padded.cx};
}

void CChartAxisLabel::Draw(CChartCanvas& canvas) const
{
    if (!m_bIsVisible || m_strText.empty()) {
        return;
    }
    CChartCanvasStateGuard guard(canvas);
    canvas.SetFont(m_font);
    canvas.SetTextColor(m_crColor);
    if (m_bIsHorizontal) {
        canvas.DrawText(m_strText, ChartPoint{m_rect.left, m_rect.top + kTitleInsetPx});
    } else {
        canvas.DrawRotatedText(m_strText, ChartPoint{m_rect.left + kTitleInsetPx, m_rect.top});
    }
}

void CChartAxisLabel::RequestRefresh() const
{
    if (m_pParent != nullptr) {
        m_pParent->RefreshCtrl();
    }
}
