#pragma once

#include "chart/chart_geometry.h"

class CChartAxis;

// Scroll notification codes, numbered as the platform's scroll-bar codes.
enum class ChartScrollCode {
    LineUp = 0,
    LineDown = 1,
    PageUp = 2,
    PageDown = 3,
    ThumbPosition = 4,
    ThumbTrack = 5,
    Top = 6,
    Bottom = 7,
    EndScroll = 8,
};

struct ChartScrollInfo {
    int minPos = 1;
    int maxPos = 1;
    int page = 1;
    int position = 1;

    friend bool operator==(const ChartScrollInfo&, const ChartScrollInfo&) = default;
};

// The state of an axis' scroll bar: its range, page and position, where it sits, and its enabled
// and auto-hide flags. The window shows a platform scroll bar from this state (only when both
// flags are set) and hands its notifications to OnScrollCode. Owned by its axis.
// User-interface thread only.
class CChartScrollBar {
public:
    // Child-control id of every axis scroll bar.
    static constexpr int kControlId = 100;
    // Thickness until the window reports the platform's own.
    static constexpr int kDefaultThicknessPx = 16;
    static constexpr int kPageSteps = 10;

    explicit CChartScrollBar(CChartAxis& axis);
    virtual ~CChartScrollBar() = default;
    CChartScrollBar(const CChartScrollBar&) = delete;
    CChartScrollBar& operator=(const CChartScrollBar&) = delete;

    // Places the bar inside the plot rectangle along the axis' side and sets the initial scroll
    // information (1, 1, page 1, position 1).
    void Init(const ChartRect& plot);
    // Places the bar inside the plot rectangle along the axis' side, thicknessPx across.
    void PlaceInPlot(const ChartRect& plot, int thicknessPx);
    // Recomputes range, page and position from the axis range and the extent of its series.
    void Refresh();
    // Handles one scroll notification: moves the position and scrolls the axis by the steps moved.
    void OnScrollCode(ChartScrollCode code, int thumbPosition);

    // flags
    void SetEnabled(bool isEnabled) { m_bIsEnabled = isEnabled; }
    bool IsEnabled() const { return m_bIsEnabled; }
    void SetAutoHide(bool isAutoHide) { m_bIsAutoHide = isAutoHide; }
    bool IsAutoHide() const { return m_bIsAutoHide; }
    bool IsHorizontal() const;

    // scroll information
    const ChartScrollInfo& GetInfo() const { return m_info; }
    // Sets the position, kept within minPos .. maxPos - page + 1 as a platform bar keeps it.
    void SetPosition(int position);

    // placement, in client pixels
    void SetRect(const ChartRect& rect) { m_rect = rect; }
    const ChartRect& GetRect() const { return m_rect; }
    void SetThickness(int thicknessPx) { m_nThicknessPx = thicknessPx; }
    int GetThickness() const { return m_nThicknessPx; }

private:
    CChartAxis& m_axis;
    bool m_bIsEnabled = false;
    bool m_bIsAutoHide = true;
    ChartScrollInfo m_info;
    ChartRect m_rect;
    int m_nThicknessPx = kDefaultThicknessPx;
};
