#pragma once

#include <string>

#include "chart/chart_color.h"
#include "chart/chart_font.h"
#include "chart/chart_geometry.h"

class CChartCanvas;
class IChartHost;

// The title of one axis. The axis owns it, places it beside its tick labels and draws it; a
// vertical axis' title reads upwards. User-interface thread only.
class CChartAxisLabel {
public:
    CChartAxisLabel();
    virtual ~CChartAxisLabel() = default;

    // set up by the axis
    void SetParent(IChartHost* parent) { m_pParent = parent; }
    // A title that is not horizontal gets a vertical font.
    void SetHorizontal(bool isHorizontal);
    bool IsHorizontal() const { return m_bIsHorizontal; }

    // accessors the owners use; the setters redraw the chart
    void SetText(const std::wstring& text);
    const std::wstring& GetText() const { return m_strText; }
    void SetColor(ChartColor color);
    ChartColor GetColor() const { return m_crColor; }
    void SetVisible(bool isVisible);
    bool IsVisible() const { return m_bIsVisible; }
    // Face, size, weight, slant and underline are taken; the orientation follows the axis.
    void SetFont(const ChartFont& font);
    const ChartFont& GetFont() const { return m_font; }

    // layout and drawing
    // The text extent plus 4 pixels each way, width and height swapped for a vertical title;
    // 0 x 0 when the title is hidden or empty.
    ChartSize GetSize(CChartCanvas& canvas) const;
    void SetRect(const ChartRect& rect) { m_rect = rect; }
    const ChartRect& GetRect() const { return m_rect; }
    // Writes the text at the top-left of the rectangle (2 pixels in from the top for a horizontal
    // title, from the left for a vertical one); nothing when hidden or empty.
    void Draw(CChartCanvas& canvas) const;

private:
    void RequestRefresh() const;

    IChartHost* m_pParent = nullptr;
    bool m_bIsVisible = true;
    ChartRect m_rect;
    ChartColor m_crColor = kChartBlack;
    bool m_bIsHorizontal = true;
    ChartFont m_font;
    std::wstring m_strText;
};
