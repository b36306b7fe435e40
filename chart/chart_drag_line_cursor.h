#pragma once

#include "chart/chart_cursor.h"

class CChartAxis;

// The vertical cursor line of a chart: a value on the chart's Bottom axis, shown as a line at its
// pixel while the value lies in the axis range. A click in the plot moves it to the clicked value;
// the line can be dragged, but it keeps its value (and returns to it) unless it is set again.
// The chart draws the line itself (CChartCtrlModel::DrawCursorLine), so Draw does nothing.
//
// Owned by the chart; the axis is the chart's and is only referenced (the chart hands the cursor
// the new axis when it replaces the Bottom one). User-interface thread only.
class CChartDragLineCursor final : public CChartCursor {
public:
    // A press or release within this many pixels of the line (or of the press) counts as on it.
    static constexpr int kGrabDistancePx = 3;

    CChartDragLineCursor(IChartHost* parent, CChartAxis* axis);

    // position
    // A value within the axis range (minimum <= value <= maximum) becomes the position; any other
    // value leaves the position as it was. Then the pixel and the visibility follow the position
    // (RefreshPixel).
    void SetPosition(double value);
    // Brings the pixel and the visibility in line with the axis range and geometry of now,
    // without changing the position: after a zoom, a pan or a new layout.
    void RefreshPixel();
    // The position; 0 until a first value within the range was set.
    double GetPosition() const { return m_dPosition; }
    // Whether a position was ever set.
    bool HasPosition() const { return m_bHasPosition; }
    bool IsVisible() const { return m_bIsVisible; }
    // The pixel of the line along the axis (x on the Bottom axis).
    int GetPixelPosition() const { return m_nPixelPos; }
    bool IsDragging() const { return m_bIsDragging; }
    ChartPoint GetPressPoint() const { return m_ptPress; }

    CChartAxis* GetAxis() const { return m_pAxis; }
    void SetAxis(CChartAxis* axis);

    // overrides
    void OnMouseMove(ChartPoint point) override;
    void OnMouseButtonDown(ChartPoint point) override;
    void OnMouseButtonUp(ChartPoint point) override;
    void Draw(CChartCanvas& canvas) override;

private:
    bool IsInRange(double value) const;
    int AlongAxis(ChartPoint point) const;

    double m_dPosition = 0.0;
    bool m_bHasPosition = false;
    ChartPoint m_ptPress;
    CChartAxis* m_pAxis = nullptr;
    bool m_bIsDragging = false;
    int m_nPixelPos = 0;
    bool m_bIsVisible = false;
};
