#pragma once

#include <vector>

#include "chart/chart_color.h"
#include "chart/chart_geometry.h"

class CChartCanvas;
class IChartHost;

// The dashed grid lines of one axis across the plot: the axis fills in its tick pixels while it
// draws its ticks, then draws the grid. Owned by its axis. User-interface thread only.
class CChartGrid {
public:
    static constexpr ChartColor kDefaultColor = ChartRgb(128, 128, 128);

    CChartGrid() = default;
    virtual ~CChartGrid() = default;

    // set up by the axis
    void SetParent(IChartHost* parent) { m_pParent = parent; }
    void SetHorizontal(bool isHorizontal) { m_bIsHorizontal = isHorizontal; }
    bool IsHorizontal() const { return m_bIsHorizontal; }

    // accessors; the setters redraw the chart
    void SetColor(ChartColor color);
    ChartColor GetColor() const { return m_crColor; }
    void SetVisible(bool isVisible);
    bool IsVisible() const { return m_bIsVisible; }

    // tick pixels
    void ClearTicks() { m_vecTicks.clear(); }
    void AddTick(int tickPx) { m_vecTicks.push_back(tickPx); }
    const std::vector<int>& GetTicks() const { return m_vecTicks; }

    // The dashes of every tick line: 3-pixel dashes every 6 pixels, upwards from the plot's
    // bottom for a horizontal axis (vertical lines), rightwards from its left for a vertical one.
    // The last ones are kept: the same lines come back at every redraw for new data.
    const std::vector<ChartLineSegment>& GetDashes(const ChartRect& plot) const;
    // Draws the dashes clipped to the plot with the thinnest solid pen in the grid colour; nothing
    // when hidden.
    void Draw(CChartCanvas& canvas, const ChartRect& plot) const;

private:
    ChartColor m_crColor = kDefaultColor;
    IChartHost* m_pParent = nullptr;
    bool m_bIsVisible = true;
    std::vector<int> m_vecTicks;
    bool m_bIsHorizontal = true;
    // The dashes last built, and what they were built from.
    mutable std::vector<ChartLineSegment> m_vecDashes;
    mutable std::vector<int> m_vecDashTicks;
    mutable ChartRect m_rcDashPlot;
    mutable bool m_bDashesHorizontal = true;
    mutable bool m_bDashesBuilt = false;
};
