#pragma once

#include <map>
#include <string>
#include <vector>

#include "chart/chart_color.h"
#include "chart/chart_font.h"
#include "chart/chart_geometry.h"

class CChartCanvas;
class IChartHost;

// The title above a chart's plot: lines of text centred over the chart's width, each in the
// title font unless a line has a font of its own. Owned by its chart. User-interface thread only.
class CChartTitle {
public:
    explicit CChartTitle(IChartHost* parent);
    virtual ~CChartTitle() = default;

    // accessors; each setter redraws the chart
    void ClearLines();
    void AddLine(const std::wstring& line);
    const std::vector<std::wstring>& GetLines() const { return m_vecLines; }
    // A font for one line instead of the title font.
    void SetLineFont(std::size_t lineIndex, const ChartFont& font);
    void SetColor(ChartColor color);
    ChartColor GetColor() const { return m_crColor; }
    void SetFont(const ChartFont& font);
    const ChartFont& GetFont() const { return m_font; }
    void SetVisible(bool isVisible);
    bool IsVisible() const { return m_bIsVisible; }

    // layout and drawing
    // (0, 0) when hidden or without lines; else width = the widest line + 2 and height = 4 + the
    // sum of (line height + 2). Sets the rectangle's bottom to its top + height.
    ChartSize GetSize(CChartCanvas& canvas);
    void SetRect(const ChartRect& rect) { m_rect = rect; }
    const ChartRect& GetRect() const { return m_rect; }
    // Each line centred over the rectangle's width, from 4 pixels below its top, 2 pixels apart.
    void Draw(CChartCanvas& canvas) const;

private:
    const ChartFont& FontOfLine(std::size_t lineIndex) const;
    void RequestRefresh() const;

    IChartHost* m_pParent = nullptr;
    std::vector<std::wstring> m_vecLines;
    std::map<std::size_t, ChartFont> m_mapLineFonts;
    ChartFont m_font;
    ChartColor m_crColor = kChartBlack;
    bool m_bIsVisible = true;
    ChartRect m_rect;
};
