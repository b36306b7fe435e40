/*
 * Lays out, draws and hit-tests a chart's legend box. Layout must run first: it counts the entries
 * (visible series with a name), sizes the box from a fixed measure text and narrows the chart
 * rectangle. DrawEntries then paints the box and records each drawn row's top and full name, which
 * HitTest reads for the tooltip; LegendShownText gives the shorter text each row shows.
 */
#include "chart/chart_legend.h"

#include <algorithm>

#include "chart/chart_canvas.h"
#include "chart/chart_serie.h"

namespace {

constexpr std::size_t kMaxShownChars = 14;
constexpr std::size_t kShortenedEndChars = 5;
constexpr const wchar_t* kEllipsis = L" ... ";

constexpr int kRowGapPx = 2;
constexpr int kBoxPaddingHeightPx = 6;
constexpr int kBoxPaddingWidthPx = 12;
constexpr int kRightGapPx = 6;       // between the box and the chart rectangle's right edge
constexpr int kPlotGapPx = 2;        // the plot ends this far right of the box's left edge
constexpr int kSymbolLeftPx = 2;     // the first symbol rectangle inside the box
constexpr int kSymbolTopPx = 5;
constexpr int kTextGapPx = 4;        // between a symbol and its text

bool IsEntry(const CChartSerie* serie)
{
    return serie != nullptr && serie->IsVisible() && !serie->GetName().empty();
}

} // namespace

std::wstring LegendShownText(const std::wstring& serieName)
{
    std::wstring text = serieName;
    // For L"C:\\data\\run1.spc" the file name is "run1.spc" and the text "run1"; a name without a
    // separator keeps its extension, and only the last extension is cut, so "a.tar.gz" after a
    // slash gives "a.tar".
    const std::size_t separator = serieName.find_last_of(L"\\/");
    if (separator != std::wstring::npos) {
        const std::wstring fileName = serieName.substr(separator + 1);
        const std::size_t point = fileName.rfind(L'.');
        text = point == std::wstring::npos ? fileName : fileName.substr(0, point);
    }
    // A 20-character text "abcdefghijklmnopqrst" becomes "abcde ... pqrst", 15 characters.
    if (text.size() > kMaxShownChars) {
        text = text.substr(0, kShortenedEndChars) + kEllipsis + text.substr(text.size() - kShortenedEndChars);
    }
    return text;
}

CChartLegend::CChartLegend() = default;

void CChartLegend::SetFont(int sizeTenthsPt, const std::wstring& face)
{
    m_nFontSize = sizeTenthsPt;
    m_strFontFace = face;
}

ChartFont CChartLegend::GetFont() const
{
    ChartFont font;
    font.face = m_strFontFace;
    font.sizeTenthsPt = m_nFontSize;
    return font;
}

void CChartLegend::Layout(CChartCanvas& canvas, ChartRect& chartRect, std::span<const CChartSerie* const> series)
{
    // Reset first so a hidden or empty legend leaves an empty box, which DrawEntries takes as
    // nothing to draw.
    m_rect = ChartRect{};
    if (!m_bIsVisible) {
        return;
    }
    // Every entry is measured by the same text, so the box grows by one row height per entry.
    const auto entryCount = std::count_if(series.begin(), series.end(), IsEntry);
    if (entryCount == 0) {
        return;
    }
    CChartCanvasStateGuard guard(canvas);
    canvas.SetFont(GetFont());
    const ChartSize extent = canvas.GetTextExtent(kMeasureText);
    // With 3 entries, 16-pixel symbols and a measured height of 14, the box is 3 × (16 + 2) + 6 =
    // 60 pixels high.
    const int height =
        static_cast<int>(entryCount) * (std::max(m_nSymbolHeight, extent.cy) + kRowGapPx) + kBoxPaddingHeightPx;
    const int width = m_nSymbolWidth + extent.cx + kBoxPaddingWidthPx;
    // Centred on half the rectangle's height, not offset by its top: the box sits as high as if
    // the title took no room.
    m_rect.top = (chartRect.bottom - chartRect.top) / 2 - (height + 2) / 2;
    // With a chart right edge of 600 and a width of 100 the box spans 494 to 594, and the chart
    // rectangle now ends at 496.
    m_rect.left = chartRect.right - width - kRightGapPx;
    m_rect.right = chartRect.right - kRightGapPx;
    m_rect.bottom = m_rect.top + height;
    chartRect.right = m_rect.left + kPlotGapPx;
}

