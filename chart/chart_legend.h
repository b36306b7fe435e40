#pragma once

#include <span>
#include <string>
#include <vector>

#include "chart/chart_color.h"
#include "chart/chart_font.h"
#include "chart/chart_geometry.h"

class CChartCanvas;
class CChartSerie;

// The text a legend entry shows for a serie name: for a path (a name with a backslash or a
// slash) the file name without its last extension; names longer than 14 characters shortened
// to their first five characters, " ... " and their last five.
std::wstring LegendShownText(const std::wstring& serieName);

// The legend box at the right of a chart's plot: one entry (symbol and shortened name) per
// visible serie with a name, in ascending id order, stacked downwards, with a drop shadow.
// It remembers the rows of its last drawing for the tooltip's hit test. Owned by its chart.
// User-interface thread only.
class CChartLegend {
public:
    static constexpr int kDefaultFontSizeTenthsPt = 100;
    static constexpr int kDefaultSymbolSizePx = 16;
    static constexpr int kDefaultShadowDepthPx = 3;
    static constexpr ChartColor kDefaultShadowColor = ChartRgb(128, 128, 128);
    // Every entry is measured as if it showed this text, whatever its name.
    static constexpr const wchar_t* kMeasureText = L"Spectrum View";

    CChartLegend();
    virtual ~CChartLegend() = default;

    // accessors; the callers redraw the chart
    void SetVisible(bool isVisible) { m_bIsVisible = isVisible; }
    bool IsVisible() const { return m_bIsVisible; }
    void SetFont(int sizeTenthsPt, const std::wstring& face);
    ChartFont GetFont() const;
    void SetBackColor(ChartColor color) { m_crBackColor = color; }
    ChartColor GetBackColor() const { return m_crBackColor; }
    void SetShadowColor(ChartColor color) { m_crShadowColor = color; }
    ChartColor GetShadowColor() const { return m_crShadowColor; }
    void SetShadow(bool hasShadow) { m_bHasShadow = hasShadow; }
    bool HasShadow() const { return m_bHasShadow; }
    // Transparent: the box is neither filled nor shadowed.
    void SetTransparent(bool isTransparent) { m_bIsTransparent = isTransparent; }
    bool IsTransparent() const { return m_bIsTransparent; }

    // layout and drawing; `series` are the chart's series in ascending id order
    // Computes the legend rectangle at the right of the chart rectangle and, when the legend is
    // shown (visible with at least one entry), moves the rectangle's right edge to the legend's
    // left edge + 2.
    void Layout(CChartCanvas& canvas, ChartRect& chartRect, std::span<const CChartSerie* const> series);
    // Shadow, box and entries; remembers the entry rows and names.
    void DrawEntries(CChartCanvas& canvas, std::span<const CChartSerie* const> series);
    // The legend box; empty while nothing is shown.
    const ChartRect& GetRect() const { return m_rect; }

    // -1 outside the legend box; 0 when it holds exactly one entry (text unchanged); otherwise
    // the entry whose row holds y (the last entry when none does), with text = its full name.
    int HitTest(ChartPoint point, std::wstring& text) const;
    // Rows of the last drawing.
    std::size_t GetEntryCount() const { return m_vecEntryNames.size(); }
    const std::vector<int>& GetRowTops() const { return m_vecRowTops; }
    const std::vector<std::wstring>& GetEntryNames() const { return m_vecEntryNames; }

private:
    std::vector<int> m_vecRowTops;
    std::vector<std::wstring> m_vecEntryNames;
    ChartRect m_rect;
    std::wstring m_strFontFace = L"Times New Roman";
    int m_nFontSize = kDefaultFontSizeTenthsPt;
    bool m_bIsVisible = false;
    bool m_bIsTransparent = false;
    bool m_bHasShadow = true;
    int m_nShadowDepth = kDefaultShadowDepthPx;
    ChartColor m_crBackColor = kChartWhite;
    ChartColor m_crShadowColor = kDefaultShadowColor;
    int m_nSymbolWidth = kDefaultSymbolSizePx;
    int m_nSymbolHeight = kDefaultSymbolSizePx;
};