void CChartLegend::DrawEntries(CChartCanvas& canvas, std::span<const CChartSerie* const> series)
{
    // Cleared before the early return, so a hidden legend leaves no rows for HitTest.
    m_vecRowTops.clear();
    m_vecEntryNames.clear();
    if (!m_bIsVisible || m_rect.IsEmpty()) {
        return;
    }
    CChartCanvasStateGuard guard(canvas);
    if (!m_bIsTransparent) {
        // The shadow is filled before the box, so only its strip offset by the shadow depth to the
        // right and below stays visible.
        if (m_bHasShadow) {
            canvas.FillRect(ChartRect{m_rect.left + m_nShadowDepth, m_rect.top + m_nShadowDepth,
                                      m_rect.right + m_nShadowDepth, m_rect.bottom + m_nShadowDepth},
                            m_crShadowColor);
        }
        canvas.FillRect(m_rect, m_crBackColor);
    }
    canvas.SetPen(ChartPen{kChartBlack, 1, ChartPenStyle::Solid});
    canvas.SetBrush(ChartBrush{kChartWhite, ChartBrushStyle::Hollow});
    canvas.DrawRectangle(m_rect);
    canvas.SetFont(GetFont());

    // The symbol rectangle is one pixel taller than the symbol, as the box's rows are laid out.
    ChartRect symbol{m_rect.left + kSymbolLeftPx, m_rect.top + kSymbolTopPx,
                     m_rect.left + kSymbolLeftPx + m_nSymbolWidth, m_rect.top + kSymbolTopPx + m_nSymbolHeight + 1};
    for (const CChartSerie* serie : series) {
        if (!IsEntry(serie)) {
            continue;
        }
        const std::wstring name = serie->GetName();
        m_vecEntryNames.push_back(name);
        const std::wstring shown = LegendShownText(name);
        const ChartSize extent = canvas.GetTextExtent(shown);
        int advance = 0;
        // Text taller than the symbol: the text sits at the row top and the symbol moves down to
        // its middle, e.g. a 20-pixel text and a 17-pixel symbol rectangle give a shift of 10 - 8
        // = 2; the row then advances by the text height, otherwise by the symbol height.
        if (extent.cy > m_nSymbolHeight) {
            canvas.DrawText(shown, ChartPoint{symbol.right + kTextGapPx, symbol.top});
            const int shift = extent.cy / 2 - symbol.Height() / 2;
            const ChartRect moved{symbol.left, symbol.top + shift, symbol.right, symbol.bottom + shift};
            serie->DrawLegend(canvas, moved);
            m_vecRowTops.push_back(moved.top);
            advance = extent.cy;
        } else {
            canvas.DrawText(shown, ChartPoint{symbol.right + kTextGapPx, symbol.top + symbol.Height() / 2 - extent.cy / 2});
            serie->DrawLegend(canvas, symbol);
            m_vecRowTops.push_back(symbol.top);
            advance = m_nSymbolHeight;
        }
        symbol.top += advance + kRowGapPx;
        symbol.bottom += advance + kRowGapPx;
    }
}

int CChartLegend::HitTest(ChartPoint point, std::wstring& text) const
{
    if (!m_rect.Contains(point) || m_vecEntryNames.empty()) {
        return -1;
    }
    const std::size_t count = m_vecEntryNames.size();
    if (count == 1) {
        return 0;
    }
    // A y above the first row top or at or below the last one falls to the last entry; with row
    // tops 175, 193 and 211, y 180 gives 0 and y 215 gives 2.
    std::size_t hit = count - 1;
    for (std::size_t i = 0; i + 1 < count; ++i) {
        if (m_vecRowTops[i] <= point.y && point.y < m_vecRowTops[i + 1]) {
            hit = i;
            break;
        }
    }
    text = m_vecEntryNames[hit];
    return static_cast<int>(hit);
}
